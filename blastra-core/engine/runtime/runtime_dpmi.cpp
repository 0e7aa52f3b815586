// INT 31h: the DPMI selector and memory services of the engine's start-up.
#include "engine_log.h"
#include "engine_memory.h"
#include "runtime_services.h"

namespace blastra {
namespace {

using namespace layout;

// The message goes through "%s" so that it is never read as a format itself.
void refuse(const char* message) {
  set(carryFlag, 1);
  log_error("%s", message);
}

constexpr const char* kNoSelectors = "Not enough free selectors (increase NB_SELECTORS)\n";

void allocate_selectors() {
  uint32_t count = get(selectorCount);
  uint32_t wanted = get(cx);
  // The sum is taken in 64 bits and must stay below the table size, so one slot is always left
  // over. Selectors are handed out in a row and eax gets the first.
  if (uint64_t{count} + wanted >= kSelectorSlots) return refuse(kNoSelectors);
  set(eax, count);
  set(selectorCount, count + wanted);
}

void segment_to_selector() {
  uint32_t count = get(selectorCount);
  if (count >= kSelectorSlots - 1) return refuse(kNoSelectors);
  set(layout::selectorBase, count, vgaWindow.offset);
  set(eax, count);
  set(selectorCount, count + 1);
}

void set_selector_base() {
  uint32_t selector = get(bx);
  if (selector > get(selectorCount)) return refuse("Error: selector number doesn't exist\n");
  set(layout::selectorBase, selector, (uint32_t{get(cx)} << 16) | get(dx));
}

void allocate_memory() {
  // The size comes in bx:cx, high half first, and the address goes back the same way: block
  // 0x12345 gives ebx 1 and ecx 0x2345. The heap only grows here, each block starting where the
  // last one ended.
  uint64_t size = (uint64_t{get(bx)} << 16) | get(cx);
  uint64_t used = get(heapUsed);
  if (used + size >= heap.size) return refuse("Not enough memory (increase HEAP_SIZE)\n");
  uint32_t block = static_cast<uint32_t>(heap.offset + used);
  set(heapUsed, used + size);
  set(ebx, block >> 16);
  set(ecx, block & 0xFFFF);
  set(esi, 0);
  set(edi, 0);
}

}  // namespace

void dpmi_service() {
  switch (get(ax)) {
    case 0x0000: allocate_selectors(); break;
    case 0x0002: segment_to_selector(); break;
    case 0x0007: set_selector_base(); break;
    // These two succeed without doing anything: carry stays 0 and no register changes.
    case 0x0008:
    case 0x0205: break;
    case 0x0501: allocate_memory(); break;
    default: unsupported_service(0x31); break;
  }
}

}  // namespace blastra
