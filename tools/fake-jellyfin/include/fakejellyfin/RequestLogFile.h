#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "fakejellyfin/RequestLog.h"

namespace fakejellyfin {

// One request as a line of JSON: {"method": ..., "path": ..., "query": ...,
// "body": ..., "status": ...}. Never a credential: headers (the
// authorization header among them) are left out, the values of secret query
// parameters and body members (tokens, keys, passwords, secrets; names in
// any letter case) read "REDACTED", and a body that is not JSON is written
// as its size alone. "body" is the parsed JSON, or null when empty.
std::string DescribeRequest(const LoggedRequest& request);

// The file the program's --request-log writes: one DescribeRequest line
// per request, flushed as it is written. Thread-safe.
class RequestLogFile {
 public:
  // Creates or empties the file; false with the system's reason.
  bool Open(const std::string& path, std::string& error);
  void Write(const LoggedRequest& request);

 private:
  std::mutex m_mutex;
  std::ofstream m_file;
};

}  // namespace fakejellyfin
