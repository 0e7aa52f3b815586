#pragma once

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fakejellyfin {

struct LiveTvChannel {
  std::string id;             // 32 lower-case hex digits; made up when added empty
  std::string name;
  std::string channelNumber;  // text, as the server keeps it ("5.1"); empty: none
  std::string imageTag;       // the primary image's tag; empty: no image
};

struct LiveTvProgram {
  std::string id;  // made up when added empty
  std::string channelId;
  std::string name;
  std::time_t start = 0;  // UTC seconds
  std::time_t end = 0;
  std::string episodeTitle;
  std::string overview;
  std::vector<std::string> genres;
  std::optional<int> productionYear;
  std::optional<int> indexNumber;
  std::optional<int> parentIndexNumber;
  bool isPremiere = false;
  std::string imageTag;
  bool isRepeat = false;
};

// The server's live-TV channels and their programmes. Thread-safe; every
// accessor returns copies.
class LiveTvGuide {
 public:
  // Returns the channel's id.
  std::string AddChannel(LiveTvChannel channel);
  // Returns the programme's id.
  std::string AddProgram(LiveTvProgram program);

  // In the order added.
  std::vector<LiveTvChannel> Channels() const;
  std::optional<LiveTvChannel> FindChannel(const std::string& id) const;
  std::optional<LiveTvProgram> FindProgram(const std::string& id) const;
  // The programmes of those channels that start from `minStart` to
  // `maxStart`, both included, sorted by start (then as added).
  std::vector<LiveTvProgram> ProgramsStartingBetween(const std::vector<std::string>& channelIds, std::time_t minStart,
                                                     std::time_t maxStart) const;
  // The programme of the channel that has started and not ended at `when`
  // (the first added, when several overlap).
  std::optional<LiveTvProgram> ProgramAiringAt(const std::string& channelId, std::time_t when) const;

 private:
  std::string NewId();

  mutable std::mutex m_mutex;
  std::vector<LiveTvChannel> m_channels;
  std::map<std::string, std::vector<LiveTvProgram>> m_programsByChannel;
  unsigned long long m_idCounter = 0;
};

}  // namespace fakejellyfin
