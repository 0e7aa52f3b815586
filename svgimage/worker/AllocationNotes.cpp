#include "AllocationNotes.h"

#include <sys/socket.h>

#include <atomic>

#include "ChannelFormat.h"

namespace svgimage::worker {

namespace {

std::atomic<int> g_channel{-1};
// Set once a note went (and until the first request): no other goes.
std::atomic<bool> g_noted{true};

}  // namespace

void WatchAllocationsOfRequest(int channel) {
  g_channel.store(channel);
  g_noted.store(false);
}

void NoteAllocationFailure() {
  if (g_noted.exchange(true)) {
    return;
  }
  channel::Reply note{};
  note.kind = channel::kOutOfMemory;
  // One small record: the socket sends it whole, between the main thread's
  // records.
  send(g_channel.load(), &note, sizeof(note), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace svgimage::worker
