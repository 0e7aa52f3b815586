#include "player_screen.h"

namespace blastra {

void playerScreenStep() {}

}  // namespace blastra
