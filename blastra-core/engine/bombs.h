// Bombs and flames of a running round.
#pragma once

namespace blastra {

// Fuses, slides and explosions of the bomb table. Filled by the later bomb
// work; until then no bomb goes off.
void bombUpdate();

}  // namespace blastra
