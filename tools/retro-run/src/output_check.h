// The outputs of a run against what it reads, before anything is written.
#ifndef RETRO_RUN_OUTPUT_CHECK_H
#define RETRO_RUN_OUTPUT_CHECK_H

#include <string>

#include "run_options.h"

namespace retrorun {

// Why the run would replace a file it reads (the core, the pad script, the
// state to load) by any name, or write its WAV file and its state into one
// file; empty when it would not. A state saved over the state loaded
// continues a game and is allowed.
std::string FindOutputOverAnInput(const RunOptions& options);

}  // namespace retrorun

#endif
