// "/Items/{id}/PlaybackInfo" and "/LiveStreams/Close": how an item plays.
// An item with a scenario answers as the scenario says; a live-TV channel
// without one answers as a real server that transcodes it: a live stream
// opened, an HLS transcoding URL carrying the caller's token. A recording
// without one plays from its file: a finished one directly (its server-side
// path), one still being written through an HLS remux.
#include <atomic>
#include <cstdio>

#include "JsonFields.h"
#include "Router.h"

namespace fakejellyfin {

namespace {

std::string NewHexId() {
  static std::atomic<unsigned long long> counter{0};
  char id[33];
  std::snprintf(id, sizeof(id), "5e1d%028llx", ++counter);
  return id;
}

PlaybackScenario LiveChannelScenario(const std::string& channelId, const std::string& token) {
  PlaybackScenario scenario;
  scenario.mediaSourceId = NewHexId();
  scenario.liveStreamId = NewHexId();
  scenario.playSessionId = NewHexId();
  scenario.bitrate = 8000000;
  scenario.transcodingUrl = "/videos/" + channelId + "/master.m3u8?DeviceId=device&MediaSourceId=" +
                            scenario.mediaSourceId + "&VideoCodec=h264&AudioCodec=aac&VideoBitrate=7808000"
                            "&AudioBitrate=192000&PlaySessionId=" + scenario.playSessionId +
                            "&ApiKey=" + token + "&LiveStreamId=" + scenario.liveStreamId +
                            "&SegmentContainer=ts&allowVideoStreamCopy=true&allowAudioStreamCopy=true";
  return scenario;
}

PlaybackScenario RecordingScenario(const LiveTvRecording& recording, const std::string& token) {
  PlaybackScenario scenario;
  scenario.mediaSourceId = recording.id;
  scenario.playSessionId = NewHexId();
  scenario.path = "/srv/recordings/" + recording.id + ".ts";
  scenario.supportsDirectPlay = !recording.inProgress;
  scenario.localFile = !recording.inProgress;
  if (recording.inProgress)
    scenario.transcodingUrl = "/videos/" + recording.id + "/master.m3u8?DeviceId=device&MediaSourceId=" + recording.id +
                              "&VideoCodec=h264&AudioCodec=aac&PlaySessionId=" + scenario.playSessionId +
                              "&ApiKey=" + token + "&SegmentContainer=ts&allowVideoStreamCopy=true";
  return scenario;
}

void SetText(Json::Value& json, const char* name, const std::string& value) {
  if (!value.empty()) json[name] = value;
}

Json::Value MediaSourceJson(const PlaybackScenario& scenario) {
  Json::Value source;
  source["Protocol"] = "Http";
  SetText(source, "Id", scenario.mediaSourceId);
  SetText(source, "Path", scenario.path);
  source["Type"] = "Default";
  source["IsRemote"] = !scenario.localFile;
  source["IsInfiniteStream"] = !scenario.localFile;
  source["SupportsTranscoding"] = true;
  source["SupportsDirectStream"] = false;
  source["SupportsDirectPlay"] = scenario.supportsDirectPlay;
  SetText(source, "LiveStreamId", scenario.liveStreamId);
  if (scenario.bitrate) source["Bitrate"] = Json::Int64(*scenario.bitrate);
  if (!scenario.transcodingUrl.empty()) {
    source["TranscodingUrl"] = scenario.transcodingUrl;
    source["TranscodingSubProtocol"] = "hls";
    source["TranscodingContainer"] = "ts";
  }
  return source;
}

// The device profile is remembered whatever the item; a refusal keeps the
// media sources and says why in "ErrorCode", as the real server's does.
Answer PlaybackInfo(const Call& call) {
  const std::string itemId = call.pathParts.at(0);
  const Json::Value body = call.Body();
  if (body.isObject()) call.state.Playback().SetLastDeviceProfile(body["DeviceProfile"]);
  std::optional<PlaybackScenario> scenario = call.state.Playback().Scenario(itemId);
  if (!scenario && call.state.Guide().FindChannel(itemId)) scenario = LiveChannelScenario(itemId, call.session->token);
  if (const auto recording = call.state.Recordings().FindRecording(itemId); !scenario && recording)
    scenario = RecordingScenario(*recording, call.session->token);
  if (!scenario) return Answer::Problem(404, "Item not found");

  Json::Value answer;
  answer["MediaSources"] = Json::Value(Json::arrayValue);
  SetText(answer, "ErrorCode", scenario->errorCode);
  if (!scenario->noMediaSources) answer["MediaSources"].append(MediaSourceJson(*scenario));
  SetText(answer, "PlaySessionId", scenario->playSessionId);
  if (scenario->errorCode.empty() && !scenario->liveStreamId.empty() &&
      BooleanMember(body, "AutoOpenLiveStream").value_or(false))
    call.state.Playback().OpenLiveStream(scenario->liveStreamId);
  return Answer::Json(answer);
}

// The real server ignores an id it does not know.
Answer CloseLiveStream(const Call& call) {
  std::string id = call.Query("liveStreamId");
  if (id.empty()) id = call.Query("LiveStreamId");
  call.state.Playback().CloseLiveStream(id);
  return Answer::Empty(204);
}

}  // namespace

void AddPlaybackRoutes(Router& router) {
  router.Add("POST", "/Items/([^/]+)/PlaybackInfo", Access::USER, PlaybackInfo);
  router.Add("POST", "/LiveStreams/Close", Access::USER, CloseLiveStream);
}

}  // namespace fakejellyfin
