#pragma once

// The worker's reading of the add-on's requests. The worker trusts no
// record it did not check: a request of a kind it does not know, with a
// size out of bounds, or without (or with a stray) shared memory is
// malformed, and the worker stops.

#include <cstdint>
#include <string>

#include "UniqueFd.h"

namespace svgimage::worker {

struct IncomingRequest {
  uint32_t kind = 0;
  // kDraw: 1 to kMaxSize each.
  uint32_t width = 0;
  uint32_t height = 0;
  // kLoad: the document's bytes.
  std::string document;
  // kDraw: the shared memory, at least width x height x 4 bytes long.
  UniqueFd pixels;
};

enum class RequestStatus {
  kReceived,
  kEnded,      // the channel closed (between requests, or within one)
  kMalformed,  // or the socket failed
};

// Waits for the next request on `channel` and reads it whole. May throw
// std::bad_alloc while it reads a document.
RequestStatus ReadRequest(int channel, IncomingRequest& request);

}  // namespace svgimage::worker
