// The engine's own keyboard scan. This core reads pads through the front end
// and keeps `keyboardOn` at 0, so the scan returns at once.
#pragma once

namespace blastra {

// Runs once per frame of either loop.
void keyboardScan();

}  // namespace blastra
