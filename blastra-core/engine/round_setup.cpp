#include "round_setup.h"

namespace blastra {

void roundSetup() {}

}  // namespace blastra
