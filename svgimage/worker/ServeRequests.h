#pragma once

#include <cstdint>
#include <string>

#include "ChannelFormat.h"

namespace svgimage::worker {

// What a worker does with the requests it reads.
class RequestHandler {
 public:
  virtual ~RequestHandler() = default;
  // kLoaded with the picture's size, or kNotSvg.
  virtual channel::Reply Load(std::string document) = 0;
  // kDrawn or kFailed; `pixels` as channel::kDraw describes them.
  virtual channel::Reply Draw(uint32_t width, uint32_t height, uint8_t* pixels) = 0;
};

// Says that the worker is ready on `channel`, then answers each request
// with its handler's reply (and the worker's processor time) until the
// channel closes: true. False when a request is malformed, a reply cannot be
// sent, or a document does not fit in memory (after the note).
bool ServeRequests(int channel, RequestHandler& handler);

}  // namespace svgimage::worker
