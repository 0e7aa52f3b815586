#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

namespace mivu::host {

// One libcurl transfer: an easy handle the owner configures, then Start,
// then Read as the body arrives. The body is buffered only as far as the
// reader lags behind.
//
// libcurl decodes a compressed body before handing it over, and one network
// read can expand a thousandfold. A body that has grown by more than
// kMaxBodyExpansion bytes beyond what came over the wire fails the
// transfer while it arrives, so a small compressed answer cannot fill the
// memory. Every body read whole is at most 64 MiB (the add-on's JSON
// answers stop at 32 MiB, its playlists at 64 MiB), so expands by less;
// streams (recordings, read with byte ranges for however long they are)
// come unencoded and do not expand at all.
class HttpTransfer {
 public:
  static constexpr int64_t kMaxBodyExpansion = int64_t{64} << 20;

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
  int64_t WireBytes() const;
  // The refusal of the body, else libcurl's reason.
  std::string FailureText() const;

  CURL* m_easy;
  CURLM* m_multi;
  bool m_started = false;
  bool m_finished = false;
  CURLcode m_result = CURLE_OK;
  // Why the body was refused; empty while it is taken.
  std::string m_refusal;
  // The decoded body handed over so far.
  int64_t m_decodedBytes = 0;
  std::string m_pending;
  size_t m_pendingOffset = 0;
};

}  // namespace mivu::host
