#include "menu_screen.h"

namespace blastra {

void drawMenuFrame() {}

}  // namespace blastra
