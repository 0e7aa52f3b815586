// Feeds arbitrary answers to the receive state machine over a socket pair.
// The first byte sets the size of the pieces the answer arrives in; the
// rest is the answer. The transfer must finish once the peer closes.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "net/net_socket.h"
#include "net_http_records.h"

namespace {

bool Readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

void Drain(http_t* transfer, bool* done) {
  while (!*done && Readable(transfer->socket)) *done = net_http_update(transfer, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = size_t{data[0]} + 1;
  ++data;
  --size;
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return 0;
  socket_nonblock(fds[0]);  // as a connected client socket is
  http_t* transfer = net_http_transfer_new(fds[0]);
  if (transfer == nullptr) abort();
  bool done = false;
  for (size_t at = 0; at < size && !done; at += piece) {
    const size_t length = size - at < piece ? size - at : piece;
    if (write(fds[1], data + at, length) != static_cast<ssize_t>(length)) abort();
    Drain(transfer, &done);
  }
  close(fds[1]);
  for (int step = 0; step < 1000 && !done; ++step) done = net_http_update(transfer, nullptr, nullptr);
  if (!done) abort();  // the peer has closed: the answer is over one way or the other
  size_t length = 0;
  const uint8_t* body = net_http_data(transfer, &length, true);
  if (!transfer->error && net_http_status(transfer) != -1) {
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + body[i]);
  }
  net_http_delete(transfer);
  return 0;
}
