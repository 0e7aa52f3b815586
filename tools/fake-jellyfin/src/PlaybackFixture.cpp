/*
 * Copies each playback entry into a PlaybackScenario and stores it under its item id, where
 * PlaybackInfo looks first. Loading stops at the first entry without an id; scenarios stored
 * before it remain.
 */
#include "PlaybackFixture.h"

#include "JsonFields.h"

namespace fakejellyfin {

bool LoadPlaybackFixture(const Json::Value& playback, ServerState& state, std::string& error) {
  // The section is optional: anything but an array loads nothing and succeeds.
  if (!playback.isArray()) return true;
  for (const Json::Value& entry : playback) {
    const std::string itemId = TextMember(entry, "ItemId");
    if (itemId.empty()) {
      error = "a playback scenario without an ItemId";
      return false;
    }
    PlaybackScenario scenario;
    scenario.noMediaSources = BooleanMember(entry, "NoMediaSources").value_or(false);
    // Texts left out of the fixture stay empty, and the PlaybackInfo answer then omits those
    // members.
    scenario.errorCode = TextMember(entry, "ErrorCode");
    scenario.mediaSourceId = TextMember(entry, "MediaSourceId");
    scenario.path = TextMember(entry, "Path");
    scenario.transcodingUrl = TextMember(entry, "TranscodingUrl");
    scenario.liveStreamId = TextMember(entry, "LiveStreamId");
    scenario.playSessionId = TextMember(entry, "PlaySessionId");
    scenario.bitrate = IntegerMember(entry, "Bitrate");
    scenario.supportsDirectPlay = BooleanMember(entry, "SupportsDirectPlay").value_or(false);
    state.Playback().SetScenario(itemId, scenario);
  }
  return true;
}

}  // namespace fakejellyfin
