/*
 * Checks the device profile that tells the server what the player can take directly and what has
 * to be remuxed or transcoded. Each case sets host settings, builds a loader without a client,
 * asks it for the profile with a set of channel overrides and compares the result as parsed JSON.
 * One test pins the complete default profile, and the table after it checks only the members a
 * setting or override changes. Parsed comparison ignores the order of object members but not that
 * of arrays, and codec lists are plain text, so the order in which codecs and profiles are offered
 * is part of what is tested.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <map>
#include <memory>
#include <string>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora::jellyfin {
namespace {

using mivu::host::SettingValue;

// A text that does not parse fails the test with the parser's message, but the helper still
// returns, so a comparison with the incomplete value may fail as well.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  std::string errors;
  EXPECT_TRUE(ParseJsonText(text, value, errors)) << errors << "\n" << text;
  return value;
}

// The profile of these settings (over the defaults) and channel overrides.
Json::Value Profile(const std::map<std::string, SettingValue>& settings, const ChannelOverrides& overrides = {}) {
  // The host has to exist before InstanceSettings is constructed, and the settings have to be
  // written in between, because the settings object takes its values from the host. A new host for
  // each call keeps one case's settings out of the next.
  utilities::testing::InProcessHost host;
  for (const auto& [name, value] : settings) host.Host().Settings().Set(name, value);
  const auto instanceSettings = std::make_shared<InstanceSettings>();
  // The client is null because a profile is computed from settings and overrides alone, without
  // asking the server.
  return JellyfinChannelLoader(nullptr, instanceSettings).BuildDeviceProfile(overrides);
}

// Leaving transcode out keeps that field empty, which means the channel says nothing about it.
// That is different from passing false.
ChannelOverrides Remux(bool remux, std::optional<bool> transcode = std::nullopt) {
  ChannelOverrides overrides;
  overrides.forceRemux = remux;
  overrides.forceTranscode = transcode;
  return overrides;
}

ChannelOverrides DirectPlay() {
  ChannelOverrides overrides;
  overrides.forceDirectPlay = true;
  return overrides;
}

// Takes bits per second, the unit the field holds, and not the kilobits written in the channel
// property.
ChannelOverrides Bitrate(int32_t bitsPerSecond) {
  ChannelOverrides overrides;
  overrides.bitrateLimit = bitsPerSecond;
  return overrides;
}

ChannelOverrides Player(const std::string& player) {
  ChannelOverrides overrides;
  overrides.inputstream = player;
  return overrides;
}

// Compares the whole profile, so a member added, dropped or renamed fails here even if no case
// below mentions it. AV1 is offered in the MP4 profile and the other video codecs in MPEG-TS.
// CodecProfiles is empty because the default settings restrict nothing.
TEST(DeviceProfile, DefaultsPlayEverythingDirectlyWithoutLimits) {
  EXPECT_EQ(Profile({}), Parse(R"({
    "Name": "Mivu", "MaxStreamingBitrate": 1000000000, "MaxStaticBitrate": 1000000000,
    "MusicStreamingTranscodingBitrate": 1280000, "TimelineOffsetSeconds": 5,
    "TranscodingProfiles": [
      {"Container": "ts", "Type": "Video", "AudioCodec": "aac", "VideoCodec": "h264,hevc,mpeg2video,vc1,vp9",
       "Context": "Streaming", "Protocol": "hls", "MaxAudioChannels": "8", "MinSegments": "1",
       "BreakOnNonKeyFrames": true},
      {"Container": "mp4", "Type": "Video", "AudioCodec": "aac", "VideoCodec": "av1", "Context": "Streaming",
       "Protocol": "hls", "MaxAudioChannels": "8", "MinSegments": "1", "BreakOnNonKeyFrames": true}],
    "DirectPlayProfiles": [
      {"Type": "Video", "VideoCodec": "h264,hevc,av1,mpeg2video,vc1,vp9",
       "AudioCodec": "aac,mp2,mp3,ac3,eac3,opus,flac,dts"},
      {"Type": "Audio"}],
    "CodecProfiles": [],
    "SubtitleProfiles": [
      {"Format": "srt", "Method": "Embed"}, {"Format": "srt", "Method": "External"},
      {"Format": "ass", "Method": "Embed"}, {"Format": "ass", "Method": "External"},
      {"Format": "sub", "Method": "Embed"}, {"Format": "sub", "Method": "External"},
      {"Format": "ssa", "Method": "Embed"}, {"Format": "ssa", "Method": "External"},
      {"Format": "smi", "Method": "Embed"}, {"Format": "smi", "Method": "External"},
      {"Format": "pgssub", "Method": "Embed"}, {"Format": "pgssub", "Method": "External"},
      {"Format": "dvdsub", "Method": "Embed"}, {"Format": "dvdsub", "Method": "External"},
      {"Format": "pgs", "Method": "Embed"}, {"Format": "pgs", "Method": "External"}],
    "ResponseProfiles": [], "ContainerProfiles": []})"));
}

// Each case names the members it expects; the others are as the defaults give them.
TEST(DeviceProfile, SettingsAndOverridesShapeTheProfile) {
  // Remuxing shows most rules at once. The audio setting "mp2,,opus,ac3,mp3" loses mp2 and the
  // empty entry and gets aac in front, which gives "aac,opus,ac3,mp3" for MP4, and "aac,ac3,mp3"
  // for MPEG-TS, where opus is left out. The video codecs shrink to those that are copied, the
  // audio channel limit disappears and the bitrate goes back to 1000000000 despite the setting. If
  // the channel also forces transcoding, the configured 5000000 applies again, while direct play
  // stays off.
  const struct {
    const char* label;
    // maxStreamingBitrate is an index into a table: 0 stands for 1000000, 3 for 5000000 and 14,
    // the last entry, for 120000000. An index outside the table, such as 99 or -1, means
    // 1000000000. With index 0 the direct play list is empty too. The preferred codecs are indexes
    // as well: video 2 is av1, which puts the MP4 profile first and adds av1 to the direct list if
    // it is missing there, and audio 3 is opus, which leads the direct list while MPEG-TS keeps
    // aac.
    std::map<std::string, SettingValue> settings;
    // An override wins over the matching setting: 8000000 from the channel replaces the 5000000 of
    // index 3, and a forceRemux of false cancels the remux setting, while an empty one lets it
    // stand. Forced direct play sends empty container and codec texts and drops the range, width
    // and bitrate limits, but keeps the h264 bit depth and hevc profile conditions.
    ChannelOverrides overrides;
    // Range types are listed in a fixed order and not in that of the setting:
    // "HLG,Bogus,HDR10,DOVI" becomes "SDR|DOVI|HDR10|HLG|DOVIInvalid" for hevc. VP9 has no DOVI
    // types, so its condition is "SDR|HDR10|HLG". Once every type a codec can have is allowed, its
    // condition is left out altogether. SDR is always part of a condition, even when the setting
    // is empty. The width cap names no codec: maxResolution 2 gives 1920 for all video.
    std::map<std::string, std::string> expected;  // member -> JSON
  } cases[] = {
      {"h264, hevc and vp9 in that order",
       {{"directPlayVideoCodecs", std::string("h264,hevc,vp9")}},
       {},
       {{"DirectPlayProfiles", R"([{"Type":"Video","VideoCodec":"h264,hevc,vp9",
                                    "AudioCodec":"aac,mp2,mp3,ac3,eac3,opus,flac,dts"},{"Type":"Audio"}])"},
        {"CodecProfiles", R"([{"Type":"Video","Codec":"h264","Conditions":[
                                {"Condition":"LessThanEqual","Property":"VideoBitDepth","Value":"8"}]},
                              {"Type":"Video","Codec":"hevc","Conditions":[
                                {"Condition":"EqualsAny","Property":"VideoProfile","Value":"main|main 10"}]}])"}}},
      {"preferred av1 puts MP4 first and hevc first in TS",
       {{"preferredVideoCodec", 2}},
       {},
       {{"TranscodingProfiles", R"([
          {"Container":"mp4","Type":"Video","AudioCodec":"aac","VideoCodec":"av1","Context":"Streaming",
           "Protocol":"hls","MaxAudioChannels":"8","MinSegments":"1","BreakOnNonKeyFrames":true},
          {"Container":"ts","Type":"Video","AudioCodec":"aac","VideoCodec":"hevc,h264,mpeg2video,vc1,vp9",
           "Context":"Streaming","Protocol":"hls","MaxAudioChannels":"8","MinSegments":"1",
           "BreakOnNonKeyFrames":true}])"}}},
      {"the preferred codec is always direct-playable",
       {{"preferredVideoCodec", 2}, {"directPlayVideoCodecs", std::string("h264")}, {"maxAudioChannels", 2}},
       {},
       {{"DirectPlayProfiles", R"([{"Type":"Video","VideoCodec":"h264,av1",
                                    "AudioCodec":"aac,mp2,mp3,ac3,eac3,opus,flac,dts"},{"Type":"Audio"}])"},
        {"TranscodingProfiles", R"([
          {"Container":"mp4","Type":"Video","AudioCodec":"aac","VideoCodec":"av1","Context":"Streaming",
           "Protocol":"hls","MaxAudioChannels":"2","MinSegments":"1","BreakOnNonKeyFrames":true},
          {"Container":"ts","Type":"Video","AudioCodec":"aac","VideoCodec":"h264","Context":"Streaming",
           "Protocol":"hls","MaxAudioChannels":"2","MinSegments":"1","BreakOnNonKeyFrames":true}])"}}},
      {"opus is not for MPEG-TS",
       {{"preferredAudioCodec", 3}},
       {},
       {{"DirectPlayProfiles", R"([{"Type":"Video","VideoCodec":"h264,hevc,av1,mpeg2video,vc1,vp9",
                                    "AudioCodec":"opus,aac,mp2,mp3,ac3,eac3,flac,dts"},{"Type":"Audio"}])"},
        {"TranscodingProfiles", R"([
          {"Container":"ts","Type":"Video","AudioCodec":"aac","VideoCodec":"h264,hevc,mpeg2video,vc1,vp9",
           "Context":"Streaming","Protocol":"hls","MaxAudioChannels":"8","MinSegments":"1",
           "BreakOnNonKeyFrames":true},
          {"Container":"mp4","Type":"Video","AudioCodec":"opus","VideoCodec":"av1","Context":"Streaming",
           "Protocol":"hls","MaxAudioChannels":"8","MinSegments":"1","BreakOnNonKeyFrames":true}])"}}},
      {"remux only: copyable codecs, no limits, nothing direct",
       {{"maxStreamingBitrate", 3}, {"directPlayAudioCodecs", std::string("mp2,,opus,ac3,mp3")}},
       Remux(true),
       {{"MaxStreamingBitrate", "1000000000"},
        {"MaxStaticBitrate", "1000000000"},
        {"DirectPlayProfiles", "[]"},
        {"TranscodingProfiles", R"([
          {"Container":"ts","Type":"Video","AudioCodec":"aac,ac3,mp3","VideoCodec":"h264,hevc,vp9",
           "Context":"Streaming","Protocol":"hls","MinSegments":"1","BreakOnNonKeyFrames":true},
          {"Container":"mp4","Type":"Video","AudioCodec":"aac,opus,ac3,mp3","VideoCodec":"av1","Context":"Streaming",
           "Protocol":"hls","MinSegments":"1","BreakOnNonKeyFrames":true}])"}}},
      {"remux from the setting, but the channel forces transcoding",
       {{"forceTranscode", true}, {"maxStreamingBitrate", 3}},
       Remux(true, true),
       {{"MaxStreamingBitrate", "5000000"}, {"DirectPlayProfiles", "[]"}}},
      {"the setting's remux, not forbidden by the channel",
       {{"forceTranscode", true}},
       {},
       {{"DirectPlayProfiles", "[]"}}},
      {"the channel forbids the setting's remux",
       {{"forceTranscode", true}},
       Remux(false),
       {{"DirectPlayProfiles", R"([{"Type":"Video","VideoCodec":"h264,hevc,av1,mpeg2video,vc1,vp9",
                                    "AudioCodec":"aac,mp2,mp3,ac3,eac3,opus,flac,dts"},{"Type":"Audio"}])"}}},
      {"a table limit", {{"maxStreamingBitrate", 0}}, {}, {{"MaxStaticBitrate", "1000000"}, {"DirectPlayProfiles", "[]"}}},
      {"the last table entry", {{"maxStreamingBitrate", 14}}, {}, {{"MaxStreamingBitrate", "120000000"}}},
      {"indexes past the table", {{"maxStreamingBitrate", 99}}, {}, {{"MaxStreamingBitrate", "1000000000"}}},
      {"negative indexes", {{"maxStreamingBitrate", -1}}, {}, {{"MaxStreamingBitrate", "1000000000"}}},
      {"the channel's limit", {{"maxStreamingBitrate", 3}}, Bitrate(8000000), {{"MaxStreamingBitrate", "8000000"}}},
      {"force direct play: permissive, no range or width limits",
       {{"maxStreamingBitrate", 3}, {"directPlayVideoCodecs", std::string("h264,hevc")},
        {"allowedHdrTypes", std::string("")}, {"maxResolution", 2}},
       DirectPlay(),
       {{"MaxStreamingBitrate", "1000000000"},
        {"DirectPlayProfiles",
         R"([{"Type":"Video","Container":"","VideoCodec":"","AudioCodec":""},{"Type":"Audio"}])"},
        {"CodecProfiles", R"([{"Type":"Video","Codec":"h264","Conditions":[
                                {"Condition":"LessThanEqual","Property":"VideoBitDepth","Value":"8"}]},
                              {"Type":"Video","Codec":"hevc","Conditions":[
                                {"Condition":"EqualsAny","Property":"VideoProfile","Value":"main|main 10"}]}])"}}},
      {"no range type allowed",
       {{"allowedHdrTypes", std::string("")}},
       {},
       {{"CodecProfiles", R"([
          {"Type":"Video","Codec":"hevc","Conditions":[
            {"Condition":"EqualsAny","Property":"VideoRangeType","Value":"SDR","IsRequired":false}]},
          {"Type":"Video","Codec":"av1","Conditions":[
            {"Condition":"EqualsAny","Property":"VideoRangeType","Value":"SDR","IsRequired":false}]},
          {"Type":"Video","Codec":"vp9","Conditions":[
            {"Condition":"EqualsAny","Property":"VideoRangeType","Value":"SDR","IsRequired":false}]}])"}}},
      {"some range types, an unknown one ignored, and a width cap",
       {{"allowedHdrTypes", std::string("HLG,Bogus,HDR10,DOVI")}, {"maxResolution", 2},
        {"directPlayVideoCodecs", std::string("hevc_rext,vp9")}},
       {},
       {{"CodecProfiles", R"([
          {"Type":"Video","Codec":"hevc","Conditions":[{"Condition":"EqualsAny","Property":"VideoRangeType",
            "Value":"SDR|DOVI|HDR10|HLG|DOVIInvalid","IsRequired":false}]},
          {"Type":"Video","Codec":"vp9","Conditions":[{"Condition":"EqualsAny","Property":"VideoRangeType",
            "Value":"SDR|HDR10|HLG","IsRequired":false}]},
          {"Type":"Video","Conditions":[
            {"Condition":"LessThanEqual","Property":"Width","Value":"1920","IsRequired":false}]}])"}}},
      {"every VP9 type allowed, not every other",
       {{"allowedHdrTypes", std::string("HDR10Plus,HLG,HDR10")}, {"directPlayVideoCodecs", std::string("vp9")}},
       {},
       {{"CodecProfiles", "[]"}}},
      {"an empty audio entry stays in the direct list",
       {{"directPlayAudioCodecs", std::string("aac,,mp3")}},
       {},
       {{"DirectPlayProfiles", R"([{"Type":"Video","VideoCodec":"h264,hevc,av1,mpeg2video,vc1,vp9",
                                    "AudioCodec":"aac,,mp3"},{"Type":"Audio"}])"}}},
      {"the vantor player wants three segments",
       {},
       Player("inputstream.vantor"),
       {{"TranscodingProfiles", R"([
          {"Container":"ts","Type":"Video","AudioCodec":"aac","VideoCodec":"h264,hevc,mpeg2video,vc1,vp9",
           "Context":"Streaming","Protocol":"hls","MaxAudioChannels":"8","MinSegments":"3",
           "BreakOnNonKeyFrames":true},
          {"Container":"mp4","Type":"Video","AudioCodec":"aac","VideoCodec":"av1","Context":"Streaming",
           "Protocol":"hls","MaxAudioChannels":"8","MinSegments":"3","BreakOnNonKeyFrames":true}])"}}},
  };
  for (const auto& c : cases) {
    const Json::Value profile = Profile(c.settings, c.overrides);
    // Only the named members are compared, so a case may change others unnoticed. Name every
    // member that matters when adding a case. Indexing a profile that lacks the member gives a
    // JSON null, which fails the comparison with any expected value here.
    for (const auto& [member, json] : c.expected)
      EXPECT_EQ(profile[member], Parse(json)) << c.label << ": " << member << " is " << profile[member].toStyledString();
  }
}

}  // namespace
}  // namespace tunora::jellyfin
