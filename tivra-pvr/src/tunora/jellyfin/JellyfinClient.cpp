// JellyfinClient: the authorization header and the request layer.
#include "tunora/jellyfin/JellyfinClient.h"

#include <mivu/Filesystem.h>

#include <algorithm>

#include "tunora/jellyfin/JsonText.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;
using mivu::vfs::CURLOptionType;

// These names go into the authorization header as they stand, without SanitizeHeaderValue, so they
// must not contain quotes or line breaks.
constexpr const char* kClientName = "Tivra PVR";
constexpr const char* kDeviceName = "Mivu";
constexpr const char* kClientVersion = "23.0.0";
// One Read fills at most this much. ReadAnswer tests the size after appending, so the text can
// pass the limit by up to one block before it is refused.
constexpr size_t kReadBlockBytes = 4096;

// Keeps a stored value from closing the header's quotes or adding lines.
std::string SanitizeHeaderValue(std::string value) {
  // The characters are dropped, not escaped: a"b becomes ab.
  std::erase_if(value, [](char c) { return c == '\n' || c == '\r' || c == '"'; });
  return value;
}

// Both callers run this between CURLCreate and CURLOpen, so the options are in place when the
// request goes out. FetchJson adds the body itself, and SendDelete sets its own verb.
void AddCommonOptions(mivu::vfs::CFile& request, const std::string& authorization) {
  request.CURLAddOption(CURLOptionType::Header, "Authorization", authorization);
  request.CURLAddOption(CURLOptionType::Header, "Content-Type", "application/json");
  request.CURLAddOption(CURLOptionType::Header, "Connection", "close");
  request.CURLAddOption(CURLOptionType::Protocol, "connection-timeout", "10");
  request.CURLAddOption(CURLOptionType::Protocol, "acceptencoding", "gzip, deflate");
}

// COMPLETE also covers an answer of no bytes at all; FetchJson deals with that case.
enum class ReadOutcome { COMPLETE, TOO_LARGE, CUT_SHORT };

// Reads the whole answer. A failed read ends the transfer before its end
// (the server or the connection gave up): what arrived is only a part, even
// when that part happens to parse.
ReadOutcome ReadAnswer(mivu::vfs::CFile& request, std::string& answer) {
  // The announced length sizes the answer once (never past the limit)
  // instead of regrowing and copying it as blocks arrive; a wrong length
  // only costs a regrowth.
  const int64_t announced = request.GetLength();
  // The test for a positive length also keeps a negative one from turning into a huge unsigned
  // number. An announced 100 MiB reserves just 33,554,433 bytes, one more than the limit.
  if (announced > 0) answer.reserve(std::min<uint64_t>(announced, JellyfinClient::kMaxAnswerBytes + 1));
  char block[kReadBlockBytes];
  for (;;) {
    const int64_t count = request.Read(block, sizeof(block));
    // Zero marks the regular end and a negative count a failure; the two must stay apart, since
    // the text gathered so far looks the same in both cases.
    if (count == 0) return ReadOutcome::COMPLETE;
    if (count < 0) return ReadOutcome::CUT_SHORT;
    answer.append(block, static_cast<size_t>(count));
    // Exactly 33,554,432 bytes still pass; one more ends the reading, so an endless answer cannot
    // fill the memory.
    if (answer.size() > JellyfinClient::kMaxAnswerBytes) return ReadOutcome::TOO_LARGE;
  }
}

}  // namespace

// The token and user id are read through m_settings, because the parameter has been moved from by
// then. This relies on m_settings being declared before them in the class, and on the settings
// pointer not being null.
JellyfinClient::JellyfinClient(std::shared_ptr<InstanceSettings> settings, std::shared_ptr<utilities::Clock> clock)
    : m_settings(std::move(settings)),
      m_clock(std::move(clock)),
      m_accessToken(m_settings->GetJellyfinAccessToken()),
      m_userId(m_settings->GetJellyfinUserId()) {}

std::string JellyfinClient::BuildAuthHeader() const {
  std::string header = "MediaBrowser Client=\"";
  header += kClientName;
  header += "\", Device=\"";
  header += kDeviceName;
  header += "\", DeviceId=\"" + SanitizeHeaderValue(m_settings->GetDeviceId());
  header += "\", Version=\"";
  header += kClientVersion;
  header += "\"";
  // Before a login there is no token and the whole field is left out, so the login requests
  // themselves go out with the client and device fields alone.
  if (!m_accessToken.empty()) header += ", Token=\"" + SanitizeHeaderValue(m_accessToken) + "\"";
  return header;
}

Json::Value JellyfinClient::DoRequest(const std::string& url, const std::string& body, bool* ok) {
  Json::Value parsed;
  DoRequest(url, body, ok, parsed);
  return parsed;
}

void JellyfinClient::DoRequest(const std::string& url, const std::string& body, bool* ok, Json::Value& answer) {
  // On failure the tree may still hold the caller's previous answer or a half-parsed one.
  // Resetting it leaves callers two cases to tell apart: a fresh answer or null.
  if (!FetchJson(url, body, ok, answer)) answer = Json::Value();
}

bool JellyfinClient::FetchJson(const std::string& url, const std::string& body, bool* ok, Json::Value& answer) {
  // Cleared first, so that each early return below reports failure without further work.
  if (ok != nullptr) *ok = false;
  mivu::vfs::CFile request;
  if (!request.CURLCreate(url)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - CURLCreate failed for: %s", "DoRequest", WebUtils::RedactUrl(url).c_str());
    return false;
  }
  // The header is built anew for each request and so carries the token a login has just stored.
  AddCommonOptions(request, BuildAuthHeader());
  // The body alone decides between GET and POST, which is why callers with nothing to send pass
  // "{}" instead of an empty text.
  if (!body.empty()) request.CURLAddOption(CURLOptionType::Protocol, "postdata", Base64Encode(body));
  if (!request.CURLOpen(ADDON_READ_NO_CACHE)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - CURLOpen failed for: %s", "DoRequest", WebUtils::RedactUrl(url).c_str());
    request.Close();
    return false;
  }

  std::string text;
  const ReadOutcome outcome = ReadAnswer(request, text);
  // The text is complete or given up by now, so the connection is released before the parsing
  // starts.
  request.Close();
  if (outcome == ReadOutcome::TOO_LARGE) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Response exceeds %zu MB, aborting: %s", "DoRequest",
                kMaxAnswerBytes / (1024 * 1024), WebUtils::RedactUrl(url).c_str());
    return false;
  }
  if (outcome == ReadOutcome::CUT_SHORT) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Response ended early after %zu bytes: %s", "DoRequest", text.size(),
                WebUtils::RedactUrl(url).c_str());
    return false;
  }
  // Set before the text is looked at: an empty or unparsable answer still counts as a request that
  // succeeded, although the JSON value comes out null.
  if (ok != nullptr) *ok = true;
  if (text.empty()) return false;

  std::string errors;
  if (!ParseJsonText(text, answer, errors)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - JSON parse error: %s (url: %s)", "DoRequest", errors.c_str(),
                WebUtils::RedactUrl(url).c_str());
    return false;
  }
  return true;
}

std::string JellyfinClient::BuildUrl(const std::string& path) const { return GetBaseUrl() + path; }

Json::Value JellyfinClient::SendGet(const std::string& path) { return DoRequest(BuildUrl(path), ""); }

void JellyfinClient::SendGet(const std::string& path, Json::Value& answer) {
  DoRequest(BuildUrl(path), "", nullptr, answer);
}

Json::Value JellyfinClient::SendPost(const std::string& path, const std::string& body) {
  return DoRequest(BuildUrl(path), body);
}

// Judges by `ok` and not by the JSON, so a server that answers a POST with no content counts as
// success.
bool JellyfinClient::SendPostExpectSuccess(const std::string& path, const std::string& body) {
  bool ok = false;
  DoRequest(BuildUrl(path), body, &ok);
  return ok;
}

bool JellyfinClient::SendDelete(const std::string& path) {
  const std::string url = BuildUrl(path);
  mivu::vfs::CFile request;
  if (!request.CURLCreate(url)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - CURLCreate failed for: %s", "SendDelete", WebUtils::RedactUrl(url).c_str());
    return false;
  }
  // Replaces the verb of what would otherwise go out as a GET, since no body is added.
  request.CURLAddOption(CURLOptionType::Protocol, "customrequest", "DELETE");
  AddCommonOptions(request, BuildAuthHeader());
  // The result is kept in a variable so that Close runs after a failed open as well.
  const bool opened = request.CURLOpen(ADDON_READ_NO_CACHE);
  if (!opened)
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - DELETE failed for: %s", "SendDelete", WebUtils::RedactUrl(url).c_str());
  request.Close();
  return opened;
}

// Packs three bytes into a 24-bit group and cuts it into four 6-bit indexes. "Ma" has two bytes:
// the group is 0x4D6100, the indexes are 19, 22 and 4, and the result is "TWE=".
std::string JellyfinClient::Base64Encode(const std::string& data) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  encoded.reserve((data.size() + 2) / 3 * 4);
  for (size_t i = 0; i < data.size(); i += 3) {
    const size_t count = std::min<size_t>(3, data.size() - i);
    uint32_t group = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
    // overwrite the bits of the bytes before it.
    for (size_t j = 0; j < 3; ++j)
      group = (group << 8) | (j < count ? static_cast<unsigned char>(data[i + j]) : 0u);
    // A group of `count` bytes yields count + 1 characters; the remaining places are padding.
    for (size_t j = 0; j < 4; ++j) encoded += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=';
  }
  return encoded;
}

std::string JellyfinClient::GetBaseUrl() const { return m_settings->GetJellyfinBaseUrl(); }

std::string JellyfinClient::BuildImageUrl(const std::string& itemId, const std::string& imageTag) const {
  return BuildImageUrl(GetBaseUrl(), itemId, imageTag);
}

// Item "42" with tag "t" gives the base followed by "/Items/42/Images/Primary?tag=t". The parts
// are joined as given, without encoding.
std::string JellyfinClient::BuildImageUrl(std::string_view baseUrl, std::string_view itemId, std::string_view imageTag) {
  static constexpr std::string_view kItems = "/Items/";
  static constexpr std::string_view kPrimary = "/Images/Primary";
  static constexpr std::string_view kTag = "?tag=";
  std::string url;
  // Counts the tag part even when it is left out; at worst this reserves a few bytes too many, and
  // the appends below need no regrowth.
  url.reserve(baseUrl.size() + kItems.size() + itemId.size() + kPrimary.size() + kTag.size() + imageTag.size());
  url.append(baseUrl).append(kItems).append(itemId).append(kPrimary);
  if (!imageTag.empty()) url.append(kTag).append(imageTag);
  return url;
}

}  // namespace tunora::jellyfin
