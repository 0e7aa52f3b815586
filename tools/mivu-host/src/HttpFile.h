#pragma once

#include <curl/curl.h>

#include <string>

#include "HostFile.h"

namespace mivu::host {

class Host;

// One HTTP request through libcurl, made in steps: options, Open (sends the
// request and waits for the answer to start), then Read as the body arrives.
//
// Redirects are followed (http and https only) without carrying the
// Authorization header to another host; certificates are verified; a
// transfer below 1 byte/s for the host's low-speed time is ended as failed.
class HttpFile : public HostFile {
 public:
  HttpFile(Host& host, std::string url);
  ~HttpFile() override;

  HttpFile(const HttpFile&) = delete;
  HttpFile& operator=(const HttpFile&) = delete;

  // A protocol option ("connection-timeout", "acceptencoding", "postdata" as
  // Base64 (makes a POST), "customrequest") or a request header. False, and
  // logged, for an unknown option, a bad value, or after Open.
  bool AddOption(int32_t type, const std::string& name, const std::string& value);
  // False (logged) when the server cannot be reached, the transfer fails
  // before its body starts, or the status is 400 or above.
  bool Open();

  int64_t Read(void* buffer, uint64_t size) override;
  int64_t Write(const void* buffer, uint64_t size) override;
  int64_t Seek(int64_t position, int whence) override;
  int64_t Length() override;

 private:
  bool AddProtocolOption(const std::string& name, const std::string& value);
  void Configure();
  // Advances the transfer; waits up to 100 ms for data when none is pending.
  void Pump();
  void Fail(const std::string& reason);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);

  Host& m_host;
  std::string m_url;
  CURL* m_easy;
  CURLM* m_multi;
  curl_slist* m_headers = nullptr;
  long m_connectTimeoutSeconds;
  std::string m_postBody;
  bool m_hasPostBody = false;
  std::string m_customRequest;
  std::string m_acceptEncoding;
  bool m_hasAcceptEncoding = false;

  bool m_started = false;
  bool m_opened = false;
  bool m_finished = false;
  CURLcode m_result = CURLE_OK;
  std::string m_pending;
  size_t m_pendingOffset = 0;
};

}  // namespace mivu::host
