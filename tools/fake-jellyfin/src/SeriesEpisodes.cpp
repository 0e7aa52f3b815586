/*
 * Turns one series timer into single timers. The guide's programmes on the chosen channels are
 * walked once; each is tested for name, end, week day and an existing timer, and those that pass
 * are added to the recordings. The series itself is not stored here, so the caller has to add it
 * first and pass it with its id.
 */
#include "SeriesEpisodes.h"

#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace fakejellyfin {

namespace {

// The week day is that of the UTC start: a programme at 23:30 UTC on a Sunday counts as Sunday,
// even where the local date is already Monday.
bool RecordsOn(const LiveTvSeriesTimer& series, std::time_t start) {
  if (series.days.empty()) return true;
  std::tm utc{};
  gmtime_r(&start, &utc);
  for (const std::string& day : series.days)
    if (day == kDayNames[utc.tm_wday]) return true;
  return false;
}

}  // namespace

void ScheduleSeriesEpisodes(ServerState& state, const LiveTvSeriesTimer& series) {
  const std::time_t now = state.Now();
  std::vector<std::string> channelIds;
  for (const LiveTvChannel& channel : state.Guide().Channels())
    if (series.recordAnyChannel || channel.id == series.channelId) channelIds.push_back(channel.id);
  LiveTvRecordings& recordings = state.Recordings();
  // The start times are left unbounded because only the end decides below: a programme that is
  // already running still gets a timer.
  for (const LiveTvProgram& episode : state.Guide().ProgramsStartingBetween(
           channelIds, std::numeric_limits<std::time_t>::min(), std::numeric_limits<std::time_t>::max())) {
    if (episode.name != series.name || episode.end <= now || !RecordsOn(series, episode.start) ||
        recordings.FindTimerOfProgram(episode.id))
      continue;
    LiveTvTimer timer;
    timer.channelId = episode.channelId;
    timer.programId = episode.id;
    timer.seriesTimerId = series.id;
    timer.name = episode.name;
    timer.episodeTitle = episode.episodeTitle;
    timer.overview = episode.overview;
    timer.start = episode.start;
    timer.end = episode.end;
    timer.prePaddingSeconds = series.prePaddingSeconds;
    timer.postPaddingSeconds = series.postPaddingSeconds;
    recordings.AddTimer(timer);
  }
}

}  // namespace fakejellyfin
