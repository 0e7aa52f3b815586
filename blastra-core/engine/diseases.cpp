#include "diseases.h"

namespace blastra {

void diseaseStep() {}

void boardAnimationPass() {}

}  // namespace blastra
