#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fakejellyfin {

// One request as the server received it.
struct LoggedRequest {
  std::string method;
  std::string path;      // decoded, without the query
  std::string rawQuery;  // as sent, without the '?'
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // the bytes of the body, as the client's encoding was undone
  int status = 0;    // the status answered, 0 while the answer is not written

  // The first header of that name (case-insensitive), or empty.
  std::string Header(const std::string& name) const;
};

// Every request of a server's life, in arrival order. Thread-safe.
class RequestLog {
 public:
  // Returns the entry's index for SetStatus.
  size_t Add(LoggedRequest request);
  void SetStatus(size_t index, int status);
  std::vector<LoggedRequest> All() const;
  // The requests of that method and path.
  std::vector<LoggedRequest> Matching(const std::string& method, const std::string& path) const;

 private:
  mutable std::mutex m_mutex;
  std::vector<LoggedRequest> m_requests;
};

}  // namespace fakejellyfin
