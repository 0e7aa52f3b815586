/*
 * Empty bodies: calling these movement and jump steps changes nothing.
 */
#include "movement.h"

namespace blastra {

void jumpSteps(uint32_t) {}

void jumpStart(uint32_t) {}

void moveSlot(uint32_t) {}

}  // namespace blastra
