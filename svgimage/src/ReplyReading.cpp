/*
 * Reads fixed-size records until one is not an out-of-memory note, then checks its kind and
 * version before calling it received. The deadline is one point in time, so a stream of notes
 * cannot extend it.
 */
#include "ReplyReading.h"

namespace svgimage::channel {

namespace {

bool KnownFinal(const Reply& reply) {
  switch (reply.kind) {
    case kReady:
      return reply.version == kProtocolVersion;
    case kLoaded:
    case kNotSvg:
    case kDrawn:
    case kFailed:
      return reply.version == 0;
    default:
      return false;
  }
}

}  // namespace

ReplyRead ReadReply(int channel, Deadline deadline) {
  ReplyRead read;
  for (;;) {
    switch (ReceiveAll(channel, &read.reply, sizeof(read.reply), deadline, nullptr)) {
      case Transfer::kDone:
        break;
      case Transfer::kEnded:
        read.status = ReplyRead::Status::kEnded;
        return read;
      case Transfer::kPastDeadline:
        read.status = ReplyRead::Status::kPastDeadline;
        return read;
      case Transfer::kFailed:
        read.status = ReplyRead::Status::kUnreadable;
        return read;
    }
    if (read.reply.kind == kOutOfMemory) {
      // Kept while the next record overwrites the reply, so the note still shows if the worker
      // then ends.
      read.memoryRanOut = true;
      continue;
    }
    read.status = KnownFinal(read.reply) ? ReplyRead::Status::kReceived : ReplyRead::Status::kUnreadable;
    return read;
  }
}

}  // namespace svgimage::channel
