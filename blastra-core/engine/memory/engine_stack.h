// The engine's call stack inside `m`: 4-byte cells from `engineStack`,
// `stackPointer` counting the bytes in use. Pushes and pops never leave the
// 16384 bytes of the stack: a push that does not fit and a pop of an empty
// stack are refused with an error line (a pop then answers 0).
#pragma once

#include <cstdint>

namespace blastra {

void engine_push(uint32_t value);
uint32_t engine_pop();

// Where a yielded engine continues: the loop it was in and how far its wait
// for the vertical retrace had come.
enum class EngineLoop : uint32_t { menu = 1, game = 2 };
enum class RetraceWait : uint32_t { untilClear = 1, done = 2 };
struct Continuation {
  EngineLoop loop;
  RetraceWait wait;
};

// Pushes a 192-byte continuation record.
void push_continuation(Continuation continuation);

// Pops the record pushed last; false (and an error line) when the stack holds
// none or the record is not one this engine writes.
bool pop_continuation(Continuation* continuation);

}  // namespace blastra
