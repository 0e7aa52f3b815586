#pragma once

#include <cstddef>
#include <string>

// Matchers for the URL shapes the catch-up rules recognise. Each scans its
// input a bounded number of times and never recurses, so stream URLs of any
// length are safe. The shapes, as regular expressions over the whole text
// ('.' is any character but CR and LF):
//   Flussonic stream:  (http[s]?://[^/]+)/(.*)/([^/]*)(mpegts|\.m3u8)(\?.+=.+)?
//   Flussonic generic: (http[s]?://[^/]+)/(.*)/([^\?]*)(\?.+=.+)?
//   Xtream codes:      (http[s]?://[^/]+)/(?:live/)?([^/]+)/([^/]+)/([^/\.]+)(\.m3u[8]?)?
// with the first match a backtracking matcher would find.
namespace tunora::data::catchup_patterns {

struct FlussonicStreamMatch {
  std::string host;
  std::string channelId;
  std::string listType;
  std::string streamType;  // "mpegts" or ".m3u8"
  std::string urlAppend;   // empty when absent
};

struct FlussonicGenericMatch {
  std::string host;
  std::string channelId;
  std::string streamName;
  std::string urlAppend;
};

struct XtreamCodesMatch {
  std::string host;
  std::string userName;
  std::string password;
  std::string channelId;
  std::string extension;  // "", ".m3u" or ".m3u8"
};

bool MatchFlussonicStream(const std::string& url, FlussonicStreamMatch& out);
bool MatchFlussonicGeneric(const std::string& url, FlussonicGenericMatch& out);
bool MatchXtreamCodes(const std::string& url, XtreamCodesMatch& out);

// The number of successive matches of "\{[^{]+\}" in `text`.
size_t CountPlaceholders(const std::string& text);

}  // namespace tunora::data::catchup_patterns
