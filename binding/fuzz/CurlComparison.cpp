/*
 * Reads a location and the text shown for it with the same libcurl settings and reports the first
 * difference. CurlDisagreement drops input it cannot compare, has ReadWithCurl split both texts
 * into a CurlReading, then checks user part, password, host and port. An empty result means
 * agreement or nothing to compare.
 */
#include "CurlComparison.h"

#include <curl/curl.h>

#include <optional>

#include "mivu/tools/ControlEscapes.h"
#include "mivu/tools/ShownLocation.h"

namespace mivu::test_locations {

namespace {

constexpr std::string_view kRedacted = "REDACTED";

// A part libcurl does not find stays nullopt; `read` stays false when the URL is refused or no
// handle could be made.
struct CurlReading {
  bool read = false;
  std::optional<std::string> user;
  std::optional<std::string> password;
  std::optional<std::string> host;
  std::optional<std::string> port;
};

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return std::nullopt;
  // libcurl allocates the text, so it is copied before curl_free gives it back.
  std::string value(text);
  curl_free(text);
  return value;
}

// `text` up to its first '|', as libcurl reads it for a connection.
CurlReading ReadWithCurl(std::string_view text) {
  const std::string location(text.substr(0, text.find('|')));
  CurlReading reading;
  CURLU* url = curl_url();
  if (url == nullptr) return reading;
  if (curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) ==
      CURLUE_OK) {
    reading.read = true;
    reading.user = Part(url, CURLUPART_USER);
    reading.password = Part(url, CURLUPART_PASSWORD);
    reading.host = Part(url, CURLUPART_HOST);
    reading.port = Part(url, CURLUPART_PORT);
  }
  curl_url_cleanup(url);
  return reading;
}

// "REDACTED" behind a start of `location`, as a location that cannot be
// read shows.
bool RedactedFromSomePoint(std::string_view shown, std::string_view location) {
  return shown.ends_with(kRedacted) && location.starts_with(shown.substr(0, shown.size() - kRedacted.size()));
}

}  // namespace

std::string CurlDisagreement(std::string_view location) {
  if (location.find('\0') != std::string_view::npos || tools::EscapeControlCharacters(location) != location) return {};
  const CurlReading original = ReadWithCurl(location);
  if (!original.read) return {};
  const std::string shown = tools::ShownLocation(location);
  // Checked before the second reading, since a text cut short by REDACTED may no longer name the
  // same host.
  if (RedactedFromSomePoint(shown, location)) return {};
  const CurlReading view = ReadWithCurl(shown);
  if (!view.read) return "libcurl reads the location but not the text shown, " + shown;
  if (view.user || view.password) return "the text shown, " + shown + ", holds a user part";
  // Two absent ports are equal, but an absent one differs from a written "80".
  if (view.host != original.host || view.port != original.port)
    return "the text shown, " + shown + ", names another host than " + original.host.value_or("none");
  return {};
}

}  // namespace mivu::test_locations
