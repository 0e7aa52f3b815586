// Writes frames as PNG files (8-bit RGB), each whole or not at all.
#ifndef RETRO_RUN_PNG_WRITER_H
#define RETRO_RUN_PNG_WRITER_H

#include <cstdint>
#include <string>

#include "video_frame.h"

namespace retrorun {

// DIRECTORY/frame-NNNNNN.png, the file of a frame numbered from 1.
std::string PngFramePath(const std::string& directory, uint64_t frame);

// False, with *error telling why, when the file cannot be written.
bool WritePng(const std::string& path, const VideoFrame& frame, std::string* error);

}  // namespace retrorun

#endif
