#include "players.h"

namespace blastra {

void invincibilityStep() {}

void playerLoop() {}

void mountMarks() {}

}  // namespace blastra
