// The engine image embedded in the core (engine_image.S includes the file
// that the image builder writes at build time).
#pragma once

#include <cstdint>

extern "C" {
extern const uint8_t blastra_engine_image_bytes[];
extern const uint8_t blastra_engine_image_end[];
}
