// A TCP listener on 127.0.0.1 at a port the system picks, for tests that
// play the server side themselves, on the test's own thread: the client
// connects and sends into the listen queue, then the test accepts, reads the
// request and answers in whatever pieces it likes.
#pragma once

#include <cstdint>
#include <string>

class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 16);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by path.
  std::string Url(const std::string& path) const;
  // The next connection, waiting at most wait_ms; -1 when none came.
  int Accept(int wait_ms = 5000);

 private:
  int fd_;
  uint16_t port_;
};

// Reads one request from fd: its header block and as many body bytes as its
// Content-Length line announces. Waits at most 5 seconds for each piece.
std::string ReadRequest(int fd);
// Writes all of bytes to fd.
void WriteAll(int fd, const std::string& bytes);
// A port on 127.0.0.1 that refuses connections: bound for the life of the
// object, never listening.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  uint16_t port() const { return port_; }

 private:
  int fd_;
  uint16_t port_;
};
