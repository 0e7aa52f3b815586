// The machine services the engine asks for: the vertical-retrace poll that
// ends each frame, the VGA palette ports, and the few DOS and DPMI interrupt
// services of its start-up and data-file loader. Inputs and outputs of the
// interrupt services are the registers of the register block in `m`.
// Everything runs on the front end's thread.
#pragma once

#include <cstdint>

namespace blastra {

// Sets `littleEndianFlag` and forgets the runtime's own state (retrace
// toggle, palette write position 0, no open file). Called first by the
// core's start-up, before the engine runs.
void asm2C_init();

// Port input: 0x3DA answers 0 and 8 in turn, raising `yieldFlag` with each 8;
// any other port logs an error and answers 0.
uint32_t asm2C_IN(uint32_t port);

// Port output: 0x3C8 sets the palette write position, 0x3C9 writes the next
// byte of `dacPalette`; any other port logs an error.
void asm2C_OUT(uint32_t port, uint32_t value);

// Interrupt service `number` (0x10, 0x21, 0x31). `carryFlag` reports failure.
void asm2C_INT(uint32_t number);

// Debug hooks of the engine; they do nothing in this core.
void asm2C_printOffsets();
void checkIfVgaRamEmpty();
void stackDump();
void hexDump();

}  // namespace blastra
