// Both readers of a worker's channel over arbitrary bytes, through a real
// socket pair: the first byte picks the reader. Even: the add-on's reading
// of replies, as a worker that runs librsvg on a hostile picture might send
// them. Odd: the worker's reading of requests, answered by a handler that
// writes every pixel it is given, its replies read and dropped; bit 1
// attaches shared memory to the first record, of the size the next two bytes
// give (in units of 64 bytes).

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "ChannelIo.h"
#include "ReplyReading.h"
#include "ServeRequests.h"

namespace {

using namespace svgimage;

// More than the socket holds could not be written before it is read.
constexpr size_t kLargestInput = 64 * 1024;

class PaintingHandler : public worker::RequestHandler {
 public:
  channel::Reply Load(std::string document) override {
    channel::Reply reply{};
    reply.kind = document.empty() ? channel::kNotSvg : channel::kLoaded;
    reply.width = static_cast<double>(document.size());
    return reply;
  }
  channel::Reply Draw(uint32_t width, uint32_t height, uint8_t* pixels) override {
    std::memset(pixels, 0x5a, static_cast<size_t>(width) * height * 4);
    channel::Reply reply{};
    reply.kind = channel::kDrawn;
    return reply;
  }
};

void ReadReplies(int channel) {
  while (channel::ReadReply(channel, std::nullopt).status == channel::ReplyRead::Status::kReceived) {
  }
}

// The add-on's end of a served channel: what the worker sends back is read
// until it closes its end, so that its replies never fill the socket and
// block it.
void DrainUntilClosed(int channel) {
  char buffer[4096];
  ssize_t got;
  while ((got = read(channel, buffer, sizeof(buffer))) > 0 || (got < 0 && errno == EINTR)) {
  }
}

void ServeFuzzedRequests(UniqueFd served, int other) {
  std::thread draining(DrainUntilClosed, other);
  PaintingHandler handler;
  worker::ServeRequests(served.Get(), handler);
  served.Reset();
  draining.join();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > kLargestInput) {
    return 0;
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return 0;
  }
  UniqueFd sender(ends[0]);
  UniqueFd reader(ends[1]);
  const bool requests = (data[0] & 1) != 0;
  UniqueFd shared;
  if (requests && (data[0] & 2) != 0) {
    shared.Reset(memfd_create("fuzz-pixels", MFD_CLOEXEC));
    if (ftruncate(shared.Get(), (data[1] << 8 | data[2]) * 64) != 0) {
      return 0;
    }
  }
  if (channel::SendAll(sender.Get(), data + 3, size - 3, shared.Get(), std::nullopt) != channel::Transfer::kDone) {
    return 0;
  }
  shutdown(sender.Get(), SHUT_WR);
  if (requests) {
    ServeFuzzedRequests(std::move(reader), sender.Get());
  } else {
    ReadReplies(reader.Get());
  }
  return 0;
}
