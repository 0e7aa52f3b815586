// JellyfinChannelLoader: turning the server's stream URLs into URLs the
// player can open from here.
#include <algorithm>
#include <string_view>
#include <vector>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/PlaybackPolicy.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::WebUtils;

// In bits per second; a tenth of the limit reaches this cap once the limit is 3,840,000.
constexpr int32_t kMaxAudioShare = 384000;
constexpr std::string_view kLiveStreamFilesPath = "/LiveTv/LiveStreamFiles/";

// Cuts at each '&' and keeps the order, so "a=1&b=2" gives "a=1" and "b=2". The text after the
// last '&' ends the list, and an empty query still gives one empty entry.
std::vector<std::string> SplitParameters(const std::string& query) {
  std::vector<std::string> parameters;
  size_t start = 0;
  for (;;) {
    const size_t end = query.find('&', start);
    parameters.push_back(query.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parameters;
    start = end + 1;
  }
}

void AppendParameter(std::string& query, const std::string& parameter) {
  if (!query.empty()) query += '&';
  query += parameter;
}

// Replaces the first `from` in `path` by "live"; false when there is none.
bool ReplaceFirst(std::string& path, std::string_view from) {
  const size_t found = path.find(from);
  if (found == std::string::npos) return false;
  path.replace(found, from.size(), "live");
  return true;
}

}  // namespace

// Joins the base URL and the server's path, rewriting the query on the way: parameters that clash
// with the chosen delivery are dropped, then replacements are appended at the end. A URL without a
// query is joined unchanged, so neither limits nor forcing reach it.
std::string JellyfinChannelLoader::PostProcessTranscodingUrl(const std::string& baseUrl,
                                                             const std::string& transcodingUrl, bool vantorPlayer,
                                                             bool forceTranscode, bool forceRemux) const {
  const size_t question = transcodingUrl.find('?');
  if (question == std::string::npos) return baseUrl + transcodingUrl;
  std::string path = transcodingUrl.substr(0, question);

  // A loader limit of 1 or more wins; 0 and below fall back to the table entry chosen in the
  // settings.
  const int32_t limit = m_maxStreamingBitrate >= 1 ? m_maxStreamingBitrate
                                                   : TableBitrateLimit(m_settings->GetMaxStreamingBitrate());
  const bool unlimited = IsUnlimitedBitrate(limit);
  const bool remuxOnly = forceRemux && !forceTranscode;
  // A pure remux does not re-encode to a target bitrate, and an unlimited one has no budget to
  // divide; in both cases the server's own bitrate parameters stay.
  const bool splitBitrate = !remuxOnly && !unlimited;

  std::string query;
  for (const std::string& parameter : SplitParameters(transcodingUrl.substr(question + 1))) {
    // Dropped in every mode; it comes back below, as false, only when transcoding is forced.
    if (parameter.starts_with("allowVideoStreamCopy=")) continue;
    if (forceTranscode && parameter.starts_with("allowAudioStreamCopy=")) continue;
    if (splitBitrate && (parameter.starts_with("AudioBitrate=") || parameter.starts_with("VideoBitrate="))) continue;
    AppendParameter(query, parameter);
  }
  if (splitBitrate) {
    // Audio and video together add up to the limit: 2,000,000 gives 200,000 audio and 1,800,000
    // video, while 8,000,000 caps audio at 384,000 and leaves 7,616,000.
    const int32_t audio = std::min(limit / 10, kMaxAudioShare);
    AppendParameter(query, "VideoBitrate=" + std::to_string(limit - audio));
    AppendParameter(query, "AudioBitrate=" + std::to_string(audio));
  }
  if (forceTranscode) {
    AppendParameter(query, "allowVideoStreamCopy=false");
    AppendParameter(query, "allowAudioStreamCopy=false");
  }
  // The player reads the server's live playlist, except the one that wants
  // the master playlist itself.
  if (!vantorPlayer && !ReplaceFirst(path, "stream")) ReplaceFirst(path, "master");
  return baseUrl + path + "?" + query;
}

// Swaps only the host name, so scheme, port, path and query stay as the server sent them. Without
// a configured host, or for a URL that cannot be split, nothing changes.
void JellyfinChannelLoader::RewriteLocalhost(std::string& url) const {
  const std::string host = m_settings->GetJellyfinHost();
  WebUtils::UrlAuthority authority;
  if (host.empty() || !WebUtils::SplitAuthority(url, authority)) return;
  const size_t hostLength = authority.hostEnd - authority.hostStart;
  if (WebUtils::IsLoopbackHost(url.substr(authority.hostStart, hostLength)))
    url.replace(authority.hostStart, hostLength, host);
}

// Unlike RewriteLocalhost, this replaces everything before the path, port included, with the base
// URL.
void JellyfinChannelLoader::RebaseLoopbackStreamFile(std::string& url, const std::string& baseUrl) {
  WebUtils::UrlAuthority authority;
  if (baseUrl.empty() || !WebUtils::SplitAuthority(url, authority)) return;
  if (!WebUtils::IsLoopbackHost(url.substr(authority.hostStart, authority.hostEnd - authority.hostStart))) return;
  const std::string rest = url.substr(authority.authorityEnd);
  if (rest.starts_with(kLiveStreamFilesPath)) url = baseUrl + rest;
}

}  // namespace tunora::jellyfin
