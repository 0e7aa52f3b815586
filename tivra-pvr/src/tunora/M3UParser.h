#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tunora/M3UChannelInfo.h"

namespace tunora {

class InstanceSettings;

// Reads the reference playlist named by the settings into entries keyed by
// the ASCII-lower-cased channel name (the last entry of a name wins) and
// the list of group names met. Used by one thread at a time.
class M3UParser {
 public:
  // The largest playlist read; a larger (or endless) one is refused.
  static constexpr size_t kMaxPlaylistBytes = 64 * 1024 * 1024;

  // The settings the entries fall back to, read once per parse.
  struct Defaults {
    int catchupDays = 0;
    int allChannelsCatchupMode = 0;
  };

  // `maxPlaylistBytes` lowers the size cap (for tests of the refusal).
  explicit M3UParser(std::shared_ptr<InstanceSettings> settings, size_t maxPlaylistBytes = kMaxPlaylistBytes);
  M3UParser(const M3UParser&) = delete;
  M3UParser& operator=(const M3UParser&) = delete;

  // Reads the playlist (a local path, or through the host when the location
  // contains "://") and rebuilds the tables; true when an entry was stored.
  bool Parse();
  // Rebuilds the tables from playlist text; true when an entry was stored.
  bool ParseText(const std::string& text, const Defaults& defaults);

  // The entry of `name` in any ASCII letter case, or null. Valid until the
  // next parse or the parser's end.
  const M3UChannelInfo* GetChannelInfo(const std::string& name) const;
  const std::vector<std::string>& GetUniqueGroupNames() const { return m_uniqueGroupNames; }
  size_t GetEntryCount() const { return m_entries.size(); }

 private:
  class Run;

  bool ReadPlaylist(const std::string& location, std::string& text) const;

  std::map<std::string, M3UChannelInfo> m_entries;
  std::vector<std::string> m_uniqueGroupNames;
  std::shared_ptr<InstanceSettings> m_settings;
  size_t m_maxPlaylistBytes;
};

}  // namespace tunora
