#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace tunora::utilities::testing {

// An HTTP server on a free 127.0.0.1 port, serving from construction until
// destruction, for the tests that need a peer on the network.
class LoopbackServer {
 public:
  // `addRoutes` registers the handlers before the server listens.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes);
  // Stops listening and waits for answers in progress.
  ~LoopbackServer();

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path) const;

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

}  // namespace tunora::utilities::testing
