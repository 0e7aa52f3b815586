// The check a save state's engine block passes before it replaces the running
// game's: a state is outside input, so a resume point, count, index or offset
// that the engine could not continue from is refused rather than run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace blastra {

// Checks the SIZE_SER bytes at `block` as a `saveBlock`. Answers an empty
// text when it is sound, else what is wrong with it (for the log line).
std::string save_block_fault(const uint8_t* block);

}  // namespace blastra
