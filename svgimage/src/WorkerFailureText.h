#pragma once

#include <string>

#include "WorkerProcess.h"
#include "WorkerSettings.h"

namespace svgimage {

// The log text of a request that came to no answer of librsvg's (an outcome
// past kFailed): "Drawing the SVG took longer than 10 s; giving up",
// "librsvg stopped with signal 6 (SIGABRT) while drawing the SVG", ...
// `activity` is "reading" or "drawing".
std::string WorkerFailureText(const WorkerProcess::Outcome& outcome, const char* activity,
                              const WorkerSettings& settings);

// How a worker that ended on its own (an outcome kStopped) ended: "stopped
// with signal 6 (SIGABRT)", "exited with status 3", or "ended" when the host
// reaped it first and its end is unknown.
std::string WorkerEndText(const WorkerProcess::Outcome& outcome);

}  // namespace svgimage
