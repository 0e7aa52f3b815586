// Sending, receiving and waiting on a socket.
#include <cerrno>

#include "cpu_features.h"
#include "net/net_socket.h"

namespace {

// Moves bytes over a socket in three styles: until everything is through, until a deadline, or
// only as much as goes at once. The complete transfers advance a pointer past each partial result
// and end early on an error. Those with a time-out fix one deadline at the start and call
// wait_until when the socket cannot proceed. socket_wait stands apart and just reports readiness.
constexpr int kDefaultIoTimeoutMs = 5000;

bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK; }

int send_flags(bool no_signal) { return no_signal ? MSG_NOSIGNAL : 0; }

// Microseconds since the epoch at which a wait of timeout_ms started now
// ends.
int64_t deadline_after(int timeout_ms) {
  // Widened before multiplying, since 32 bits would overflow above 2147483 ms. The default gives
  // 5000 * 1000 = 5000000 microseconds.
  return cpu_features_get_time_usec() + int64_t{timeout_ms > 0 ? timeout_ms : kDefaultIoTimeoutMs} * 1000;
}

// Waits for events on fd until deadline; true when they came without an
// error or invalid-socket report.
bool wait_until(int fd, short events, int64_t deadline) {
  const int64_t left_us = deadline - cpu_features_get_time_usec();
  if (left_us <= 0) return false;
  struct pollfd watched = {fd, events, 0};
  // Rounded up: 1 microsecond left becomes a wait of 1 ms, where rounding down would give 0 and
  // end the wait early.
  const int ready = poll(&watched, 1, static_cast<int>((left_us + 999) / 1000));
  if (ready <= 0) return false;
  // A hang-up is left out of the mask, so bytes that arrived before the peer closed can still be
  // read.
  return (watched.revents & (events | POLLERR | POLLNVAL)) == events;
}

}  // namespace

bool socket_send_all_blocking(int fd, const void* data, size_t size, bool no_signal) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t sent = send(fd, bytes, size, send_flags(no_signal));
    if (sent < 0 && !would_block()) return false;
    if (sent <= 0) continue;
    bytes += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool socket_send_all_blocking_with_timeout(int fd, const void* data, size_t size, int timeout_ms,
                                           bool no_signal) {
  // One deadline covers the whole buffer, so partial progress does not extend it.
  const int64_t deadline = deadline_after(timeout_ms);
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t sent = send(fd, bytes, size, send_flags(no_signal));
    if (sent < 0 && !would_block()) return false;
    if (sent <= 0) {
      if (!wait_until(fd, POLLOUT, deadline)) return false;
      continue;
    }
    bytes += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

// Returns how many bytes went out, possibly 0 or fewer than size. An error gives -1 even if
// earlier rounds sent something.
ssize_t socket_send_all_nonblocking(int fd, const void* data, size_t size, bool no_signal) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t total = 0;
  while (total < size) {
    const ssize_t sent = send(fd, bytes + total, size - total, send_flags(no_signal));
    if (sent < 0) {
      if (would_block()) break;
      return -1;
    }
    if (sent == 0) break;
    total += static_cast<size_t>(sent);
  }
  return static_cast<ssize_t>(total);
}

// Makes a single attempt: 0 means nothing has arrived yet, while the peer's end of stream counts
// as an error. error is only ever set, so the caller clears it beforehand.
ssize_t socket_receive_all_nonblocking(int fd, bool* error, void* data, size_t size) {
  const ssize_t received = recv(fd, data, size, 0);
  if (received > 0) return received;
  if (received < 0 && would_block()) return 0;
  *error = true;
  return -1;
}

bool socket_receive_all_blocking(int fd, void* data, size_t size) {
  auto* bytes = static_cast<uint8_t*>(data);
  while (size > 0) {
    const ssize_t received = recv(fd, bytes, size, 0);
    if (received == 0) return false;
    if (received < 0) {
      if (would_block()) continue;
      return false;
    }
    bytes += received;
    size -= static_cast<size_t>(received);
  }
  return true;
}

bool socket_receive_all_blocking_with_timeout(int fd, void* data, size_t size, int timeout_ms) {
  const int64_t deadline = deadline_after(timeout_ms);
  auto* bytes = static_cast<uint8_t*>(data);
  while (size > 0) {
    const ssize_t received = recv(fd, bytes, size, 0);
    // The peer has closed before size bytes came; those already stored stay in data.
    if (received == 0) return false;
    if (received < 0) {
      if (!would_block() || !wait_until(fd, POLLIN, deadline)) return false;
      continue;
    }
    bytes += received;
    size -= static_cast<size_t>(received);
  }
  return true;
}

// The flags carry the question in and the answer out. A time-out still returns true, with the
// requested flags false.
bool socket_wait(int fd, bool* read_ready, bool* write_ready, int timeout_ms) {
  struct pollfd watched = {fd, 0, 0};
  if (read_ready != nullptr && *read_ready) {
    watched.events |= POLLIN;
    *read_ready = false;
  }
  if (write_ready != nullptr && *write_ready) {
    watched.events |= POLLOUT;
    *write_ready = false;
  }
  if (poll(&watched, 1, timeout_ms) < 0) return false;
  if (watched.revents & (POLLERR | POLLNVAL)) return false;
  // poll reports readiness only for requested events, so the pointer is not null here.
  if (watched.revents & POLLIN) *read_ready = true;
  if (watched.revents & POLLOUT) *write_ready = true;
  return true;
}
