#include "HttpFile.h"

#include <mivu/tools/AddressForm.h>
#include <mivu/tools/ShownLocation.h>
#include <mivu/tools/UrlUserPart.h>

#include <cstdint>
#include <cstdio>

#include "Base64.h"
#include "WholeNumber.h"
#include "mivu/c-api/filesystem.h"
#include "mivuhost/Host.h"

namespace mivu::host {

// libcurl's receive buffer: at its default of 16 KiB, an answer of a few
// hundred kilobytes takes a system call to read and another to wait for
// every 16 KiB; a larger buffer takes what the socket holds at once.
constexpr long kReceiveBufferBytes = 256 * 1024;

namespace {

// Empty when libcurl may be given the URL; else why not. A URL whose user
// part cannot be told from its path (mivu/tools/UrlUserPart.h, the rule for
// connecting to any URL) is neither sent nor any name in it looked up; one
// that libcurl would refuse before sending anything is said to be invalid,
// with the reason, rather than left to libcurl's "bad/illegal format".
std::string AddressProblem(const std::string& url) {
  const std::string raw = tools::UnusableUrlCharacters(url);
  if (!raw.empty()) return "the address cannot be used: " + tools::UserPartEncodingAdvice(raw);
  const std::string form = tools::AddressFormProblem(url);
  return form.empty() ? form : "the address is not valid: " + form;
}

}  // namespace

HttpFile::HttpFile(Host& host, std::string url)
    : m_host(host), m_url(std::move(url)), m_connectTimeoutSeconds(host.Config().connectTimeoutSeconds) {}

HttpFile::~HttpFile() {
  m_transfer.reset();
  curl_slist_free_all(m_headers);
}

bool HttpFile::AddOption(int32_t type, const std::string& name, const std::string& value) {
  if (m_started) {
    m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: HTTP option " + name + " after the request was sent");
    return false;
  }
  if (type == ADDON_CURL_OPTION_HEADER) {
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    curl_slist* extended = curl_slist_append(m_headers, line.c_str());
    if (extended == nullptr) {
      return false;
    }
    m_headers = extended;
    return true;
  }
  if (type == ADDON_CURL_OPTION_PROTOCOL) {
    return AddProtocolOption(name, value);
  }
  m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: unknown HTTP option type " + std::to_string(type));
  return false;
}

bool HttpFile::AddProtocolOption(const std::string& name, const std::string& value) {
  if (name == "connection-timeout") {
    long seconds = 0;
    if (!ParseWholeNumber(value, seconds) || seconds <= 0) {
      m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: bad connection-timeout '" + value + "'");
      return false;
    }
    m_connectTimeoutSeconds = seconds;
    return true;
  }
  if (name == "postdata") {
    if (!DecodeBase64(value, m_postBody)) {
      m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: postdata is not Base64");
      return false;
    }
    m_hasPostBody = true;
    return true;
  }
  if (name == "customrequest") {
    m_customRequest = value;
    return true;
  }
  if (name == "acceptencoding") {
    m_acceptEncoding = value;
    m_hasAcceptEncoding = true;
    return true;
  }
  m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: unknown HTTP protocol option " + name);
  return false;
}

std::unique_ptr<HttpTransfer> HttpFile::MakeTransfer(int64_t offset) {
  auto transfer = std::make_unique<HttpTransfer>();
  CURL* easy = transfer->Easy();
  if (easy == nullptr) return transfer;
  curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Custom headers, Authorization among them, stay with the first host.
  curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_host.Config().caFile.empty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, m_host.Config().caFile.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, m_connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, m_host.Config().lowSpeedTimeSeconds);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_headers);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  if (m_hasAcceptEncoding) {
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, m_acceptEncoding.c_str());
  }
  if (m_hasPostBody) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_postBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_postBody.data());
  }
  if (!m_customRequest.empty()) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m_customRequest.c_str());
  }
  if (offset > 0) {
    const std::string range = std::to_string(offset) + "-";
    curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
  }
  return transfer;
}

bool HttpFile::Open() {
  if (m_started) {
    return false;
  }
  m_started = true;
  std::string failure = AddressProblem(m_url);
  if (!failure.empty()) {
    Fail(failure);
    return false;
  }
  m_transfer = MakeTransfer(0);
  if (!m_transfer->Start(failure)) {
    Fail(failure);
    return false;
  }
  m_length = m_transfer->BodyLength();
  m_opened = true;
  return true;
}

void HttpFile::Fail(const std::string& reason) {
  m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: HTTP request to " + tools::ShownLocation(m_url) + " failed: " + reason);
}

int64_t HttpFile::Read(void* buffer, uint64_t size) {
  if (!m_opened) {
    return -1;
  }
  if (!m_transfer) {
    return 0;
  }
  std::string failure;
  const int64_t count = m_transfer->Read(buffer, size, failure);
  if (count < 0) {
    Fail(failure);
    m_opened = false;
    return -1;
  }
  m_position += count;
  return count;
}

int64_t HttpFile::Write(const void*, uint64_t) { return -1; }

int64_t HttpFile::Seek(int64_t position, int whence) {
  if (!m_opened || m_hasPostBody) {
    return -1;
  }
  int64_t base = 0;
  if (whence == SEEK_CUR) {
    base = m_position;
  } else if (whence == SEEK_END) {
    if (m_length < 0) {
      return -1;
    }
    base = m_length;
  } else if (whence != SEEK_SET) {
    return -1;
  }
  if (position > 0 && base > INT64_MAX - position) {
    return -1;
  }
  const int64_t target = base + position;
  if (target < 0 || (m_length >= 0 && target > m_length)) {
    return -1;
  }
  if (target == m_position) {
    return target;
  }
  if (target == m_length) {
    // Nothing left to fetch: a range request here would be refused.
    m_transfer.reset();
    m_position = target;
    return target;
  }
  std::unique_ptr<HttpTransfer> transfer = MakeTransfer(target);
  std::string failure;
  if (!transfer->Start(failure)) {
    Fail(failure);
    return -1;
  }
  // 206 is the range served; a 200 answer sends the body from its start.
  const long expected = target > 0 ? 206 : 200;
  if (transfer->Status() != expected) {
    Fail("the server did not serve bytes from " + std::to_string(target) + " (status " +
         std::to_string(transfer->Status()) + ")");
    return -1;
  }
  if (m_length < 0 && transfer->BodyLength() >= 0) {
    m_length = target + transfer->BodyLength();
  }
  m_transfer = std::move(transfer);
  m_position = target;
  return target;
}

int64_t HttpFile::Length() { return m_length; }

}  // namespace mivu::host
