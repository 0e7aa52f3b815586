/*
 * Moves a fixed number of bytes over a stream socket, looping because one sendmsg or recvmsg may
 * take only part of them. Each round polls until the channel is ready or the deadline has passed,
 * then makes one non-blocking call, so the deadline bounds the whole transfer, not each round.
 * Descriptors ride along as SCM_RIGHTS control data, sent once and owned as soon as they are
 * received.
 */
#include "ChannelIo.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace svgimage::channel {

namespace {

// Descriptors one receive takes at most; a request carries one at most.
constexpr size_t kDescriptorsAtOnce = 4;

// What poll waits, in milliseconds: -1 without a deadline, 0 once it passed.
int PollTimeout(const Deadline& deadline) {
  if (!deadline) {
    return -1;
  }
  // Rounded up: with 0.4 ms left poll waits 1 ms, where rounding down would give 0, which WaitFor
  // takes for a passed deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
  return left <= 0 ? 0 : left >= INT_MAX ? INT_MAX : static_cast<int>(left);
}

// Waits until the channel is ready for `events`, has hung up or failed
// (which the next call then tells); false at the deadline.
bool WaitFor(int channel, short events, const Deadline& deadline) {
  pollfd entry{channel, events, 0};
  for (;;) {
    const int timeout = PollTimeout(deadline);
    const int ready = poll(&entry, 1, timeout);
    if (ready > 0 || (ready < 0 && errno != EINTR)) {
      return true;
    }
    // A wait cut to INT_MAX goes round again; only a poll with timeout 0 gives up, so a channel
    // that is ready is still used after the deadline.
    if (ready == 0 && timeout == 0) {
      return false;
    }
  }
}

Transfer FromError(int error) {
  return error == EPIPE || error == ECONNRESET ? Transfer::kEnded : Transfer::kFailed;
}

void TakeDescriptors(msghdr& message, std::vector<UniqueFd>* descriptors) {
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) {
      continue;
    }
    // cmsg_len counts the header too: with 4-byte ints, two descriptors make CMSG_LEN(0) + 8, and
    // 8 / 4 = 2.
    const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int descriptor;
      std::memcpy(&descriptor, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
      // Owned at once, so a descriptor nobody asked for is closed at the end of this round.
      UniqueFd owned(descriptor);
      if (descriptors != nullptr) {
        descriptors->push_back(std::move(owned));
      }
    }
  }
}

}  // namespace

Transfer SendAll(int channel, const void* data, size_t size, int descriptor, Deadline deadline) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t sent = 0;
  bool carried = descriptor < 0;
  while (sent < size) {
    if (!WaitFor(channel, POLLOUT, deadline)) {
      return Transfer::kPastDeadline;
    }
    iovec part{const_cast<uint8_t*>(bytes + sent), size - sent};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (!carried) {
      message.msg_control = control;
      message.msg_controllen = sizeof(control);
      cmsghdr* header = CMSG_FIRSTHDR(&message);
      header->cmsg_level = SOL_SOCKET;
      header->cmsg_type = SCM_RIGHTS;
      header->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    }
    // poll promises room for some bytes, not for all; without MSG_DONTWAIT a large send could
    // block past the deadline.
    const ssize_t count = sendmsg(channel, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return FromError(errno);
    }
    // The descriptor went with the bytes just taken; sent again with the rest, it would reach the
    // receiver twice.
    carried = true;
    sent += static_cast<size_t>(count);
  }
  return Transfer::kDone;
}

Transfer ReceiveAll(int channel, void* data, size_t size, Deadline deadline, std::vector<UniqueFd>* descriptors) {
  auto* bytes = static_cast<uint8_t*>(data);
  size_t received = 0;
  while (received < size) {
    if (!WaitFor(channel, POLLIN, deadline)) {
      return Transfer::kPastDeadline;
    }
    iovec part{bytes + received, size - received};
    alignas(cmsghdr) char control[CMSG_SPACE(kDescriptorsAtOnce * sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    const ssize_t count = recvmsg(channel, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return FromError(errno);
    }
    TakeDescriptors(message, descriptors);
    if (count == 0) {
      return Transfer::kEnded;
    }
    received += static_cast<size_t>(count);
  }
  return Transfer::kDone;
}

}  // namespace svgimage::channel
