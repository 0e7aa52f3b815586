#include "running_round.h"

namespace blastra {

void runningRoundStep() {}

}  // namespace blastra
