#include "HttpFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

#include "Base64.h"
#include "mivu/c-api/filesystem.h"
#include "mivuhost/Host.h"

namespace mivu::host {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The URL without user name, password and query, for the log: those may
// carry secrets.
std::string UrlForLog(const std::string& url) {
  std::string shown = url.substr(0, url.find_first_of("?#"));
  const size_t authority = shown.find("://");
  if (authority != std::string::npos) {
    const size_t hostStart = authority + 3;
    const size_t at = shown.find('@', hostStart);
    const size_t pathStart = shown.find('/', hostStart);
    if (at != std::string::npos && (pathStart == std::string::npos || at < pathStart)) {
      shown.erase(hostStart, at + 1 - hostStart);
    }
  }
  return shown;
}

}  // namespace

HttpFile::HttpFile(Host& host, std::string url)
    : m_host(host),
      m_url(std::move(url)),
      m_easy((InitialiseCurlOnce(), curl_easy_init())),
      m_multi(curl_multi_init()),
      m_connectTimeoutSeconds(host.Config().connectTimeoutSeconds) {}

HttpFile::~HttpFile() {
  if (m_started) {
    curl_multi_remove_handle(m_multi, m_easy);
  }
  curl_multi_cleanup(m_multi);
  curl_easy_cleanup(m_easy);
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
    const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (result.ec != std::errc() || result.ptr != value.data() + value.size() || seconds <= 0) {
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

void HttpFile::Configure() {
  curl_easy_setopt(m_easy, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 10L);
  // Custom headers, Authorization among them, stay with the first host.
  curl_easy_setopt(m_easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
  curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_host.Config().caFile.empty()) {
    curl_easy_setopt(m_easy, CURLOPT_CAINFO, m_host.Config().caFile.c_str());
  }
  curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, m_connectTimeoutSeconds);
  curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME, m_host.Config().lowSpeedTimeSeconds);
  curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
  curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &HttpFile::OnBody);
  curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
  if (m_hasAcceptEncoding) {
    curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, m_acceptEncoding.c_str());
  }
  if (m_hasPostBody) {
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_postBody.size()));
    curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, m_postBody.data());
  }
  if (!m_customRequest.empty()) {
    curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, m_customRequest.c_str());
  }
}

bool HttpFile::Open() {
  if (m_started || m_easy == nullptr || m_multi == nullptr) {
    return false;
  }
  Configure();
  m_started = curl_multi_add_handle(m_multi, m_easy) == CURLM_OK;
  if (!m_started) {
    Fail("cannot start the transfer");
    return false;
  }
  while (!m_finished && m_pending.empty()) {
    Pump();
  }
  if (m_finished && m_result != CURLE_OK) {
    Fail(curl_easy_strerror(m_result));
    return false;
  }
  long status = 0;
  curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400) {
    Fail("status " + std::to_string(status));
    return false;
  }
  m_opened = true;
  return true;
}

void HttpFile::Pump() {
  int running = 0;
  curl_multi_perform(m_multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
    if (message->msg == CURLMSG_DONE) {
      m_finished = true;
      m_result = message->data.result;
    }
  }
  if (!m_finished && m_pendingOffset >= m_pending.size()) {
    curl_multi_poll(m_multi, nullptr, 0, 100, nullptr);
  }
}

void HttpFile::Fail(const std::string& reason) {
  m_host.Log().Add(ADDON_LOG_ERROR, "mivu-host: HTTP request to " + UrlForLog(m_url) + " failed: " + reason);
}

size_t HttpFile::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* file = static_cast<HttpFile*>(self);
  if (file->m_pendingOffset >= file->m_pending.size()) {
    file->m_pending.clear();
    file->m_pendingOffset = 0;
  }
  file->m_pending.append(data, size * count);
  return size * count;
}

int64_t HttpFile::Read(void* buffer, uint64_t size) {
  if (!m_opened) {
    return -1;
  }
  while (m_pendingOffset >= m_pending.size() && !m_finished) {
    Pump();
  }
  if (m_pendingOffset < m_pending.size()) {
    const size_t count = std::min<size_t>(size, m_pending.size() - m_pendingOffset);
    std::memcpy(buffer, m_pending.data() + m_pendingOffset, count);
    m_pendingOffset += count;
    return static_cast<int64_t>(count);
  }
  if (m_result != CURLE_OK) {
    Fail(curl_easy_strerror(m_result));
    m_opened = false;
    return -1;
  }
  return 0;
}

int64_t HttpFile::Write(const void*, uint64_t) { return -1; }

int64_t HttpFile::Seek(int64_t, int) { return -1; }

int64_t HttpFile::Length() {
  curl_off_t length = -1;
  if (!m_started || curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) {
    return -1;
  }
  return length;
}

}  // namespace mivu::host
