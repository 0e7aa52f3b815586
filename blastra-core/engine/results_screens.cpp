/*
 * Both drawing steps are empty, so they leave the picture unchanged.
 */
#include "results_screens.h"

namespace blastra {

void drawMedalTable() {}

void drawWinners() {}

}  // namespace blastra
