#pragma once

// Whole records over a worker's channel (a stream socket), for both ends:
// the add-on, which gives up at a deadline, and the worker, which waits.

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "UniqueFd.h"

namespace svgimage::channel {

using Clock = std::chrono::steady_clock;
// When a transfer gives up; none: it waits as long as it takes.
using Deadline = std::optional<Clock::time_point>;

enum class Transfer {
  kDone,
  kEnded,         // the other end closed the channel first
  kPastDeadline,  // what was left of it is unknown
  kFailed,        // the socket reported another error
};

// Sends the `size` bytes at `data`; the first of them carry `descriptor`
// along (none when negative). Raises no SIGPIPE.
Transfer SendAll(int channel, const void* data, size_t size, int descriptor, Deadline deadline);

// Receives exactly `size` bytes into `data`. Descriptors that come along are
// added to `descriptors` (close-on-exec), or closed when it is null.
Transfer ReceiveAll(int channel, void* data, size_t size, Deadline deadline, std::vector<UniqueFd>* descriptors);

}  // namespace svgimage::channel
