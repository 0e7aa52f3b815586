#include "match_flow.h"

namespace blastra {

void gameStart() {}

void gameFrame() {}

}  // namespace blastra
