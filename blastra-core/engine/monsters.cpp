#include "monsters.h"

namespace blastra {

void monsterLoop() {}

}  // namespace blastra
