// The interrupt services of the runtime, one function per interrupt number.
// Each reads and writes the register block; `carryFlag` is already 0.
#pragma once

#include <cstdint>

namespace blastra {

void video_service();   // INT 10h
void dos_service();     // INT 21h
void dpmi_service();    // INT 31h

// Logs the "not supported" line and sets carry.
void unsupported_service(uint32_t number);

// Closes the data file the DOS services hold open, if any.
void dos_forget_open_file();

}  // namespace blastra
