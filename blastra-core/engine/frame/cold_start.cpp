// The engine's start-up: registers, keyboard scan codes, the heap block for
// the pictures and its selectors, video mode and palette, then the menu.
#include "engine_log.h"
#include "engine_memory.h"
#include "frame_cycle.h"
#include "menu_screen.h"
#include "palette_fade.h"
#include "runtime.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kKeyboardVector = 9;
constexpr uint32_t kVgaSegment = 0xA000;

// Scan-code table of the engine's keyboard path, in the order written (two
// places are written twice; the second value stays).
constexpr struct {
  uint16_t index;
  uint8_t value;
} kScanCodes[] = {
    {0x00, 125}, {0x01, 123}, {0x19, 116}, {0x1B, 84},  {0x1C, 124}, {0x2B, 121},
    {0x2C, 72},  {0x2D, 120}, {0x2F, 114}, {0x31, 115}, {0x33, 117}, {0x34, 80},
    {0x35, 119}, {0x36, 122}, {0x37, 118}, {0x3F, 91},  {0x40, 92},  {0x41, 93},
    {0x2C, 112}, {0x34, 113},
};

constexpr Var<uint32_t> kGeneralRegisters[] = {eax, ecx, edx, ebx, ebp, esi, edi};
constexpr Var<uint16_t> kSegmentRegisters[] = {ds, es, fs};

void save_registers() {
  for (Var<uint16_t> segment : kSegmentRegisters) engine_push(get(segment));
  for (Var<uint32_t> general : kGeneralRegisters) engine_push(get(general));
  engine_push(get(stackPointer));
}

void restore_registers() {
  engine_pop();
  for (int i = 6; i >= 0; --i) set(kGeneralRegisters[i], engine_pop());
  for (int i = 2; i >= 0; --i) set(kSegmentRegisters[i], engine_pop());
}

bool dpmi(uint16_t function) {
  set(ax, function);
  asm2C_INT(0x31);
  return get(carryFlag) == 0;
}

// Allocates the picture block (`fs`) and a selector for the VGA window
// (`es`). False when the engine must end because a selector was refused.
bool set_up_segments() {
  set(ebx, kKeyboardVector);
  set(ecx, get(cs));
  dpmi(0x0205);

  set(ebx, kHeapBlockSize >> 16);
  set(ecx, kHeapBlockSize & 0xFFFF);
  if (!dpmi(0x0501)) return true;
  uint16_t block_high = get(bx);
  uint16_t block_low = get(cx);

  set(ecx, 1);
  if (!dpmi(0x0000)) return false;
  uint16_t selector = get(ax);
  set(ebx, selector);
  set(ecx, block_high);
  set(edx, block_low);
  dpmi(0x0007);
  set(fs, selector);
  set(ebx, selector);
  set(ecx, kHeapBlockSize >> 16);
  set(edx, kHeapBlockSize & 0xFFFF);
  if (!dpmi(0x0008)) return false;

  set(ebx, kVgaSegment);
  if (dpmi(0x0002)) set(es, get(ax));
  return true;
}

// Turns the entry sizes of the data file into file offsets. The list ends at
// -1; its room bounds the walk.
void picture_entries_to_offsets() {
  uint32_t sum = get(keyboardOn);
  for (uint32_t i = 0; i < pictureEntryTable.count; ++i) {
    int32_t entry = get(pictureEntryTable, i);
    if (entry == -1) break;
    sum += static_cast<uint32_t>(entry);
    set(pictureEntryTable, i, sum);
  }
  set(dataFileEnd, sum);
}

// The data-file loader is not carried: the pictures are already in the
// image's heap, which `picturesLoaded` = 1 says.
void check_pictures_loaded() {
  if (get(skipLoaderFlag) == 1) return;
  if (get(picturesLoaded) != 1) {
    log_error("program: pictures come from the engine image; no data file is loaded\n");
  }
}

}  // namespace

void coldStart() {
  save_registers();
  set(directionFlag, 0);
  set(idleFrames, get(idleReload));
  set(eax, get(idleReload));
  for (const auto& scan : kScanCodes) set(scanCodeTable, scan.index, scan.value);
  restore_registers();

  if (!set_up_segments()) {
    exitStep();
    return;
  }
  picture_entries_to_offsets();
  check_pictures_loaded();
  set(eax, 0x13);
  asm2C_INT(0x10);
  paletteUpload();
  enterMenu();
  menuDrawingHalf();
}

void exitStep() {
  set(eax, 0x03);
  asm2C_INT(0x10);
  set(eax, 0x4C00u | get(exitCodeSource));
  asm2C_INT(0x21);
}

}  // namespace blastra
