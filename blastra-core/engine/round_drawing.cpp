#include "round_drawing.h"

namespace blastra {

void drawRound() {}

}  // namespace blastra
