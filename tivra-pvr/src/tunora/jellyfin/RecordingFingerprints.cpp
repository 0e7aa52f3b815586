// Fingerprints of timers and recordings: a reload compares their sums with
// the previous ones to tell the host only what changed.
#include <string>

#include "tunora/jellyfin/JellyfinRecordingManager.h"

namespace tunora::jellyfin {

namespace {

// Mixes one value into a running hash. The seed is shifted and added in, so the result depends on
// the order of the values: swapping two different fields normally gives another fingerprint.
uint64_t Combine(uint64_t seed, uint64_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// 64-bit FNV-1a over the text's bytes.
uint64_t TextHash(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // flip the upper bits of the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Negative values wrap modulo 2^64, so -1 becomes the largest uint64_t. The explicit cast is
// needed because brace initialisation rejects a narrowing signed value.
uint64_t Signed(int64_t value) { return static_cast<uint64_t>(value); }

}  // namespace

// Only the fields listed here count: a change in any other timer field leaves the fingerprint as
// it was. A field newly shown to the host has to be added to this list for its changes to be
// noticed.
uint64_t JellyfinRecordingManager::FingerprintTimer(const mivu::addon::PVRTimer& timer) {
  uint64_t seed = 0;
  for (const uint64_t value :
       {uint64_t{timer.GetClientIndex()}, uint64_t{timer.GetParentClientIndex()}, uint64_t{timer.GetTimerType()},
        uint64_t{timer.GetState()}, TextHash(timer.GetTitle()), TextHash(timer.GetSummary()),
        Signed(timer.GetClientChannelUid()), Signed(timer.GetStartTime()), Signed(timer.GetEndTime()),
        uint64_t{timer.GetMarginStart()}, uint64_t{timer.GetMarginEnd()}, uint64_t{timer.GetEPGUid()},
        uint64_t{timer.GetWeekDays()}, uint64_t{timer.GetPreventDuplicateEpisodes()}})
    seed = Combine(seed, value);
  return seed;
}

uint64_t JellyfinRecordingManager::FingerprintRecording(const mivu::addon::PVRRecording& recording) {
  uint64_t seed = 0;
  for (const uint64_t value :
       {TextHash(recording.GetRecordingId()), TextHash(recording.GetTitle()), TextHash(recording.GetEpisodeName()),
        TextHash(recording.GetPlot()), TextHash(recording.GetChannelName()), TextHash(recording.GetIconPath()),
        TextHash(recording.GetSeriesName()), TextHash(recording.GetFirstAired()),
        TextHash(recording.GetGenreDescription()), uint64_t{recording.GetFlags()}, uint64_t{recording.GetEPGEventId()},
        Signed(recording.GetChannelUid()), Signed(recording.GetRecordingTime()), Signed(recording.GetDuration()),
        Signed(recording.GetSeriesNumber()), Signed(recording.GetEpisodeNumber()), Signed(recording.GetYear()),
        Signed(recording.GetPlayCount()), Signed(recording.GetLastPlayedPosition())})
    seed = Combine(seed, value);
  return seed;
}

// The fingerprints are added up, so the order in which the server lists the timers does not
// matter; overflow simply wraps. The two list sizes are mixed in last, one after the other, so
// that moving a timer between the lists changes the result.
uint64_t JellyfinRecordingManager::FingerprintTimerLists() const {
  uint64_t sum = 0;
  for (const auto& timer : m_timers) sum += FingerprintTimer(timer);
  for (const auto& timer : m_seriesTimers) sum += FingerprintTimer(timer);
  return Combine(Combine(sum, m_timers.size()), m_seriesTimers.size());
}

// Independent of order in the same way. It takes no lock itself, though m_recordings is otherwise
// read under m_dataMutex.
uint64_t JellyfinRecordingManager::FingerprintRecordingList() const {
  uint64_t sum = 0;
  for (const auto& recording : m_recordings) sum += FingerprintRecording(recording);
  return Combine(sum, m_recordings.size());
}

}  // namespace tunora::jellyfin
