/*
 * Turns the fixture's channel list into guide entries. LoadGuideFixture adds a channel first and
 * then hands its programmes to LoadProgram, which reads and stores one at a time. Loading stops at
 * the first bad entry with a reason in `error`; what was added before it stays in the guide.
 */
#include "GuideFixture.h"

#include "JsonFields.h"
#include "ServerDates.h"

namespace fakejellyfin {

namespace {

bool LoadProgram(const Json::Value& entry, const std::string& channelId, LiveTvGuide& guide, std::string& error) {
  LiveTvProgram program;
  program.id = TextMember(entry, "Id");
  program.channelId = channelId;
  program.name = TextMember(entry, "Name");
  const std::optional<std::time_t> start = ParseServerDate(TextMember(entry, "StartDate"));
  const std::optional<std::time_t> end = ParseServerDate(TextMember(entry, "EndDate"));
  if (!start || !end) {
    error = "the programme '" + program.name + "' has no readable StartDate or EndDate";
    return false;
  }
  program.start = *start;
  program.end = *end;
  program.episodeTitle = TextMember(entry, "EpisodeTitle");
  program.overview = TextMember(entry, "Overview");
  // jsoncpp throws when a value such as a text or a number is indexed by name, so an entry that is
  // no object yields null, which Texts turns into an empty list.
  program.genres = Texts(entry.isObject() ? entry["Genres"] : Json::Value::nullSingleton());
  program.productionYear = IntMember(entry, "ProductionYear");
  program.indexNumber = IntMember(entry, "IndexNumber");
  program.parentIndexNumber = IntMember(entry, "ParentIndexNumber");
  program.isPremiere = BooleanMember(entry, "IsPremiere").value_or(false);
  program.imageTag = TextMember(entry, "PrimaryImageTag");
  program.isRepeat = BooleanMember(entry, "IsRepeat").value_or(false);
  guide.AddProgram(program);
  return true;
}

}  // namespace

bool LoadGuideFixture(const Json::Value& liveTv, ServerState& state, std::string& error) {
  const Json::Value& channels = liveTv.isObject() ? liveTv["Channels"] : Json::Value::nullSingleton();
  // A missing section, or one without a channel array, adds nothing and still counts as success.
  if (!channels.isArray()) return true;
  for (const Json::Value& entry : channels) {
    LiveTvChannel channel;
    channel.id = TextMember(entry, "Id");
    channel.name = TextMember(entry, "Name");
    if (channel.name.empty()) {
      error = "a channel without a name";
      return false;
    }
    // The server keeps channel numbers as text; a fixture may write a number.
    channel.channelNumber = TextOrNumberMember(entry, "ChannelNumber");
    channel.imageTag = TextMember(entry, "PrimaryImageTag");
    // AddChannel returns the id it made up when the fixture gives none; the programmes are filed
    // under that id.
    const std::string id = state.Guide().AddChannel(channel);
    // The non-empty name proves that the entry is an object, so it can be indexed without a check.
    const Json::Value& programs = entry["Programs"];
    if (!programs.isArray()) continue;
    for (const Json::Value& program : programs)
      if (!LoadProgram(program, id, state.Guide(), error)) return false;
  }
  return true;
}

}  // namespace fakejellyfin
