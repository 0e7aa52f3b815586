// Diseases and the animation of the item layer.
#pragma once

namespace blastra {

// Disease countdown and contagion. Filled by the later bonus work; does
// nothing until then.
void diseaseStep();

// Animates bombs, flames and bonuses in `itemGrid` and lists them for the
// drawing pass. Filled by the later bonus work; until then no item is drawn.
void boardAnimationPass();

}  // namespace blastra
