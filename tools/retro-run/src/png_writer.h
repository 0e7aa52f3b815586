// Writes frames as PNG files (8-bit RGB), each whole or not at all.
#ifndef RETRO_RUN_PNG_WRITER_H
#define RETRO_RUN_PNG_WRITER_H

#include <string>

#include "video_frame.h"

namespace retrorun {

// False, with *error telling why, when the file cannot be written.
bool WritePng(const std::string& path, const VideoFrame& frame, std::string* error);

}  // namespace retrorun

#endif
