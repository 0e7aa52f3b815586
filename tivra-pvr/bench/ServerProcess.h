#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fakejellyfin/FakeJellyfinServer.h"

namespace tunora::bench {

// The account a filled server lets the loader use.
struct ServedAccount {
  std::string userId;
  std::string token;
};

// One request the server received, as curl would send it again.
struct ReceivedRequest {
  std::string url;
  std::string authorization;
};

// The fake server in a child process of its own, so that the loader and
// curl each meet it from another process and neither shares its address
// space, allocator or caches. The child fills the server, starts it and
// serves until this object is destroyed (or this process dies).
//
// Must be made before this process starts any thread: the child is forked.
class ServerProcess {
 public:
  using Fill = std::function<ServedAccount(fakejellyfin::FakeJellyfinServer&)>;

  explicit ServerProcess(const Fill& fill);
  // Ends the child and waits for it.
  ~ServerProcess();

  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // False when the child could not be made or its server did not start.
  bool Started() const { return m_started; }
  const std::string& BaseUrl() const { return m_baseUrl; }
  const ServedAccount& Account() const { return m_account; }

  // The processor time the server's process has used so far, in seconds;
  // negative when it cannot be read.
  double ProcessorSeconds() const;

  // The last `count` requests the server received, oldest first; empty when
  // the child did not answer.
  std::vector<ReceivedRequest> LastRequests(size_t count);

 private:
  pid_t m_child = -1;
  FILE* m_commands = nullptr;
  FILE* m_replies = nullptr;
  bool m_started = false;
  std::string m_baseUrl;
  ServedAccount m_account;
};

}  // namespace tunora::bench
