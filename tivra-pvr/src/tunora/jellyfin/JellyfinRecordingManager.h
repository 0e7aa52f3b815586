#pragma once

#include <json/value.h>
#include <mivu/pvr/EDL.h>
#include <mivu/pvr/Recordings.h>
#include <mivu/pvr/ResultSets.h>
#include <mivu/pvr/Stream.h>
#include <mivu/pvr/Timers.h>
#include <mivu/vfs/File.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tunora/jellyfin/SharedClient.h"
#include "tunora/utilities/Clock.h"

namespace tunora {
class InstanceSettings;
namespace data {
class Channel;
}
}  // namespace tunora

namespace tunora::jellyfin {

class JellyfinChannelLoader;

// Mirrors the Jellyfin server's recording side for the host: the timer
// types offered, the server's timers and series timers, its recordings with
// their played state, resume positions and commercial breaks, and the
// reading of a recording as a byte stream.
//
// Safe from any thread. The data lock guards the timers, recordings and
// their bookkeeping; the shared client its own pointer; the stream
// lock the recorded stream. No request is made and no host notification is
// posted while the data lock is held; the data lock is taken before the
// channel loader's map lock, never after it.
class JellyfinRecordingManager {
 public:
  // A recording being written, as the last load saw it.
  struct InProgressInfo {
    std::string name;
    int64_t endTime = 0;  // scheduled end, seconds since the epoch
  };

  // Copies the channel with that unique id out of the PVR instance's table
  // into `channel`, holding the instance's lock for the look-up and copy;
  // false when there is none.
  using ChannelLookup = std::function<bool(int uniqueId, data::Channel& channel)>;

  // `clock` gives the wall time of user-stop marks, manual timers and the
  // end checks of recordings.
  JellyfinRecordingManager(std::shared_ptr<JellyfinClient> client, std::shared_ptr<JellyfinChannelLoader> channelLoader,
                           std::shared_ptr<InstanceSettings> settings,
                           std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());
  ~JellyfinRecordingManager();

  JellyfinRecordingManager(const JellyfinRecordingManager&) = delete;
  JellyfinRecordingManager& operator=(const JellyfinRecordingManager&) = delete;

  // The client of a new connection; the previous one lives on in the
  // operations still using it.
  void SetClient(std::shared_ptr<JellyfinClient> client);
  // Gives access to the PVR instance's channel table; set before Reload.
  void SetChannelLookup(ChannelLookup lookup);

  // --- timers (RecordingManagerTimers.cpp, RecordingManagerTimerChanges.cpp) ---

  // Appends the four timer types; always PVR_ERROR_NONE.
  PVR_ERROR GetTimerTypes(std::vector<mivu::addon::PVRTimerType>& types) const;
  int GetTimersAmount() const;
  // Hands every timer, then every series timer, to the host.
  PVR_ERROR GetTimers(mivu::addon::PVRTimersResultSet& results) const;
  // Creates a manual, guide-entry or series timer on the server; the
  // caller reloads afterwards.
  PVR_ERROR AddTimer(const mivu::addon::PVRTimer& timer);
  // Deletes the timer or series timer on the server and marks its title as
  // stopped by the user. `forceDelete` is not used.
  PVR_ERROR DeleteTimer(const mivu::addon::PVRTimer& timer, bool forceDelete);
  // The server has no timer edits: always PVR_ERROR_REFUSED.
  PVR_ERROR UpdateTimer(const mivu::addon::PVRTimer& timer);
  // Replace the lists by the server's; a failed load keeps them.
  PVR_ERROR LoadTimers();
  PVR_ERROR LoadSeriesTimers();
  // Silences the end report of a recording (by id or name) for 300 seconds.
  void MarkUserStopped(const std::string& key);

  // --- recordings (RecordingManagerRecordings.cpp, RecordingManagerReload.cpp) ---

  int GetRecordingsAmount() const;
  // Hands every recording to the host; always PVR_ERROR_NONE.
  PVR_ERROR GetRecordings(mivu::addon::PVRRecordingsResultSet& results) const;
  // Deletes the recording on the server (as a library item, else as a
  // live-TV recording) and reloads.
  PVR_ERROR DeleteRecording(const mivu::addon::PVRRecording& recording);
  // Reloads timers, series timers and recordings. Bit 0: timers or series
  // timers changed; bit 1: recordings changed; both on the first reload.
  int Reload();
  PVR_ERROR LoadRecordings();
  // Whether a recording has this guide entry id and channel.
  bool HasRecordingForEpg(unsigned epgEventId, int channelUid) const;
  // The id of the first such recording; empty when there is none.
  std::string GetRecordingIdForEpg(unsigned epgEventId, int channelUid) const;

  // --- playback (RecordingStreamProperties.cpp, RecordingManagerPlayback.cpp,
  // RecordedStream.cpp) ---

  // "streamurl" and "isrealtimestream", plus the HLS player properties for
  // a recording in progress when "inProgressInputStream" is 0.
  PVR_ERROR GetRecordingStreamProperties(const mivu::addon::PVRRecording& recording,
                                         std::vector<mivu::addon::PVRStreamProperty>& properties);
  // A count below 1 marks the recording unwatched, else watched.
  PVR_ERROR SetRecordingPlayCount(const mivu::addon::PVRRecording& recording, int count);
  // Seconds; a negative position is sent as 0.
  PVR_ERROR SetRecordingLastPlayedPosition(const mivu::addon::PVRRecording& recording, int lastPlayedPosition);
  // Not asked of the server: -1 and PVR_ERROR_UNSUPPORTED; the host uses the
  // position that came with the recording.
  PVR_ERROR GetRecordingLastPlayedPosition(const mivu::addon::PVRRecording& recording, int& lastPlayedPosition);
  // The commercial breaks of a finished recording, when media segments are
  // enabled and commercial skipping reads them.
  PVR_ERROR GetRecordingEdl(const mivu::addon::PVRRecording& recording, std::vector<mivu::addon::PVREDLEntry>& entries);

  // The recording's file read from the server, one at a time: opening
  // another closes the one before. Read, seek and length answer -1 while
  // none is open.
  bool OpenRecordedStream(const mivu::addon::PVRRecording& recording);
  void CloseRecordedStream();
  int ReadRecordedStream(unsigned char* buffer, unsigned int size);
  int64_t SeekRecordedStream(int64_t position, int whence);
  int64_t LengthRecordedStream();

  // --- values shared with the guide (JellyfinRecordingManager.cpp) ---

  // "%Y-%m-%dT%H:%M:%SZ" in UTC; empty for a time the calendar cannot hold.
  static std::string FormatIso8601(time_t t);
  // Year to second of a server date, read as UTC; 0 when unreadable.
  static time_t ParseIso8601(const std::string& text);
  // The host's 31-bit id of a server id (h = h * 33 + signed byte).
  static int GenerateUid(const std::string& text);
  // What a reload compares to tell the host of changes: every field the
  // host shows, hashed together.
  static uint64_t FingerprintTimer(const mivu::addon::PVRTimer& timer);
  static uint64_t FingerprintRecording(const mivu::addon::PVRRecording& recording);

 private:
  std::shared_ptr<JellyfinClient> Client() const;
  time_t Now() const { return m_clock->WallTime(); }

  PVR_ERROR LoadTimersInternal();
  PVR_ERROR LoadSeriesTimersInternal();
  PVR_ERROR AddTimerInternal(const mivu::addon::PVRTimer& timer);
  PVR_ERROR AddManualTimer(JellyfinClient& client, const mivu::addon::PVRTimer& timer);
  PVR_ERROR AddProgramTimer(JellyfinClient& client, const mivu::addon::PVRTimer& timer, bool series);
  // The server's programme id of a guide-entry or series timer; empty when
  // neither the guide map nor the server's guide knows it.
  std::string FindProgramId(JellyfinClient& client, const mivu::addon::PVRTimer& timer, bool series);

  PVR_ERROR LoadRecordingsInternal();
  PVR_ERROR GetRecordingEdlInternal(const mivu::addon::PVRRecording& recording,
                                    std::vector<mivu::addon::PVREDLEntry>& entries);
  // Needs the stream lock.
  void CloseRecordedStreamLocked();
  // One host recording from a server item; needs the data lock.
  mivu::addon::PVRRecording BuildRecording(const Json::Value& item, const JellyfinClient& client);
  struct EndedRecording {
    std::string id;
    InProgressInfo info;
  };
  // The recordings of `previous` no longer being written that the user did
  // not stop; drops user-stop marks older than 300 seconds. Needs the data lock.
  std::vector<EndedRecording> TakeEndedRecordings(const std::map<std::string, InProgressInfo>& previous);
  // Tells the user of recordings that stopped early or finished while being
  // watched. Without the data lock: it reads the session record and posts
  // notifications.
  void ReportEndedRecordings(const std::vector<EndedRecording>& ended);
  bool HasRecordingForEpgLocked(unsigned epgEventId, int channelUid) const;

  // Sums of the fingerprints with the counts combined in, for Reload's
  // change test; need the data lock.
  uint64_t FingerprintTimerLists() const;
  uint64_t FingerprintRecordingList() const;

  std::map<int, std::string> m_timerIds;
  std::map<int, std::string> m_seriesTimerIds;
  std::set<std::string> m_inProgressIds;
  std::map<std::string, InProgressInfo> m_inProgress;
  std::map<std::string, int64_t> m_userStopped;
  std::map<std::string, std::string> m_inProgressTimerPrograms;
  std::map<std::string, int> m_inProgressTimerChannels;
  std::vector<mivu::addon::PVRTimer> m_timers;
  std::vector<mivu::addon::PVRTimer> m_seriesTimers;
  std::vector<mivu::addon::PVRRecording> m_recordings;
  uint64_t m_timersFingerprint = 0;
  uint64_t m_recordingsFingerprint = 0;
  bool m_fingerprinted = false;
  ChannelLookup m_channelLookup;
  mutable std::mutex m_dataMutex;  // guards the members above

  SharedClient m_client;

  const std::shared_ptr<JellyfinChannelLoader> m_channelLoader;
  const std::shared_ptr<InstanceSettings> m_settings;
  const std::shared_ptr<utilities::Clock> m_clock;

  std::mutex m_streamMutex;  // guards the two members below
  mivu::vfs::CFile m_recordedStream;
  bool m_recordedStreamOpen = false;
};

}  // namespace tunora::jellyfin
