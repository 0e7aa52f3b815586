/*
 * Keeps the picture of the latest load, which later draws use until another load replaces it.
 */
#include "RsvgRequests.h"

namespace svgimage::worker {

channel::Reply RsvgRequests::Load(std::string document) {
  // The old picture goes before the new one is parsed, so a failed load leaves none and Draw then
  // answers kFailed.
  m_picture.reset();
  m_picture = RsvgPicture::Parse(reinterpret_cast<const uint8_t*>(document.data()), document.size());
  channel::Reply reply{};
  reply.kind = m_picture ? channel::kLoaded : channel::kNotSvg;
  if (m_picture) {
    reply.width = m_picture->Size().width;
    reply.height = m_picture->Size().height;
  }
  return reply;
}

channel::Reply RsvgRequests::Draw(uint32_t width, uint32_t height, uint8_t* pixels) {
  channel::Reply reply{};
  reply.kind = m_picture && m_picture->Draw(pixels, width, height) ? channel::kDrawn : channel::kFailed;
  return reply;
}

}  // namespace svgimage::worker
