#pragma once

#include <memory>

#include "RsvgPicture.h"
#include "ServeRequests.h"

namespace svgimage::worker {

// A worker's requests answered with librsvg: one picture held at a time.
class RsvgRequests : public RequestHandler {
 public:
  channel::Reply Load(std::string document) override;
  channel::Reply Draw(uint32_t width, uint32_t height, uint8_t* pixels) override;

 private:
  std::unique_ptr<RsvgPicture> m_picture;
};

}  // namespace svgimage::worker
