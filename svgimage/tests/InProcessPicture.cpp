/*
 * Runs an SvgPicture inside the test process the way a host would: the constructor wires a test
 * host's callbacks into the interface record, publishes that record through the process-wide
 * pointer and only then creates the picture. Load hands the picture its SVG text, and the decode
 * methods draw whatever was loaded last, so a Load has to come first.
 */
#include "InProcessPicture.h"

#include "SvgDecoderFixture.h"
#include "WorkerProgram.h"
#include "mivu/AddonBase.h"

namespace svgimage_test {

std::string BuiltWorkerProgram() { return LibraryFolder() + "/" + svgimage::kWorkerProgramName; }

svgimage::WorkerSettings TestWorkerSettings(std::chrono::milliseconds timeLimit) {
  svgimage::WorkerSettings settings;
  settings.program = BuiltWorkerProgram();
  settings.timeLimit = timeLimit;
  return settings;
}

InProcessPicture::InProcessPicture(std::chrono::milliseconds drawingTimeLimit)
    : InProcessPicture(TestWorkerSettings(drawingTimeLimit)) {}

InProcessPicture::InProcessPicture(const svgimage::WorkerSettings& settings) : m_workers(settings) {
  m_interface.to_host = m_host.Callbacks();
  m_interface.to_addon = &m_addonCallbacks;
  mivu::addon::CPrivateBase::m_interface = &m_interface;
  m_picture = std::make_unique<svgimage::SvgPicture>(m_records.Info(), m_workers);
}

InProcessPicture::~InProcessPicture() {
  // The picture is destroyed by hand because as a member it would otherwise outlive the interface
  // pointer cleared on the next line.
  m_picture.reset();
  mivu::addon::CPrivateBase::m_interface = nullptr;
}

std::string InProcessPicture::LastLogLine() {
  const auto lines = m_host.Log().Lines();
  return lines.empty() ? "" : lines.back().text;
}

bool InProcessPicture::Load(const std::string& svg, uint32_t& width, uint32_t& height) {
  return m_picture->LoadImageFromMemory("image/svg+xml", reinterpret_cast<const uint8_t*>(svg.data()), svg.size(),
                                        width, height);
}

bool InProcessPicture::Decode(uint32_t width, uint32_t height, ADDON_IMG_FMT format,
                              mivu::host::DecodedImage& image) {
  image.width = width;
  image.height = height;
  image.pitch = width * 4;
  image.format = format;
  // One operand is widened first so that the product is formed in size_t; 512 x 512 has a pitch of
  // 2048 and gets 1048576 zeroed bytes.
  image.pixels.assign(static_cast<size_t>(image.pitch) * height, 0);
  return m_picture->Decode(image.pixels.data(), image.pixels.size(), width, height, image.pitch, format);
}

bool InProcessPicture::LoadAndDecode(const std::string& svg, uint32_t width, uint32_t height,
                                     std::vector<uint8_t>& pixels) {
  uint32_t reportedWidth = 0, reportedHeight = 0;
  if (!Load(svg, reportedWidth, reportedHeight)) {
    // A failed load leaves `pixels` as the caller passed it.
    return false;
  }
  pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  return DecodeAgain(pixels, width, height);
}

bool InProcessPicture::DecodeAgain(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height) {
  // The vector is not resized here, so the caller has to size it for rows of width x 4 bytes.
  return m_picture->Decode(pixels.data(), pixels.size(), width, height, width * 4, ADDON_IMG_FMT_A8R8G8B8);
}

}  // namespace svgimage_test
