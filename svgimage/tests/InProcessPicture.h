#pragma once

// An svgimage image-decoder instance linked into the test program rather
// than loaded from the add-on file, with workers of its own (the worker
// program of this build) under settings a test chooses, such as a drawing
// time limit of its own; it logs to a test host as the add-on file's would.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ImageDecoderHostRecords.h"
#include "SvgPicture.h"
#include "WorkerPool.h"
#include "mivuhost/Host.h"
#include "mivuhost/ImageDecoderClient.h"

namespace svgimage_test {

// The limit for tests that compare or check pictures rather than the limit:
// only a hang takes this long (the largest test picture, a diagram of 1500
// labelled boxes, draws in about 5 s under the sanitizers alone and several
// times that on a busy machine).
constexpr std::chrono::milliseconds kOnlyAHangReaches = std::chrono::minutes(5);

// The worker program of this build, beside the add-on file.
std::string BuiltWorkerProgram();

// The add-on's own settings with the worker program of this build and the
// given time limit.
svgimage::WorkerSettings TestWorkerSettings(std::chrono::milliseconds timeLimit);

// One instance at a time: it holds the process-wide interface pointer of the
// add-on code linked into the test.
class InProcessPicture {
 public:
  explicit InProcessPicture(std::chrono::milliseconds drawingTimeLimit);
  explicit InProcessPicture(const svgimage::WorkerSettings& settings);
  ~InProcessPicture();
  InProcessPicture(const InProcessPicture&) = delete;
  InProcessPicture& operator=(const InProcessPicture&) = delete;

  mivu::host::Host& GetHost() { return m_host; }
  // The last log line's text; empty when there is none.
  std::string LastLogLine();

  // Loads `svg` with a wished size; the reported size comes back.
  bool Load(const std::string& svg, uint32_t& width, uint32_t& height);
  // Decodes the picture loaded last at width x height, pitch width x 4.
  bool Decode(uint32_t width, uint32_t height, ADDON_IMG_FMT format, mivu::host::DecodedImage& image);

  // Loads `svg` and decodes it at width x height in format 1 into `pixels`.
  bool LoadAndDecode(const std::string& svg, uint32_t width, uint32_t height, std::vector<uint8_t>& pixels);
  // Decodes the picture loaded last again, into `pixels` as they are sized.
  bool DecodeAgain(std::vector<uint8_t>& pixels, uint32_t width, uint32_t height);

 private:
  mivu::host::Host m_host;
  ADDON_CALLBACKS m_addonCallbacks{};
  ADDON_HOST_INTERFACE m_interface{};
  mivu::addon_test::ImageDecoderHostRecords m_records{"in-process"};
  svgimage::WorkerPool m_workers;
  std::unique_ptr<svgimage::SvgPicture> m_picture;
};

}  // namespace svgimage_test
