/*
 * Runs one libcurl easy handle through a multi handle, so that the reader pulls the body instead
 * of waiting for all of it in one blocking call. Start and Read call Pump, which lets libcurl run
 * OnBody; OnBody appends to m_pending and Read copies out from m_pendingOffset. Read pumps again
 * only when the buffer is used up, so a slow reader holds the transfer back. Start has to succeed
 * before Read is called.
 */
#include "HttpTransfer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace mivu::host {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The comma operator runs the global initialisation before curl_easy_init; m_easy is declared
// before m_multi, so it comes before both handles.
HttpTransfer::HttpTransfer() : m_easy((InitialiseCurlOnce(), curl_easy_init())), m_multi(curl_multi_init()) {}

HttpTransfer::~HttpTransfer() {
  // The easy handle leaves the multi handle before either is freed, the order libcurl asks for.
  if (m_started) curl_multi_remove_handle(m_multi, m_easy);
  curl_multi_cleanup(m_multi);
  curl_easy_cleanup(m_easy);
}

bool HttpTransfer::Start(std::string& failure) {
  if (m_started || m_easy == nullptr || m_multi == nullptr) {
    failure = "cannot start the transfer";
    return false;
  }
  curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
  m_started = curl_multi_add_handle(m_multi, m_easy) == CURLM_OK;
  if (!m_started) {
    failure = "cannot start the transfer";
    return false;
  }
  while (!m_finished && m_pending.empty()) Pump();
  // An answer without a body ends with m_pending empty and CURLE_OK, which is a success unless the
  // status is refused below.
  if (m_finished && m_result != CURLE_OK) {
    failure = FailureText();
    return false;
  }
  if (Status() >= 400) {
    failure = "status " + std::to_string(Status());
    return false;
  }
  return true;
}

long HttpTransfer::Status() const {
  long status = 0;
  if (m_started) curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

int64_t HttpTransfer::BodyLength() const {
  curl_off_t length = -1;
  if (!m_started || curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
  return length;
}

void HttpTransfer::Pump() {
  int running = 0;
  curl_multi_perform(m_multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
    if (message->msg == CURLMSG_DONE) {
      m_finished = true;
      m_result = message->data.result;
    }
  }
  if (!m_finished && m_pendingOffset >= m_pending.size()) curl_multi_poll(m_multi, nullptr, 0, 100, nullptr);
}

std::string HttpTransfer::FailureText() const {
  return m_refusal.empty() ? std::string(curl_easy_strerror(m_result)) : m_refusal;
}

// The bytes of the body that came over the wire, before decoding.
int64_t HttpTransfer::WireBytes() const {
  curl_off_t bytes = 0;
  return curl_easy_getinfo(m_easy, CURLINFO_SIZE_DOWNLOAD_T, &bytes) == CURLE_OK ? bytes : 0;
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  transfer->m_decodedBytes += static_cast<int64_t>(size * count);
  // With 5 MiB received, 69 MiB decoded still passes (a difference of exactly 64 MiB) and one byte
  // more is refused. Returning 0 for a non-empty block makes libcurl end the transfer with a write
  // error, in place of which FailureText gives m_refusal.
  if (transfer->m_decodedBytes - transfer->WireBytes() > kMaxBodyExpansion) {
    transfer->m_refusal = "the decoded body grew more than " + std::to_string(kMaxBodyExpansion) +
                          " bytes beyond the " + std::to_string(transfer->WireBytes()) + " bytes received";
    return 0;
  }
  if (transfer->m_pendingOffset >= transfer->m_pending.size()) {
    transfer->m_pending.clear();
    transfer->m_pendingOffset = 0;
  }
  transfer->m_pending.append(data, size * count);
  return size * count;
}

int64_t HttpTransfer::Read(void* buffer, uint64_t size, std::string& failure) {
  while (m_pendingOffset >= m_pending.size() && !m_finished) Pump();
  // Buffered bytes go out before a failure is reported, so a transfer that breaks midway still
  // yields what had arrived.
  if (m_pendingOffset < m_pending.size()) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(size, m_pending.size() - m_pendingOffset));
    std::memcpy(buffer, m_pending.data() + m_pendingOffset, count);
    m_pendingOffset += count;
    return static_cast<int64_t>(count);
  }
  if (m_result != CURLE_OK) {
    failure = FailureText();
    return -1;
  }
  return 0;
}

}  // namespace mivu::host
