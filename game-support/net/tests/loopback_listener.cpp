/*
 * Plays the server end of a TCP connection for tests, with accepts and reads that wait in poll for
 * a limited time. Both classes get their descriptor and port from the same bind step, but just one
 * goes on to listen: its connections queue in the kernel until Accept takes them. The descriptor
 * Accept returns belongs to the caller, who hands it to ReadRequest and WriteAll and closes it.
 */
#include "loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int kWaitMs = 5000;

// A socket bound to 127.0.0.1 at a port the system picks, and that port.
int BindLoopback(uint16_t* port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot bind a loopback socket");
  *port = ntohs(address.sin_port);
  return fd;
}

bool Readable(int fd, int wait_ms = kWaitMs) {
  pollfd watched{fd, POLLIN, 0};
  // A time-out (0) and a poll error (-1) both count as not readable. A closed peer counts as
  // readable, and recv then returns 0.
  return poll(&watched, 1, wait_ms) == 1;
}

}  // namespace

// port_ has no initializer of its own, so the value BindLoopback stores while fd_ is being set up
// stays.
LoopbackListener::LoopbackListener(int backlog) : fd_(BindLoopback(&port_)) {
  if (listen(fd_, backlog) != 0) throw std::runtime_error("cannot listen on loopback");
}

LoopbackListener::~LoopbackListener() { close(fd_); }

std::string LoopbackListener::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

int LoopbackListener::Accept(int wait_ms) { return Readable(fd_, wait_ms) ? accept(fd_, nullptr, nullptr) : -1; }

std::string ReadRequest(int fd) {
  std::string request;
  size_t wanted = std::string::npos;
  while (request.size() < wanted && Readable(fd)) {
    char buffer[4096];
    const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
    const size_t end = request.find("\r\n\r\n");
    if (end == std::string::npos) continue;
    const size_t field = request.find("Content-Length: ");
    // 16 is the length of "Content-Length: ". With the blank line at offset 40 and a length of 5,
    // wanted becomes 40 + 4 + 5 = 49; until that line arrives it stays npos and reading goes on.
    const size_t body = field != std::string::npos && field < end ? std::strtoul(&request[field + 16], nullptr, 10) : 0;
    wanted = end + 4 + body;
  }
  return request;
}

void WriteAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

RefusingPort::RefusingPort() : fd_(BindLoopback(&port_)) {}

RefusingPort::~RefusingPort() { close(fd_); }
