#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

namespace mivu::host {

// One libcurl transfer: an easy handle the owner configures, then Start,
// then Read as the body arrives. The body is buffered only as far as the
// reader lags behind.
class HttpTransfer {
 public:
  HttpTransfer();
  ~HttpTransfer();

  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Null when libcurl could not make a handle. Configure it before Start;
  // the write function is set by Start.
  CURL* Easy() { return m_easy; }

  // Sends the request and waits until the body starts or the transfer ends.
  // False, with the reason in `failure`, when it could not start, failed
  // before its body, or answered a status of 400 or above.
  bool Start(std::string& failure);
  // The answer's status; 0 before an answer.
  long Status() const;
  // The length of this answer's body, -1 when the server did not say.
  int64_t BodyLength() const;

  // Bytes copied, 0 at the end of the body, -1 when the transfer failed
  // (the reason in `failure`). Waits for data when none is buffered.
  int64_t Read(void* buffer, uint64_t size, std::string& failure);

 private:
  // Advances the transfer; waits up to 100 ms for data when none is pending.
  void Pump();
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  CURL* m_easy;
  CURLM* m_multi;
  bool m_started = false;
  bool m_finished = false;
  CURLcode m_result = CURLE_OK;
  std::string m_pending;
  size_t m_pendingOffset = 0;
};

}  // namespace mivu::host
