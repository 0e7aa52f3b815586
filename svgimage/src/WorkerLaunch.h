#pragma once

#include <signal.h>

#include <string>

#include "UniqueFd.h"
#include "WorkerSettings.h"

namespace svgimage {

// A worker process just started, and what the add-on holds of it.
struct LaunchedWorker {
  // Signals and waits reach this process even if something else in the host
  // reaps children.
  UniqueFd pidfd;
  UniqueFd channel;
};

// Starts the settings' program with posix_spawn (the host has threads, so
// it never forks without exec): its channel as descriptor
// channel::kWorkerChannel, its standard streams on /dev/null and no other
// descriptor, every signal unblocked and handled by default; then gives it
// its limits (data segment, processor time, no core file; each within what
// the host's own hard limit allows). False with the reason in `error`, when
// nothing of it runs on.
bool LaunchWorker(const WorkerSettings& settings, LaunchedWorker& launched, std::string& error);

// Kills the worker of `pidfd` unless it has ended, and reaps it: how it
// ended (si_code CLD_EXITED with its status, else the signal; all zero when
// something else in the host reaped it first).
siginfo_t EndWorker(int pidfd);

}  // namespace svgimage
