/*
 * Posts a short fixed body over HTTP in small steps, one per call. The idle state opens the
 * connection, the parsing state iterates it until a transfer can be made from it, and the
 * receiving state updates the transfer until it ends and finish releases both. `started` stays set
 * afterwards, so a request that ended or failed is not repeated until hello_request_use_host
 * clears it. With an empty host nothing is sent.
 */
#include "hello_request.h"

#include "net/net_http.h"

#ifndef BLASTRA_HELLO_HOST
#define BLASTRA_HELLO_HOST ""
#endif

namespace blastra {

const char kHelloBody[] = "{\n\"platform\":\"tvos-arm64\",\n\"version\":\"libretro 5.5\"\n}\n";
// sizeof counts the closing zero, which is not part of the 54-byte text.
static_assert(sizeof(kHelloBody) - 1 == 54);

namespace {

enum class HelloState { kIdle, kParsing, kReceiving };

std::string endpoint_host = BLASTRA_HELLO_HOST;
bool started = false;
HelloState state = HelloState::kIdle;
http_connection_t* connection = nullptr;
http_t* transfer = nullptr;

void finish() {
  net_http_connection_free(connection);
  net_http_delete(transfer);
  connection = nullptr;
  transfer = nullptr;
  state = HelloState::kIdle;
}

}  // namespace

void hello_request_step() {
  switch (state) {
    case HelloState::kReceiving:
      if (net_http_update(transfer, nullptr, nullptr)) finish();
      return;
    case HelloState::kParsing:
      if (!net_http_connection_iterate(connection)) return;
      // The iteration can end without a usable address; the request is then dropped before any
      // transfer exists.
      if (!net_http_connection_done(connection)) {
        finish();
        return;
      }
      state = HelloState::kReceiving;
      transfer = net_http_new(connection);
      return;
    case HelloState::kIdle:
      if (started || endpoint_host.empty()) return;
      started = true;
      connection = net_http_connection_new(("http://" + endpoint_host + "/hello").c_str(), "POST", kHelloBody);
      if (connection != nullptr) state = HelloState::kParsing;
      return;
  }
}

void hello_request_use_host(const std::string& host) {
  // Releases a request still under way, so the next step starts from idle with the new host.
  finish();
  started = false;
  endpoint_host = host;
}

}  // namespace blastra
