// Diseases of the players and monsters.
#pragma once

namespace blastra {

// Disease countdown and contagion. Filled by the later bonus work; does
// nothing until then.
void diseaseStep();

}  // namespace blastra
