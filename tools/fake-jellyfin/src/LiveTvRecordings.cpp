/*
 * Holds timers, series timers, recordings and per-user item data behind one mutex, and takes a
 * timer through its recording. StartRecording makes a recording in progress that carries the
 * timer's id; FinishRecordingLocked ends it and deletes that timer. RemoveTimer and
 * RemoveRecording respect this link by looking at both lists. Reads return copies, and NewId and
 * FinishRecordingLocked rely on the caller holding the mutex.
 */
#include "fakejellyfin/LiveTvRecordings.h"

#include <algorithm>
#include <cstdio>

namespace fakejellyfin {

namespace {

// One tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10000000;

template <class Entry>
std::optional<Entry> FindById(const std::vector<Entry>& entries, const std::string& id) {
  for (const Entry& entry : entries)
    if (entry.id == id) return entry;
  return std::nullopt;
}

template <class Entry>
bool EraseById(std::vector<Entry>& entries, const std::string& id) {
  return std::erase_if(entries, [&](const Entry& entry) { return entry.id == id; }) != 0;
}

}  // namespace

// An end before the start counts as zero length. Half an hour, 1800 seconds, gives 18000000000
// ticks.
int64_t RunTimeTicks(std::time_t start, std::time_t end) {
  return std::max<int64_t>(0, static_cast<int64_t>(end - start)) * kTicksPerSecond;
}

// Ids shaped like the server's item ids; a counter keeps them apart.
std::string LiveTvRecordings::NewId() {
  // Twelve prefix characters, 20 hex digits and the terminator fill the 33 bytes. The prefix
  // differs from LiveTvGuide's, so equal counters still give different ids.
  char id[33];
  std::snprintf(id, sizeof(id), "5e7a1c0d9b2f%020llx", ++m_idCounter);
  return id;
}

std::string LiveTvRecordings::AddTimer(LiveTvTimer timer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (timer.id.empty()) timer.id = NewId();
  m_timers.push_back(timer);
  return timer.id;
}

std::string LiveTvRecordings::AddSeriesTimer(LiveTvSeriesTimer timer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (timer.id.empty()) timer.id = NewId();
  m_seriesTimers.push_back(timer);
  return timer.id;
}

std::string LiveTvRecordings::AddRecording(LiveTvRecording recording) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (recording.id.empty()) recording.id = NewId();
  m_recordings.push_back(recording);
  return recording.id;
}

std::vector<LiveTvTimer> LiveTvRecordings::Timers() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_timers;
}

std::vector<LiveTvSeriesTimer> LiveTvRecordings::SeriesTimers() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_seriesTimers;
}

std::vector<LiveTvRecording> LiveTvRecordings::Recordings() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_recordings;
}

std::optional<LiveTvTimer> LiveTvRecordings::FindTimer(const std::string& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return FindById(m_timers, id);
}

std::optional<LiveTvRecording> LiveTvRecordings::FindRecording(const std::string& id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return FindById(m_recordings, id);
}

std::optional<LiveTvTimer> LiveTvRecordings::FindTimerOfProgram(const std::string& programId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A cancelled timer no longer counts as scheduling its programme. An empty programme id matches
  // nothing; otherwise it would find a timer that has no programme.
  for (const LiveTvTimer& timer : m_timers)
    if (!programId.empty() && timer.programId == programId && timer.status != "Cancelled") return timer;
  return std::nullopt;
}

bool LiveTvRecordings::RemoveTimer(const std::string& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A running recording is handled first: removing its timer stops it, which keeps the recording
  // as finished and deletes the timer, even one that belongs to a series.
  for (const LiveTvRecording& recording : m_recordings) {
    if (recording.inProgress && recording.timerId == id) return FinishRecordingLocked(recording.id);
  }
  for (LiveTvTimer& timer : m_timers) {
    // A timer with a series id stays listed as cancelled, and FindTimerOfProgram then skips it. A
    // timer without one falls through to the erase below.
    if (timer.id != id || timer.seriesTimerId.empty()) continue;
    timer.status = "Cancelled";
    return true;
  }
  return EraseById(m_timers, id);
}

bool LiveTvRecordings::RemoveSeriesTimer(const std::string& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!EraseById(m_seriesTimers, id)) return false;
  // The timers of the series go with it, cancelled ones included; recordings are left alone.
  std::erase_if(m_timers, [&](const LiveTvTimer& timer) { return timer.seriesTimerId == id; });
  return true;
}

bool LiveTvRecordings::RemoveRecording(const std::string& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const std::optional<LiveTvRecording> recording = FindById(m_recordings, id);
  if (!recording) return false;
  // A recording in progress still has its timer, which must go too. FinishRecordingLocked has
  // already deleted the timer of a recording it ended.
  if (recording->inProgress) EraseById(m_timers, recording->timerId);
  return EraseById(m_recordings, id);
}

std::string LiveTvRecordings::StartRecording(const std::string& timerId, size_t streamBytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (LiveTvTimer& timer : m_timers) {
    if (timer.id != timerId) continue;
    // The timer stays listed while the recording runs, until FinishRecordingLocked deletes it.
    timer.status = "InProgress";
    LiveTvRecording recording;
    recording.id = NewId();
    recording.name = timer.name;
    recording.episodeTitle = timer.episodeTitle;
    recording.channelId = timer.channelId;
    recording.timerId = timer.id;
    recording.start = timer.start;
    recording.end = timer.end;
    recording.dateCreated = timer.start;
    recording.overview = timer.overview;
    recording.inProgress = true;
    recording.streamBytes = streamBytes;
    m_recordings.push_back(recording);
    return recording.id;
  }
  // An empty id tells the caller that there is no such timer.
  return {};
}

bool LiveTvRecordings::FinishRecording(const std::string& recordingId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return FinishRecordingLocked(recordingId);
}

// RemoveTimer passes a reference to an id inside m_recordings, so this must not add, move or erase
// entries of that list.
bool LiveTvRecordings::FinishRecordingLocked(const std::string& recordingId) {
  for (LiveTvRecording& recording : m_recordings) {
    // A recording that has already ended is passed over, so finishing it a second time returns
    // false.
    if (recording.id != recordingId || !recording.inProgress) continue;
    recording.inProgress = false;
    recording.runTimeTicks = RunTimeTicks(recording.start, recording.end);
    // The erase must come before the clear, because it finds the timer by the id that the next
    // line empties.
    EraseById(m_timers, recording.timerId);
    recording.timerId.clear();
    return true;
  }
  return false;
}

UserItemData LiveTvRecordings::UserData(const std::string& userId, const std::string& itemId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_userData.find({userId, itemId});
  // An unknown pair of user and item gives default data, and the lookup adds no entry for it.
  return found != m_userData.end() ? found->second : UserItemData{};
}

void LiveTvRecordings::SetUserData(const std::string& userId, const std::string& itemId, const UserItemData& data) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_userData[{userId, itemId}] = data;
}

}  // namespace fakejellyfin
