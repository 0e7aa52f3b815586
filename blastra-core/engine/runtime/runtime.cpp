/*
 * Answers the engine's port reads, port writes and interrupts from engine memory instead of
 * hardware. Palette writes land in a table that is marked dirty, retrace polls raise the yield
 * flag, and interrupts are passed on by number to their service.
 */
#include "runtime.h"

#include "engine_log.h"
#include "engine_memory.h"
#include "runtime_services.h"

namespace blastra {
namespace {

constexpr uint32_t kInputStatusPort = 0x3DA;
constexpr uint32_t kPaletteIndexPort = 0x3C8;
constexpr uint32_t kPaletteDataPort = 0x3C9;
constexpr uint32_t kRetraceBit = 8;

bool retrace_toggle = false;
uint64_t palette_position = 0;

}  // namespace

void asm2C_init() {
  set(layout::littleEndianFlag, 1);
  retrace_toggle = false;
  palette_position = 0;
  dos_forget_open_file();
}

uint32_t asm2C_IN(uint32_t port) {
  if (port != kInputStatusPort) {
    log_error("Unknown IN %d\n", static_cast<int>(port));
    return 0;
  }
  // The answers alternate, so a wait for the bit to clear and then to set ends within three reads;
  // the read that answers 8 also raises the yield flag.
  if (retrace_toggle) {
    retrace_toggle = false;
    set(layout::yieldFlag, 1);
    return kRetraceBit;
  }
  retrace_toggle = true;
  return 0;
}

void asm2C_OUT(uint32_t port, uint32_t value) {
  if (port == kPaletteIndexPort) {
    // Each colour takes three bytes, so index 2 starts at byte 6.
    palette_position = uint64_t{3} * value;
  } else if (port == kPaletteDataPort) {
    // Past the table the byte is dropped and the position stays put until the next index write.
    if (palette_position > layout::dacPalette.size - 1) {
      log_error("error: indexPalette>767 %d\n", static_cast<int>(palette_position));
      return;
    }
    set(layout::dacPalette, palette_position, static_cast<uint8_t>(value));
    set(layout::paletteDirty, 1);
    ++palette_position;
  } else {
    log_error("unknown OUT %d,%d\n", static_cast<int>(port), static_cast<int>(value));
  }
}

// Carry is cleared before the dispatch, so a service only has to set it on failure.
void asm2C_INT(uint32_t number) {
  set(layout::carryFlag, 0);
  switch (number) {
    case 0x10: video_service(); break;
    case 0x21: dos_service(); break;
    case 0x31: dpmi_service(); break;
    default: unsupported_service(number); break;
  }
}

void unsupported_service(uint32_t number) {
  set(layout::carryFlag, 1);
  log_error("Error DOSInt 0x%x ah:0x%x al:0x%x: not supported.\n", number, get(layout::ah),
            get(layout::al));
}

void video_service() {
  // The whole of ax is compared, so ah must be 0; the two accepted modes change nothing here.
  uint16_t mode = get(layout::ax);
  if (mode != 0x13 && mode != 0x03) unsupported_service(0x10);
}

void asm2C_printOffsets() {}
void checkIfVgaRamEmpty() {}
void stackDump() {}
void hexDump() {}

}  // namespace blastra
