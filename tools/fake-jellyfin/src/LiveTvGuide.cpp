/*
 * Keeps the channels and their programmes in memory behind one mutex. Programmes sit in lists by
 * channel id, in the order they were added, and the queries scan those lists. Reads hand out
 * copies, so a later add cannot invalidate what a caller holds. The mutex is not recursive, so
 * code under the lock must not call another locking method.
 */
#include "fakejellyfin/LiveTvGuide.h"

#include <algorithm>
#include <cstdio>

namespace fakejellyfin {

// Ids shaped like the server's item ids; a counter keeps them apart.
std::string LiveTvGuide::NewId() {
  // Twelve prefix characters and 20 hex digits make 32, plus the terminator. The callers hold
  // m_mutex, which guards the counter.
  char id[33];
  std::snprintf(id, sizeof(id), "0a1b2c3d4e5f%020llx", ++m_idCounter);
  return id;
}

std::string LiveTvGuide::AddChannel(LiveTvChannel channel) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (channel.id.empty()) channel.id = NewId();
  m_channels.push_back(channel);
  return channel.id;
}

std::string LiveTvGuide::AddProgram(LiveTvProgram program) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (program.id.empty()) program.id = NewId();
  // The first programme of a channel creates its list; whether the channel itself exists is not
  // checked.
  m_programsByChannel[program.channelId].push_back(program);
  return program.id;
}

std::vector<LiveTvChannel> LiveTvGuide::Channels() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_channels;
}

std::optional<LiveTvChannel> LiveTvGuide::FindChannel(const std::string& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const LiveTvChannel& channel : m_channels)
    if (channel.id == id) return channel;
  return std::nullopt;
}

std::optional<LiveTvProgram> LiveTvGuide::FindProgram(const std::string& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto& [channelId, programs] : m_programsByChannel)
    for (const LiveTvProgram& program : programs)
      if (program.id == id) return program;
  return std::nullopt;
}

std::vector<LiveTvProgram> LiveTvGuide::ProgramsStartingBetween(const std::vector<std::string>& channelIds,
                                                                std::time_t minStart, std::time_t maxStart) const {
  std::vector<LiveTvProgram> found;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An id listed twice contributes its programmes twice, and an empty list finds nothing.
    for (const std::string& channelId : channelIds) {
      const auto programs = m_programsByChannel.find(channelId);
      if (programs == m_programsByChannel.end()) continue;
      for (const LiveTvProgram& program : programs->second)
        if (program.start >= minStart && program.start <= maxStart) found.push_back(program);
    }
  }
  // Only the copies are sorted, so the lock is no longer needed. Programmes with equal starts keep
  // the order of channelIds.
  std::stable_sort(found.begin(), found.end(),
                   [](const LiveTvProgram& a, const LiveTvProgram& b) { return a.start < b.start; });
  return found;
}

std::optional<LiveTvProgram> LiveTvGuide::ProgramAiringAt(const std::string& channelId, std::time_t when) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto programs = m_programsByChannel.find(channelId);
  if (programs == m_programsByChannel.end()) return std::nullopt;
  // The end is exclusive: with 20:00-21:00 followed by 21:00-22:00, asking for 21:00 finds the
  // second. Where programmes overlap, the one added first wins.
  for (const LiveTvProgram& program : programs->second)
    if (program.start <= when && when < program.end) return program;
  return std::nullopt;
}

}  // namespace fakejellyfin
