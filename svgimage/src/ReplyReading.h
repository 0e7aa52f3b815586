#pragma once

// The add-on's reading of a worker's replies. A worker runs librsvg on
// pictures from anywhere, so what it sends is read as outside input: only
// whole records of the kinds a worker sends are taken.

#include "ChannelFormat.h"
#include "ChannelIo.h"

namespace svgimage::channel {

struct ReplyRead {
  enum class Status {
    kReceived,      // `reply` is a final reply of a known kind
    kEnded,         // the worker closed the channel (it ended)
    kPastDeadline,
    kUnreadable,    // a record no worker sends, or the socket failed
  };
  Status status = Status::kUnreadable;
  Reply reply{};
  // A kOutOfMemory note came before the reply (or before the end).
  bool memoryRanOut = false;
};

// Reads records until a final reply, taking notes on the way.
ReplyRead ReadReply(int channel, Deadline deadline);

}  // namespace svgimage::channel
