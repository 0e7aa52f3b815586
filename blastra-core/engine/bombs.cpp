#include "bombs.h"

namespace blastra {

void bombUpdate() {}

void brickPass() {}

}  // namespace blastra
