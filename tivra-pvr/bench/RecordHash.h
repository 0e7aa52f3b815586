#pragma once

#include <mivu/c-api/pvr.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tunora {
class ChannelGroups;
class Channels;
}  // namespace tunora

namespace tunora::bench {

// A 64-bit FNV-1a hash over the records a load produced, in their order,
// so that a faster loader can be checked to load the very same channels,
// groups and guide entries. The server's base URL (its port changes from
// run to run) counts as one fixed mark wherever a text starts with it, and
// a channel's unique id (a hash over its stream URL) as its position.
class RecordHash {
 public:
  explicit RecordHash(std::string baseUrl) : m_baseUrl(std::move(baseUrl)) {}

  // The channel table and then the group table.
  void AddTables(const Channels& channels, const ChannelGroups& groups);
  // One guide entry as the host received it.
  void AddGuideEntry(const EPG_TAG& tag);
  void AddNumber(int64_t number);
  void AddText(std::string_view text);
  // Null counts apart from an empty text.
  void AddText(const char* text);
  uint64_t Value() const { return m_value; }

 private:
  void AddBytes(const void* bytes, size_t size);

  std::string m_baseUrl;
  // The position of each channel of the tables, by its unique id.
  std::map<int64_t, int64_t> m_channelPositions;
  uint64_t m_value = 14695981039346656037ull;
};

}  // namespace tunora::bench
