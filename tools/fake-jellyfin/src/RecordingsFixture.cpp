/*
 * Loads timers, series timers and recordings from a JSON section into the server state, in that
 * order, and stops at the first entry whose start or end cannot be determined. ReadSchedule
 * supplies the fields that all three loaders share and fills gaps from the guide programme an
 * entry names, which is why the guide has to be filled beforehand. Entries added before a failing
 * one stay in the state, so a false result leaves it partly loaded.
 */
#include "RecordingsFixture.h"

#include <algorithm>

#include "JsonFields.h"
#include "SeriesEpisodes.h"
#include "ServerDates.h"

namespace fakejellyfin {

namespace {

// The largest recording file a fixture may ask the server to serve.
constexpr int64_t kMaxStreamBytes = 64 * 1024 * 1024;

// Padding in seconds, held between 0 and one day: a missing value gives 0, -5 gives 0 and 90000
// gives 86400. The clamp runs on 64 bits, so the narrowing to int loses nothing.
int Padding(const Json::Value& object, const char* name) {
  return static_cast<int>(std::clamp<int64_t>(IntegerMember(object, name).value_or(0), 0, 86400));
}

// The entry's channel, name and times, else those of the programme it names.
bool ReadSchedule(const Json::Value& entry, const ServerState& state, std::string& programId, std::string& channelId,
                  std::string& name, std::time_t& start, std::time_t& end, std::string& error) {
  // The outputs are filled as they are read, so programId, channelId and name may already be set
  // when this returns false; start and end are written only on success.
  programId = TextMember(entry, "ProgramId");
  const std::optional<LiveTvProgram> program = state.Guide().FindProgram(programId);
  channelId = TextMember(entry, "ChannelId");
  name = TextMember(entry, "Name");
  std::optional<std::time_t> startDate = ParseServerDate(TextMember(entry, "StartDate"));
  std::optional<std::time_t> endDate = ParseServerDate(TextMember(entry, "EndDate"));
  // Each gap is filled on its own: an entry with only a StartDate keeps it and takes its end from
  // the programme. A date that cannot be parsed counts as missing.
  if (program) {
    if (channelId.empty()) channelId = program->channelId;
    if (name.empty()) name = program->name;
    if (!startDate) startDate = program->start;
    if (!endDate) endDate = program->end;
  }
  if (!startDate || !endDate) {
    error = "the recording entry '" + name + "' has no readable StartDate or EndDate";
    return false;
  }
  start = *startDate;
  end = *endDate;
  return true;
}

bool LoadTimers(const Json::Value& timers, ServerState& state, std::string& error) {
  for (const Json::Value& entry : timers) {
    LiveTvTimer timer;
    timer.id = TextMember(entry, "Id");
    if (!ReadSchedule(entry, state, timer.programId, timer.channelId, timer.name, timer.start, timer.end, error))
      return false;
    // ReadSchedule hands back only the programme's id, so the programme is looked up again for its
    // episode title.
    if (const std::optional<LiveTvProgram> program = state.Guide().FindProgram(timer.programId))
      timer.episodeTitle = program->episodeTitle;
    timer.prePaddingSeconds = Padding(entry, "PrePaddingSeconds");
    timer.postPaddingSeconds = Padding(entry, "PostPaddingSeconds");
    state.Recordings().AddTimer(timer);
  }
  return true;
}

bool LoadSeriesTimers(const Json::Value& timers, ServerState& state, std::string& error) {
  for (const Json::Value& entry : timers) {
    LiveTvSeriesTimer timer;
    timer.id = TextMember(entry, "Id");
    if (!ReadSchedule(entry, state, timer.programId, timer.channelId, timer.name, timer.start, timer.end, error))
      return false;
    timer.recordAnyChannel = BooleanMember(entry, "RecordAnyChannel").value_or(false);
    timer.recordNewOnly = BooleanMember(entry, "RecordNewOnly").value_or(false);
    timer.days = Texts(ArrayMember(entry, "Days"));
    timer.prePaddingSeconds = Padding(entry, "PrePaddingSeconds");
    timer.postPaddingSeconds = Padding(entry, "PostPaddingSeconds");
    // The id returned by AddSeriesTimer replaces the one read from the entry before the episodes
    // are scheduled, so scheduling works with the id the store reported. The other fields have to
    // be complete by now too.
    timer.id = state.Recordings().AddSeriesTimer(timer);
    ScheduleSeriesEpisodes(state, timer);
  }
  return true;
}

bool LoadItems(const Json::Value& items, ServerState& state, std::string& error) {
  for (const Json::Value& entry : items) {
    LiveTvRecording recording;
    recording.id = TextMember(entry, "Id");
    // Used only to fill in the schedule; the recording does not keep it.
    std::string programId;
    if (!ReadSchedule(entry, state, programId, recording.channelId, recording.name, recording.start, recording.end,
                      error))
      return false;
    recording.inProgress = BooleanMember(entry, "InProgress").value_or(false);
    recording.timerId = TextMember(entry, "TimerId");
    // The recordings list sorts by this date, newest first, so an entry without one takes its
    // place by its start.
    recording.dateCreated = ParseServerDate(TextMember(entry, "DateCreated")).value_or(recording.start);
    recording.runTimeTicks = RunTimeTicks(recording.start, recording.end);
    recording.episodeTitle = TextMember(entry, "EpisodeTitle");
    recording.overview = TextMember(entry, "Overview");
    recording.seriesName = TextMember(entry, "SeriesName");
    recording.genres = Texts(ArrayMember(entry, "Genres"));
    recording.productionYear = IntMember(entry, "ProductionYear");
    recording.indexNumber = IntMember(entry, "IndexNumber");
    recording.parentIndexNumber = IntMember(entry, "ParentIndexNumber");
    recording.imageTag = TextMember(entry, "PrimaryImageTag");
    // The stream route builds the whole file in memory, hence the upper bound of 64 MiB. The lower
    // bound keeps a negative number from turning into a huge size_t.
    recording.streamBytes =
        static_cast<size_t>(std::clamp<int64_t>(IntegerMember(entry, "StreamBytes").value_or(0), 0, kMaxStreamBytes));
    // Order matters here: a segment's position in this list goes into the id that the media
    // segments route gives it.
    for (const Json::Value& segment : ArrayMember(entry, "Segments")) {
      recording.segments.push_back({TextMember(segment, "Type"), IntegerMember(segment, "StartTicks").value_or(0),
                                    IntegerMember(segment, "EndTicks").value_or(0)});
    }
    state.Recordings().AddRecording(recording);
  }
  return true;
}

}  // namespace

bool LoadRecordingsFixture(const Json::Value& section, ServerState& state, std::string& error) {
  // The && chain skips the remaining loaders after a failure, so error keeps the reason of the
  // first one.
  return LoadTimers(ArrayMember(section, "Timers"), state, error) &&
         LoadSeriesTimers(ArrayMember(section, "SeriesTimers"), state, error) &&
         LoadItems(ArrayMember(section, "Items"), state, error);
}

}  // namespace fakejellyfin
