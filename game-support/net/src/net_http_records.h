// The records behind the client's handles and the receive states.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/net_http.h"

struct http_connection_t {
  char* domain;    // host part, inside url_copy
  char* location;  // path behind the host's '/', inside url_copy; may start with '?'
  char* url_copy;  // owned; parsing writes terminators into it
  char* scan;      // parse cursor
  char* method;    // owned, or null for GET
  char* content_type;
  uint8_t* body;
  char* user_agent;
  char* headers;
  int socket;
  bool secure;
  uint64_t content_length;
  int port;
};

namespace net_http {

enum ReceiveState : int8_t {
  kHeaderTop = 0,    // waiting for the status line
  kHeader = 1,       // reading header lines
  kBody = 2,         // receiving body or chunk data
  kChunkLength = 3,  // waiting for the next chunk-size line
  kDone = 4,
  kFailed = 5,
};

enum BodyType : uint8_t {
  kUntilClose = 0,
  kByLength = 1,
  kChunked = 2,
};

constexpr size_t kInitialCapacity = 512;

}  // namespace net_http

struct http_t {
  uint8_t* data;                // header bytes not yet parsed, then the body
  struct string_list* headers;  // owned
  int socket;
  uint64_t pos;       // valid bytes (header phase); body bytes stored (body phase)
  uint64_t len;       // body length, bytes left in the chunk, or where the size line starts
  uint64_t capacity;  // allocated bytes of data
  uint64_t header_bytes;  // header bytes parsed so far, for the header limit
  int status;
  int8_t state;
  uint8_t body_type;
  bool error;
};

// A transfer over a connected socket, in the state net_http_new leaves it;
// null when memory runs out (the socket is then not closed).
http_t* net_http_transfer_new(int socket);
