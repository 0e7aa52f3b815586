/*
 * Loads the reference playlist and answers lookups by channel name. Parse empties the tables,
 * reads the whole text into memory through the host's file layer or a local stream, and hands it
 * with the fallback settings to ParseText, which fills the tables. An empty location or a refused
 * playlist therefore leaves the parser empty, not with its former entries. Log lines show the
 * location only after RedactUrl has processed it.
 */
#include "tunora/M3UParser.h"

#include <mivu/Filesystem.h>

#include <fstream>
#include <utility>

#include "tunora/InstanceSettings.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

// The size check follows each append, so the text can exceed the cap by at most one such piece
// before it is refused.
constexpr size_t kReadPieceBytes = 4096;

void LogOpenFailure(const std::string& location) {
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to open reference playlist: %s", "Parse",
              WebUtils::RedactUrl(location).c_str());
}

void LogTooLarge(const std::string& location, size_t maxBytes) {
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - Reference playlist is larger than %zu bytes, not read: %s", "Parse",
              maxBytes, WebUtils::RedactUrl(location).c_str());
}

}  // namespace

M3UParser::M3UParser(std::shared_ptr<InstanceSettings> settings, size_t maxPlaylistBytes)
    : m_settings(std::move(settings)), m_maxPlaylistBytes(maxPlaylistBytes) {}

bool M3UParser::Parse() {
  m_entries.clear();
  m_uniqueGroupNames.clear();
  const std::string location = m_settings->GetReferencePlaylistLocation();
  if (location.empty()) return false;
  std::string text;
  if (!ReadPlaylist(location, text)) return false;
  const Defaults defaults{m_settings->GetCatchupDays(), m_settings->GetAllChannelsCatchupMode()};
  return ParseText(text, defaults);
}

// Reads at most the size cap; one byte more means the playlist is too
// large (or endless) and nothing is kept.
bool M3UParser::ReadPlaylist(const std::string& location, std::string& text) const {
  char piece[kReadPieceBytes];
  if (location.find("://") != std::string::npos) {
    mivu::vfs::CFile file;
    if (!file.OpenFile(location, 0)) {
      LogOpenFailure(location);
      return false;
    }
    int64_t count;
    while ((count = file.Read(piece, sizeof(piece))) > 0) {
      text.append(piece, static_cast<size_t>(count));
      if (text.size() > m_maxPlaylistBytes) {
        LogTooLarge(location, m_maxPlaylistBytes);
        text.clear();
        return false;
      }
    }
    return true;
  }

  std::ifstream file(location, std::ios::binary);
  if (!file) {
    LogOpenFailure(location);
    return false;
  }
  // The last, shorter piece makes read fail although it delivered bytes; without the gcount test
  // the end of the playlist would be lost.
  while (file.read(piece, sizeof(piece)) || file.gcount() > 0) {
    text.append(piece, static_cast<size_t>(file.gcount()));
    if (text.size() > m_maxPlaylistBytes) {
      LogTooLarge(location, m_maxPlaylistBytes);
      text.clear();
      return false;
    }
  }
  return true;
}

// Lowers the name just as AsciiLower does for the stored keys. The two must stay alike, or lookups
// miss: "News ONE" finds the entry stored under "news one".
const M3UChannelInfo* M3UParser::GetChannelInfo(const std::string& name) const {
  std::string key = name;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const auto found = m_entries.find(key);
  return found == m_entries.end() ? nullptr : &found->second;
}

}  // namespace tunora
