/*
 * Announces the worker as ready, then reads one request, has the handler answer it and sends one
 * reply, strictly in turn. Each pass starts with a fresh IncomingRequest, so nothing of one
 * request is seen by the next. Replies all leave through Send, which adds the processor time.
 */
#include "ServeRequests.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <new>

#include "AllocationNotes.h"
#include "ChannelIo.h"
#include "RequestReading.h"

namespace svgimage::worker {

namespace {

// User and system time since the process began, so the cost of one request is the difference
// between two replies.
uint64_t ProcessorMicroseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micro = [](const timeval& time) {
    return static_cast<uint64_t>(time.tv_sec) * 1000000 + static_cast<uint64_t>(time.tv_usec);
  };
  return micro(usage.ru_utime) + micro(usage.ru_stime);
}

bool Send(int channel, channel::Reply reply) {
  reply.processorMicroseconds = ProcessorMicroseconds();
  return channel::SendAll(channel, &reply, sizeof(reply), -1, std::nullopt) == channel::Transfer::kDone;
}

channel::Reply DrawShared(RequestHandler& handler, const IncomingRequest& request) {
  // Not 0, which mmap would refuse: ReadRequest lets only sides of at least 1 through.
  const size_t size = static_cast<size_t>(request.width) * request.height * 4;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, request.pixels.Get(), 0);
  if (pixels == MAP_FAILED) {
    channel::Reply failed{};
    failed.kind = channel::kFailed;
    return failed;
  }
  const channel::Reply reply = handler.Draw(request.width, request.height, static_cast<uint8_t*>(pixels));
  // The handler's pointer ends here, so it must not be kept after Draw.
  munmap(pixels, size);
  return reply;
}

}  // namespace

bool ServeRequests(int channel, RequestHandler& handler) {
  channel::Reply ready{};
  ready.kind = channel::kReady;
  ready.version = channel::kProtocolVersion;
  if (!Send(channel, ready)) {
    return false;
  }
  for (;;) {
    IncomingRequest request;
    // Comes before the read because ReadRequest itself allocates the document.
    WatchAllocationsOfRequest(channel);
    try {
      switch (ReadRequest(channel, request)) {
        case RequestStatus::kReceived:
          break;
        case RequestStatus::kEnded:
          return true;
        case RequestStatus::kMalformed:
          return false;
      }
    } catch (const std::bad_alloc&) {
      // The document does not fit; the note has told the add-on.
      return false;
    }
    // ReadRequest accepts only kLoad and kDraw, so what is not a load is a draw.
    const channel::Reply reply = request.kind == channel::kLoad ? handler.Load(std::move(request.document))
                                                                : DrawShared(handler, request);
    if (!Send(channel, reply)) {
      return false;
    }
  }
}

}  // namespace svgimage::worker
