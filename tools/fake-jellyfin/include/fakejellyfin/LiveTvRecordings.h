#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fakejellyfin {

// A one-shot timer. Status as the server reports it: "New" until its
// recording starts, then "InProgress"; "Cancelled" for a series' episode
// deleted on its own.
struct LiveTvTimer {
  std::string id;  // made up when added empty
  std::string channelId;
  std::string programId;      // empty for a timer made by channel and times
  std::string seriesTimerId;  // the series timer that made it, or empty
  std::string name;  // the programme's (a series' name for an episode)
  std::string overview;
  std::time_t start = 0;
  std::time_t end = 0;
  int prePaddingSeconds = 0;
  int postPaddingSeconds = 0;
  std::string status = "New";
  std::string episodeTitle{};  // the programme's, for its recording
};

struct LiveTvSeriesTimer {
  std::string id;  // made up when added empty
  std::string channelId;
  std::string programId;
  std::string name;
  std::time_t start = 0;
  std::time_t end = 0;
  bool recordAnyChannel = false;
  bool recordAnyTime = true;
  bool recordNewOnly = false;
  std::vector<std::string> days;  // "Monday" ... "Sunday"
  int prePaddingSeconds = 0;
  int postPaddingSeconds = 0;
};

// A marked stretch of a recording, in ticks of 100 ns.
struct MediaSegment {
  std::string type;  // "Commercial", "Intro", ...
  int64_t startTicks = 0;
  int64_t endTicks = 0;
};

// A recording: while it is written it is a live-TV recording that the
// server lists with its name, times, status and timer only (no channel);
// once finished it is a library item that names neither channel nor times.
struct LiveTvRecording {
  std::string id;  // made up when added empty
  std::string name;
  std::string channelId;
  std::string timerId;  // the timer recording it, while in progress
  std::time_t start = 0;
  std::time_t end = 0;  // scheduled end
  std::time_t dateCreated = 0;
  int64_t runTimeTicks = 0;
  std::string episodeTitle;
  std::string overview;
  std::string seriesName;
  std::vector<std::string> genres;
  std::optional<int> productionYear;
  std::optional<int> indexNumber;
  std::optional<int> parentIndexNumber;
  std::string imageTag;
  bool inProgress = false;
  // The size of the file served as its stream (bytes i mod 251).
  size_t streamBytes = 0;
  std::vector<MediaSegment> segments;
};

// The running time from `start` to `end` in the server's ticks (100 ns);
// 0 when `end` is not after `start`.
int64_t RunTimeTicks(std::time_t start, std::time_t end);

// One user's data of one item.
struct UserItemData {
  bool played = false;
  int playCount = 0;
  int64_t playbackPositionTicks = 0;
};

// The server's timers, series timers, recordings and users' item data.
// Thread-safe; every accessor returns copies.
class LiveTvRecordings {
 public:
  // Each returns the new entry's id.
  std::string AddTimer(LiveTvTimer timer);
  std::string AddSeriesTimer(LiveTvSeriesTimer timer);
  std::string AddRecording(LiveTvRecording recording);

  std::vector<LiveTvTimer> Timers() const;
  std::vector<LiveTvSeriesTimer> SeriesTimers() const;
  std::vector<LiveTvRecording> Recordings() const;
  std::optional<LiveTvTimer> FindTimer(const std::string& id) const;
  std::optional<LiveTvRecording> FindRecording(const std::string& id) const;
  // The timer of that programme that is not cancelled, if any.
  std::optional<LiveTvTimer> FindTimerOfProgram(const std::string& programId) const;

  // A deleted timer's running recording ends there and becomes a library
  // item. A series timer's episode stays listed, "Cancelled", so the series
  // does not schedule it again.
  bool RemoveTimer(const std::string& id);
  // Removes the series timer with every timer it made.
  bool RemoveSeriesTimer(const std::string& id);
  // A recording being written loses its timer as well.
  bool RemoveRecording(const std::string& id);

  // The timer's recording begins: the timer turns "InProgress" and a
  // recording in progress with its name, channel and times appears. Returns
  // the recording's id; empty for an unknown timer.
  std::string StartRecording(const std::string& timerId, size_t streamBytes);
  // The recording ends and becomes a library item: its timer is done and
  // leaves the list. False for an unknown recording or one not in progress.
  bool FinishRecording(const std::string& recordingId);

  UserItemData UserData(const std::string& userId, const std::string& itemId) const;
  void SetUserData(const std::string& userId, const std::string& itemId, const UserItemData& data);

 private:
  std::string NewId();
  // Needs the lock.
  bool FinishRecordingLocked(const std::string& recordingId);

  mutable std::mutex m_mutex;
  std::vector<LiveTvTimer> m_timers;
  std::vector<LiveTvSeriesTimer> m_seriesTimers;
  std::vector<LiveTvRecording> m_recordings;
  std::map<std::pair<std::string, std::string>, UserItemData> m_userData;  // by user id, item id
  unsigned long long m_idCounter = 0;
};

}  // namespace fakejellyfin
