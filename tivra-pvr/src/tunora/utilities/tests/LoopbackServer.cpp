#include "tunora/utilities/tests/LoopbackServer.h"

#include <chrono>

namespace tunora::utilities::testing {

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes) {
  addRoutes(m_server);
  m_port = m_server.bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { m_server.listen_after_bind(); });
  // Bound, so requests queue at once; stop() reaches only a server whose
  // loop runs, so wait for it (bounded).
  for (int i = 0; i < 5000 && !m_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  m_server.stop();
  m_thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace tunora::utilities::testing
