/*
 * Collects requests in the order they are added, behind one mutex. Add returns an index with which
 * SetStatus later fills in the status of that same entry, and readers get copies.
 */
#include "fakejellyfin/RequestLog.h"

#include <strings.h>

namespace fakejellyfin {

// The first header whose name matches without regard to case wins; an absent header and an empty
// one both give "".
std::string LoggedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return {};
}

size_t RequestLog::Add(LoggedRequest request) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_requests.push_back(std::move(request));
  return m_requests.size() - 1;
}

void RequestLog::SetStatus(size_t index, int status) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < m_requests.size()) m_requests[index].status = status;
}

std::vector<LoggedRequest> RequestLog::All() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

// Method and path must match exactly, case included, although the router ignores case in paths.
std::vector<LoggedRequest> RequestLog::Matching(const std::string& method, const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<LoggedRequest> matching;
  for (const LoggedRequest& request : m_requests)
    if (request.method == method && request.path == path) matching.push_back(request);
  return matching;
}

}  // namespace fakejellyfin
