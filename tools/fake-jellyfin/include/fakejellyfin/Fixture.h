#pragma once

#include <string>
#include <vector>

#include "fakejellyfin/Fault.h"
#include "fakejellyfin/ServerState.h"

namespace fakejellyfin {

// Fills a server's state from a JSON fixture:
//   {"ServerName": "...",
//    "Users": [{"Name": "...", "Password": "...", "IsAdministrator": false}],
//    "QuickConnect": {"Enabled": true, "ApproveAfterPolls": 3, "ApproveAs": "user name"},
//    "Libraries": [{"Name": "Recordings", "Folders": [{"Path": "...", "FreeSpace": 1, "UsedSpace": 2}]}],
//    "LiveTv": {"Channels": [{"Id": "...", "Name": "...", "ChannelNumber": "5.1", "PrimaryImageTag": "...",
//      "Programs": [{"Id": "...", "Name": "...", "StartDate": "2024-01-02T03:00:00Z", "EndDate": "...",
//        "EpisodeTitle": "...", "Overview": "...", "Genres": ["..."], "ProductionYear": 2024,
//        "IndexNumber": 1, "ParentIndexNumber": 1, "IsPremiere": true, "IsRepeat": true, "PrimaryImageTag": "..."}]}]},
//    "Playback": [{"ItemId": "...", "MediaSourceId": "...", "Path": "...", "TranscodingUrl": "/...",
//      "LiveStreamId": "...", "PlaySessionId": "...", "Bitrate": 8000000, "SupportsDirectPlay": false,
//      "NoMediaSources": false, "ErrorCode": "NotAllowed"}],
//    "Recordings": {
//      "Timers": [{"Id": "...", "ProgramId": "...", "ChannelId": "...", "Name": "...", "StartDate": "...",
//        "EndDate": "...", "PrePaddingSeconds": 60, "PostPaddingSeconds": 120}],
//      "SeriesTimers": [{the timer members, "RecordAnyChannel": false, "RecordNewOnly": true, "Days": ["Monday"]}],
//      "Items": [{"Id": "...", "Name": "...", "ChannelId": "...", "StartDate": "...", "EndDate": "...",
//        "InProgress": false, "TimerId": "...", "DateCreated": "...", "EpisodeTitle": "...", "Overview": "...",
//        "SeriesName": "...", "Genres": ["..."], "ProductionYear": 2024, "IndexNumber": 1, "ParentIndexNumber": 1,
//        "PrimaryImageTag": "...", "StreamBytes": 4096,
//        "Segments": [{"Type": "Commercial", "StartTicks": 0, "EndTicks": 300000000}]}]},
//    "Faults": {"/System/Ping": "status:503,times=2", "*": "slow:1500"},
//    "DatesFrom": "2024-01-02"}
// A channel may also give "Daily": {"From": "2024-01-01", "Days": 8, "Programs": [{"Time": "06:00",
// "Minutes": 60, and programme members}]}: programmes repeated each day. "DatesFrom" moves every date
// of the fixture by whole days so that this day is the server's today (FixtureDates.h).
// Every member is optional; numbers may be written as strings; ids left out
// are made up. A timer or recording that names a programme takes the
// channel, name and times it leaves out from that programme; a series timer
// schedules its episodes that have not ended, as one the server makes does
// (the server's clock: ServerState::Now, so set it first). False with a
// reason in `error` for text that is not JSON (where the syntax error is),
// a top level that is not an object, a member of the wrong type, a negative
// count or size, a user or channel without a name, an approver who is not a
// user, a programme, timer or recording without readable dates, a playback
// scenario without an item or a fault that does not read (FaultSpec.h); the
// state may then be partly filled. The faults, each for its path, go to
// `faults` when given.
struct FixtureFault {
  std::string path;
  Fault fault;
};
bool LoadFixture(const std::string& text, ServerState& state, std::string& error,
                 std::vector<FixtureFault>* faults = nullptr);
// The same from a file; a file that cannot be read says why.
bool LoadFixtureFile(const std::string& path, ServerState& state, std::string& error,
                     std::vector<FixtureFault>* faults = nullptr);

}  // namespace fakejellyfin
