#include "tunora/utilities/StreamUtils.h"

#include "tunora/utilities/WebUtils.h"

namespace tunora::utilities {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

StreamType StreamUtils::GetStreamType(const std::string& url, const std::string& mimeType, bool isCatchupTsStream) {
  if (url.starts_with("plugin://")) return StreamType::PLUGIN;
  if (Contains(url, ".m3u8")) return StreamType::HLS;
  if (mimeType == "application/x-mpegURL" || mimeType == "application/vnd.apple.mpegurl") return StreamType::HLS;
  if (Contains(url, ".mpd")) return StreamType::DASH;
  if (mimeType == "application/xml+dash") return StreamType::DASH;
  if (Contains(url, ".ism") && !Contains(url, ".ismv") && !Contains(url, ".isma")) return StreamType::SMOOTH_STREAMING;
  if (mimeType == "video/mp2t" || isCatchupTsStream) return StreamType::TS;
  return mimeType.empty() ? StreamType::UNRECOGNISED : StreamType::OTHER_MIME;
}

std::string StreamUtils::GetManifestType(const StreamType& streamType) {
  switch (streamType) {
    case StreamType::HLS:
      return "hls";
    case StreamType::DASH:
      return "mpd";
    case StreamType::SMOOTH_STREAMING:
      return "ism";
    default:
      return {};
  }
}

std::string StreamUtils::GetMimeType(const StreamType& streamType) {
  switch (streamType) {
    case StreamType::HLS:
      return "application/x-mpegURL";
    case StreamType::DASH:
      return "application/xml+dash";
    case StreamType::SMOOTH_STREAMING:
      return "application/vnd.ms-sstr+xml";
    case StreamType::TS:
      return "video/mp2t";
    default:
      return {};
  }
}

std::string StreamUtils::AddHeaderToStreamUrl(const std::string& url, const std::string& headerName,
                                              const std::string& headerValue) {
  return AddHeader(url, headerName, headerValue, false);
}

std::string StreamUtils::AddHeader(const std::string& url, const std::string& headerName,
                                   const std::string& headerValue, bool encodeValue) {
  std::string result = url;
  const size_t bar = url.find('|');
  if (bar != std::string::npos) {
    if (url.find(headerName + "=", bar + 1) != std::string::npos) return url;
    result += "&";
  } else {
    result += "|";
  }
  result += headerName;
  result += "=";
  result += encodeValue ? WebUtils::UrlEncode(headerValue) : headerValue;
  return result;
}

}  // namespace tunora::utilities
