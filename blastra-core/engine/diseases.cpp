#include "diseases.h"

namespace blastra {

void diseaseStep() {}

}  // namespace blastra
