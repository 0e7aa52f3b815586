#pragma once

#include <string>

#include "mivuhost/ImageDecoderClient.h"

namespace mivu::host {

// Writes decoded pixels as an 8-bit RGBA PNG file (libpng), whole or not at
// all. Premultiplied ARGB words are divided by alpha on the way. False with
// the reason in `error` when the format is unknown or the file cannot be
// written.
bool WritePngFile(const std::string& path, const DecodedImage& image, std::string& error);

}  // namespace mivu::host
