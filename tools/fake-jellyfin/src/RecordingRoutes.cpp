// Recordings: the live-TV recordings list, deleting a recording as a
// library item or as a live-TV recording, its file as a stream with byte
// ranges, and its media segments. A recording being written is a live-TV
// recording listed with its name, times, status and timer only: no channel,
// and an episode named by its series with the episode in "EpisodeTitle". A
// finished one is a library item whose "ChannelId" is null and which carries
// no times but its creation date and running time, as on a real server.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "AsciiCase.h"
#include "JsonFields.h"
#include "QueryOptions.h"
#include "Router.h"
#include "ServerDates.h"

namespace fakejellyfin {

namespace {

struct ListContext {
  std::string serverId;
  std::string userId;  // empty: no user data
  bool overview = false;
  bool genres = false;
  bool dateCreated = false;
  bool images = false;
};

Json::Value RecordingJson(const LiveTvRecording& recording, const ListContext& context, const ServerState& state) {
  Json::Value item;
  item["Name"] = recording.name;
  item["ServerId"] = context.serverId;
  item["Id"] = recording.id;
  if (recording.inProgress) {
    item["StartDate"] = FormatServerDate(recording.start);
    item["EndDate"] = FormatServerDate(recording.end);
    if (!recording.episodeTitle.empty()) item["EpisodeTitle"] = recording.episodeTitle;
    item["Status"] = "InProgress";
    item["TimerId"] = recording.timerId;
    item["Type"] = "Recording";
    return item;
  }
  if (context.dateCreated) item["DateCreated"] = FormatServerDate(recording.dateCreated);
  item["ChannelId"] = Json::Value();
  item["RunTimeTicks"] = static_cast<Json::Int64>(recording.runTimeTicks);
  item["Type"] = recording.seriesName.empty() ? "Movie" : "Episode";
  item["LocationType"] = "FileSystem";
  if (context.overview && !recording.overview.empty()) item["Overview"] = recording.overview;
  if (context.genres) {
    item["Genres"] = Json::Value(Json::arrayValue);
    for (const std::string& genre : recording.genres) item["Genres"].append(genre);
  }
  if (recording.productionYear) item["ProductionYear"] = *recording.productionYear;
  if (recording.indexNumber) item["IndexNumber"] = *recording.indexNumber;
  if (recording.parentIndexNumber) item["ParentIndexNumber"] = *recording.parentIndexNumber;
  if (!recording.seriesName.empty()) item["SeriesName"] = recording.seriesName;
  item["IsFolder"] = false;
  item["MediaType"] = "Video";
  if (!context.userId.empty())
    item["UserData"] = UserItemDataJson(state.Recordings().UserData(context.userId, recording.id), recording.id);
  AddImageTag(item, recording.imageTag, context.images);
  return item;
}

Answer GetRecordings(const Call& call) {
  ListContext context;
  context.serverId = call.state.ServerId();
  context.userId = call.Query("UserId");
  if (!context.userId.empty() && !call.state.FindUser(context.userId)) return Answer::Problem(404, "User not found");
  context.overview = HasField(call, "Overview");
  context.genres = HasField(call, "Genres");
  context.dateCreated = HasField(call, "DateCreated");
  context.images = ImagesWanted(call);
  Json::Value items(Json::arrayValue);
  std::vector<LiveTvRecording> recordings = call.state.Recordings().Recordings();
  // Newest first, as the real server lists them.
  std::stable_sort(recordings.begin(), recordings.end(), [](const LiveTvRecording& a, const LiveTvRecording& b) {
    return a.dateCreated > b.dateCreated;
  });
  for (const LiveTvRecording& recording : recordings) items.append(RecordingJson(recording, context, call.state));
  return Answer::Json(QueryResultJson(std::move(items), recordings.size()));
}

// The library deletes only for users allowed to delete content (here the
// administrators, as by default), and never a recording being written.
Answer DeleteItem(const Call& call) {
  const std::optional<LiveTvRecording> recording = call.state.Recordings().FindRecording(call.pathParts.at(0));
  if (!recording) return Answer::Problem(404, "Item not found");
  const std::optional<User> user = call.state.FindUser(call.session->userId);
  if (!user || !user->isAdministrator || recording->inProgress) return Answer::Empty(401);
  call.state.Recordings().RemoveRecording(recording->id);
  return Answer::Empty(204);
}

Answer DeleteRecording(const Call& call) {
  if (!call.state.Recordings().RemoveRecording(call.pathParts.at(0))) return Answer::Problem(404, "Item not found");
  return Answer::Empty(204);
}

Answer StreamRecording(const Call& call) {
  const std::optional<LiveTvRecording> recording = call.state.Recordings().FindRecording(call.pathParts.at(0));
  if (!recording) return Answer::Problem(404, "Item not found");
  std::string bytes(recording->streamBytes, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  return Answer::File(std::move(bytes), "video/mp2t");
}

// A segment's own id, shaped like the server's item ids.
std::string SegmentId(const std::string& recordingId, size_t index) {
  char id[40];
  std::snprintf(id, sizeof(id), "5e9e%012llx%016llx", static_cast<unsigned long long>(index & 0xffffffffffffull),
                static_cast<unsigned long long>(std::hash<std::string>{}(recordingId)));
  return id;
}

// The segment types asked for, comma-separated or repeated; all without any.
Answer GetMediaSegments(const Call& call) {
  const std::optional<LiveTvRecording> recording = call.state.Recordings().FindRecording(call.pathParts.at(0));
  if (!recording) return Answer::Problem(404, "Item not found");
  std::vector<std::string> types;
  for (const std::string& list : call.QueryAll("includeSegmentTypes"))
    for (const std::string& type : SplitList(list)) types.push_back(AsciiLower(type));
  Json::Value items(Json::arrayValue);
  for (size_t i = 0; i < recording->segments.size(); ++i) {
    const MediaSegment& segment = recording->segments[i];
    if (!types.empty() && std::find(types.begin(), types.end(), AsciiLower(segment.type)) == types.end()) continue;
    Json::Value item;
    item["Id"] = SegmentId(recording->id, i);
    item["ItemId"] = recording->id;
    item["Type"] = segment.type;
    item["StartTicks"] = static_cast<Json::Int64>(segment.startTicks);
    item["EndTicks"] = static_cast<Json::Int64>(segment.endTicks);
    items.append(item);
  }
  const size_t count = items.size();
  return Answer::Json(QueryResultJson(std::move(items), count));
}

}  // namespace

void AddRecordingRoutes(Router& router) {
  router.Add("GET", "/LiveTv/Recordings", Access::USER, GetRecordings);
  router.Add("DELETE", "/Items/([^/]+)", Access::USER, DeleteItem);
  router.Add("DELETE", "/LiveTv/Recordings/([^/]+)", Access::USER, DeleteRecording);
  router.Add("GET", "/Videos/([^/]+)/stream", Access::USER, StreamRecording);
  router.Add("GET", "/MediaSegments/([^/]+)", Access::USER, GetMediaSegments);
}

}  // namespace fakejellyfin
