#pragma once

#include <string>

#include "tunora/StreamType.h"

namespace tunora::utilities {

// Recognises stream kinds and appends request headers to stream URLs in the
// host's header-suffix syntax: URL, "|", then name=value pairs joined by "&".
// Stateless; safe from any thread.
class StreamUtils {
 public:
  StreamUtils() = delete;

  // Every test is case-sensitive; the first rule that applies decides.
  static StreamType GetStreamType(const std::string& url, const std::string& mimeType, bool isCatchupTsStream);
  // The manifest type the adaptive player expects, empty for plain kinds.
  static std::string GetManifestType(const StreamType& streamType);
  // The MIME type of the kind, empty when it has none.
  static std::string GetMimeType(const StreamType& streamType);

  // AddHeader without encoding the value.
  static std::string AddHeaderToStreamUrl(const std::string& url, const std::string& headerName,
                                          const std::string& headerValue);
  // Appends headerName=value unless the suffix already names the header.
  static std::string AddHeader(const std::string& url, const std::string& headerName, const std::string& headerValue,
                               bool encodeValue);
};

}  // namespace tunora::utilities
