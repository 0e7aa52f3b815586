#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "HostFile.h"
#include "HttpTransfer.h"

namespace mivu::host {

class Host;

// One HTTP request through libcurl, made in steps: options, Open (sends the
// request and waits for the answer to start), then Read as the body arrives.
// A GET can Seek: the body is then requested again from the new position
// with a byte range, and the open transfer is kept when the server does not
// serve that range.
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
  // SEEK_SET, SEEK_CUR or SEEK_END; -1 for a POST, before Open, for a
  // position outside the body, or when the new range cannot be fetched.
  int64_t Seek(int64_t position, int whence) override;
  // The whole body's length, -1 when the server did not say.
  int64_t Length() override;

 private:
  bool AddProtocolOption(const std::string& name, const std::string& value);
  // A transfer of the request whose body starts at byte `offset`.
  std::unique_ptr<HttpTransfer> MakeTransfer(int64_t offset);
  void Fail(const std::string& reason);

  Host& m_host;
  std::string m_url;
  curl_slist* m_headers = nullptr;
  long m_connectTimeoutSeconds;
  std::string m_postBody;
  bool m_hasPostBody = false;
  std::string m_customRequest;
  std::string m_acceptEncoding;
  bool m_hasAcceptEncoding = false;

  bool m_started = false;
  bool m_opened = false;
  // Null once a seek went to the end of the body.
  std::unique_ptr<HttpTransfer> m_transfer;
  int64_t m_position = 0;
  int64_t m_length = -1;
};

}  // namespace mivu::host
