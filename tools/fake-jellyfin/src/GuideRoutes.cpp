// "/LiveTv/Channels" and "/LiveTv/Programs": the channel list and the
// programme guide, shaped as the real server shapes them. Members a real
// server leaves out (null values, false flags, fields not asked for) are
// left out here too.
#include <algorithm>
#include <limits>
#include <map>

#include "AsciiCase.h"
#include "JsonFields.h"
#include "QueryOptions.h"
#include "Router.h"
#include "ServerDates.h"

namespace fakejellyfin {

namespace {

// What every programme of one answer shares.
struct ProgramContext {
  std::string serverId;
  bool overview = false;
  bool genres = false;
  bool channelInfo = false;
  bool images = false;
  std::map<std::string, std::string> channelNames;  // by channel id
};

// The fields and images the request asks for; no channel names yet.
ProgramContext ProgramContextOf(const Call& call) {
  ProgramContext context;
  context.serverId = call.state.ServerId();
  context.overview = HasField(call, "Overview");
  context.genres = HasField(call, "Genres");
  context.channelInfo = HasField(call, "ChannelInfo");
  context.images = ImagesWanted(call);
  return context;
}

Json::Value ProgramJson(const LiveTvProgram& program, const ProgramContext& context) {
  Json::Value item;
  item["Name"] = program.name;
  item["ServerId"] = context.serverId;
  item["Id"] = program.id;
  item["ChannelId"] = program.channelId;
  item["StartDate"] = FormatServerDate(program.start);
  item["EndDate"] = FormatServerDate(program.end);
  item["Type"] = "Program";
  item["IsFolder"] = false;
  item["MediaType"] = "Video";
  if (!program.episodeTitle.empty()) item["EpisodeTitle"] = program.episodeTitle;
  if (!program.overview.empty() && context.overview) item["Overview"] = program.overview;
  if (context.genres) {
    item["Genres"] = Json::Value(Json::arrayValue);
    for (const std::string& genre : program.genres) item["Genres"].append(genre);
  }
  if (program.productionYear) item["ProductionYear"] = *program.productionYear;
  if (program.indexNumber) item["IndexNumber"] = *program.indexNumber;
  if (program.parentIndexNumber) item["ParentIndexNumber"] = *program.parentIndexNumber;
  if (program.isPremiere) item["IsPremiere"] = true;
  if (program.isRepeat) item["IsRepeat"] = true;
  if (context.channelInfo) {
    const auto name = context.channelNames.find(program.channelId);
    if (name != context.channelNames.end()) item["ChannelName"] = name->second;
  }
  AddImageTag(item, program.imageTag, context.images);
  return item;
}

// A channel; with the programme airing now as "CurrentProgram" unless the
// request says "AddCurrentProgram=false" (the real server adds it by
// default, with the fields and images the request asks for).
Json::Value ChannelJson(const LiveTvChannel& channel, const ProgramContext& context,
                        const std::optional<LiveTvProgram>& current) {
  Json::Value item;
  item["Name"] = channel.name;
  item["ServerId"] = context.serverId;
  item["Id"] = channel.id;
  if (!channel.channelNumber.empty()) item["ChannelNumber"] = channel.channelNumber;
  item["Type"] = "TvChannel";
  item["ChannelType"] = "TV";
  item["IsFolder"] = false;
  item["MediaType"] = "Video";
  item["LocationType"] = "Remote";
  if (current) item["CurrentProgram"] = ProgramJson(*current, context);
  AddImageTag(item, channel.imageTag, context.images);
  return item;
}

// Sorted by name without regard to letter case, as "SortBy=SortName" does.
Answer GetChannels(const Call& call) {
  std::vector<LiveTvChannel> channels = call.state.Guide().Channels();
  std::stable_sort(channels.begin(), channels.end(), [](const LiveTvChannel& a, const LiveTvChannel& b) {
    return AsciiLower(a.name) < AsciiLower(b.name);
  });
  ProgramContext context = ProgramContextOf(call);
  const bool addCurrentProgram = AsciiLower(call.Query("AddCurrentProgram")) != "false";
  const std::time_t now = call.state.Now();
  Json::Value items(Json::arrayValue);
  const size_t limit = Limit(call);
  for (size_t i = 0; i < channels.size() && i < limit; ++i) {
    std::optional<LiveTvProgram> current;
    if (addCurrentProgram) {
      current = call.state.Guide().ProgramAiringAt(channels[i].id, now);
      context.channelNames[channels[i].id] = channels[i].name;
    }
    items.append(ChannelJson(channels[i], context, current));
  }
  return Answer::Json(QueryResultJson(std::move(items), channels.size()));
}

// Programmes of the listed channels whose start lies in the window, both
// bounds included, sorted by start.
Answer GetPrograms(const Call& call) {
  const std::time_t minStart =
      ParseServerDate(call.Query("MinStartDate")).value_or(std::numeric_limits<std::time_t>::min());
  const std::time_t maxStart =
      ParseServerDate(call.Query("MaxStartDate")).value_or(std::numeric_limits<std::time_t>::max());
  const std::vector<std::string> channelIds = SplitList(call.Query("ChannelIds"));
  const std::vector<LiveTvProgram> programs = call.state.Guide().ProgramsStartingBetween(channelIds, minStart, maxStart);

  ProgramContext context = ProgramContextOf(call);
  for (const std::string& id : channelIds)
    if (const auto channel = call.state.Guide().FindChannel(id)) context.channelNames[id] = channel->name;

  Json::Value items(Json::arrayValue);
  const size_t limit = Limit(call);
  for (size_t i = 0; i < programs.size() && i < limit; ++i) items.append(ProgramJson(programs[i], context));
  return Answer::Json(QueryResultJson(std::move(items), programs.size()));
}

}  // namespace

void AddGuideRoutes(Router& router) {
  router.Add("GET", "/LiveTv/Channels", Access::USER, GetChannels);
  router.Add("GET", "/LiveTv/Programs", Access::USER, GetPrograms);
}

}  // namespace fakejellyfin
