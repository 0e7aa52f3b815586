#include "bombs.h"

namespace blastra {

void bombUpdate() {}

}  // namespace blastra
