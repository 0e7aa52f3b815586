// Writing a picture as a PNG file that appears whole or not at all.
#pragma once

#include <cstdint>
#include <string>

namespace mivu::tools {

// The bytes handed to WritePngFile: rows packed top to bottom, 3 bytes a
// pixel (red, green, blue) or 4 (red, green, blue and straight alpha).
enum class PngLayout { kRgb, kRgba };

// Writes `width` x `height` pixels at `pixels` as an 8-bit PNG file through
// a ReplacingFile, so an earlier file at `path` stays whole until the new one
// is complete. False with the message (ReplacingFile.h) in `error`.
bool WritePngFile(const std::string& path, uint32_t width, uint32_t height, PngLayout layout, const uint8_t* pixels,
                  std::string& error);

}  // namespace mivu::tools
