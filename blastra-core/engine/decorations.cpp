/*
 * Both decoration passes return at once, leaving the screen and the decoration timers unchanged.
 */
#include "decorations.h"

namespace blastra {

void decorationsBehind() {}

void decorationsInFront() {}

}  // namespace blastra
