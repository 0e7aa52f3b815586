/*
 * Keeps 4-byte values and continuation records on one stack inside `m`, with `reserve` and
 * `release` moving the shared byte count. Nothing marks what kind an entry is, so pops must mirror
 * the pushes in reverse order.
 */
#include "engine_stack.h"

#include "engine_log.h"
#include "engine_memory.h"

namespace blastra {
namespace {

using layout::engineStack;
using layout::kContinuationRecordSize;
using layout::stackPointer;

bool reserve(uint32_t size, uint32_t* position) {
  uint32_t used = get(stackPointer);
  // `used` comes from `m` and may hold any value, so it is tested before the subtraction can wrap.
  // With 16380 bytes in use a 4-byte push just fits, while a record is refused and `stackPointer`
  // stays put.
  if (used > engineStack.size || size > engineStack.size - used) {
    log_error("engine stack overflow: %u bytes in use, %u more asked\n", used, size);
    return false;
  }
  *position = used;
  set(stackPointer, used + size);
  return true;
}

bool release(uint32_t size, uint32_t* position) {
  uint32_t used = get(stackPointer);
  if (used > engineStack.size || used < size) {
    log_error("engine stack underflow: %u bytes in use, %u asked\n", used, size);
    return false;
  }
  *position = used - size;
  set(stackPointer, used - size);
  return true;
}

}  // namespace

void engine_push(uint32_t value) {
  uint32_t position;
  if (reserve(4, &position)) poke<uint32_t>(engineStack.offset + position, value);
}

uint32_t engine_pop() {
  uint32_t position;
  if (!release(4, &position)) return 0;
  return peek<uint32_t>(engineStack.offset + position);
}

void push_continuation(Continuation continuation) {
  uint32_t position;
  if (!reserve(kContinuationRecordSize, &position)) return;
  uint32_t record = engineStack.offset + position;
  // Clears the whole record so that the bytes after the two fields hold nothing left from earlier
  // pushes.
  fill_bytes(record, 0, kContinuationRecordSize);
  poke<uint32_t>(record, static_cast<uint32_t>(continuation.loop));
  poke<uint32_t>(record + 4, static_cast<uint32_t>(continuation.wait));
}

bool pop_continuation(Continuation* continuation) {
  uint32_t position;
  if (!release(kContinuationRecordSize, &position)) return false;
  uint32_t record = engineStack.offset + position;
  uint32_t loop = peek<uint32_t>(record);
  uint32_t wait = peek<uint32_t>(record + 4);
  // Checked before the casts, so only named enum values reach the caller. On failure the record is
  // already off the stack and `*continuation` is unchanged.
  bool loop_known = loop == 1 || loop == 2;
  bool wait_known = wait == 1 || wait == 2;
  if (!loop_known || !wait_known) {
    log_error("engine continuation record not understood: loop %u, wait %u\n", loop, wait);
    return false;
  }
  continuation->loop = static_cast<EngineLoop>(loop);
  continuation->wait = static_cast<RetraceWait>(wait);
  return true;
}

}  // namespace blastra
