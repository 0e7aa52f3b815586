// JellyfinChannelLoader::BuildDeviceProfile: what the player accepts, as the
// server's PlaybackInfo request wants it. The server decides from it whether
// a stream plays unchanged, is remuxed into HLS segments or is transcoded,
// so these rules are the add-on's playback policy.
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/PlaybackPolicy.h"

namespace tunora::jellyfin {

namespace {

using CodecSet = std::set<std::string>;

// Audio that may be copied into MPEG-TS HLS segments.
const CodecSet TS_COPY_AUDIO_CODECS = {"aac", "ac3", "eac3", "mp3"};
// Audio that may be copied into fragmented-MP4 HLS segments.
const CodecSet MP4_COPY_AUDIO_CODECS = {"aac", "ac3", "eac3", "mp3", "alac", "flac", "opus", "dts", "truehd"};
// Video that may be copied into HLS segments.
const CodecSet COPY_VIDEO_CODECS = {"h264", "hevc", "vp9"};

// Dynamic-range types the add-on knows.
const CodecSet& HdrRangeTypes() {
  // A sorted set, so AddRangeTypeProfile writes the types in alphabetical order, whatever order
  // the setting has. Names outside this set are ignored when the setting is read.
  static const CodecSet types = {"HDR10",        "HLG",         "HDR10Plus",         "DOVI",
                                 "DOVIWithHDR10", "DOVIWithHLG", "DOVIWithSDR",       "DOVIWithEL",
                                 "DOVIWithHDR10Plus", "DOVIWithELHDR10Plus"};
  return types;
}

// Dynamic-range types that VP9 can carry.
const CodecSet& Vp9HdrRangeTypes() {
  static const CodecSet types = {"HDR10", "HLG", "HDR10Plus"};
  return types;
}

constexpr const char* kSubtitleFormats[] = {"srt", "ass", "sub", "ssa", "smi", "pgssub", "dvdsub", "pgs"};
// Compared with the channel's inputstream override; a match raises the minimum segment count.
constexpr const char* kVantorPlayer = "inputstream.vantor";
constexpr int kMusicTranscodingBitrate = 1280000;
constexpr int kTimelineOffsetSeconds = 5;

// Any number without a case of its own falls back to h264, so the result is never empty.
std::string PreferredVideoCodec(int setting) {
  switch (setting) {
    case 1:
      return "hevc";
    case 2:
      return "av1";
    default:
      return "h264";
  }
}

// Each codec returned here is in the fragmented-MP4 copy set, and all but opus are in the MPEG-TS
// one. TranscodingProfiles relies on this when it builds its copy lists.
std::string PreferredAudioCodec(int setting) {
  switch (setting) {
    case 1:
      return "ac3";
    case 2:
      return "mp3";
    case 3:
      return "opus";
    default:
      return "aac";
  }
}

// Every entry between commas, empty ones included; none in an empty text.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> entries;
  std::istringstream stream(list);
  for (std::string entry; std::getline(stream, entry, ',');) entries.push_back(entry);
  // getline reports no entry after a final comma, so "a," would give just "a"; this adds the empty
  // one that follows. "a,,b" needs no help and gives three entries.
  if (!list.empty() && list.back() == ',') entries.emplace_back();
  return entries;
}

std::string JoinList(const std::vector<std::string>& entries) {
  std::string joined;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) joined += ',';
    joined += entries[i];
  }
  return joined;
}

// The copyable codecs of `list` (empty entries dropped), led by `preferred`
// when it is copyable, else by the list's first copyable one; empty when
// none is copyable.
std::string HlsCopyList(const std::string& list, const std::string& preferred, const CodecSet& allowed) {
  // With the list "dts,ac3,aac", preferred "aac" and the MPEG-TS set the result is "aac,ac3": dts
  // may not be copied, and aac moves to the front.
  std::vector<std::string> entries = SplitList(list);
  std::erase(entries, std::string());
  std::string first;
  // The preferred codec leads even when the list does not name it: "ac3" with preferred "mp3"
  // gives "mp3,ac3".
  if (allowed.contains(preferred)) {
    first = preferred;
  } else {
    for (const std::string& entry : entries)
      if (allowed.contains(entry)) {
        first = entry;
        break;
      }
  }
  if (first.empty()) return {};
  std::vector<std::string> result = {first};
  // Skipping `first` keeps the leading codec from appearing twice.
  for (const std::string& entry : entries)
    if (entry != first && allowed.contains(entry)) result.push_back(entry);
  return JoinList(result);
}

// The values every part of the profile is built from.
struct ProfileInputs {
  ForcingValues forcing;
  // Remux-only lets the server repackage the stream; it lifts the bitrate and channel limits and
  // widens the codec lists to everything copyable.
  bool remuxOnly = false;
  std::string preferredVideo;
  std::string preferredAudio;
  int32_t bitrate = kUnlimitedBitrate;
  std::string audioCodecs;    // the setting, as written
  std::string audioList;      // the preferred audio codec first
  CodecSet videoSet;          // the direct-play video codecs
  std::string videoList;
  // "h264_10bit" and "hevc_rext" are names of the setting, not codecs. They become these flags,
  // are merged into "h264" and "hevc" in `videoList`, and decide which limits CodecProfiles adds.
  bool h264 = false;
  bool h264Deep = false;
  bool hevc = false;
  bool hevcRext = false;
  bool anyHevc = false;
  int minSegments = 1;
  int maxAudioChannels = 0;
};

// Puts h264 and hevc first, then the rest in alphabetical order, since the set is sorted.
// "vp9,hevc,h264_10bit,av1" becomes "h264,hevc,av1,vp9".
std::string BuildVideoList(const ProfileInputs& in) {
  std::vector<std::string> codecs;
  if (in.h264 || in.h264Deep) codecs.push_back("h264");
  if (in.anyHevc) codecs.push_back("hevc");
  for (const std::string& codec : in.videoSet)
    if (codec != "h264" && codec != "h264_10bit" && codec != "hevc" && codec != "hevc_rext") codecs.push_back(codec);
  return JoinList(codecs);
}

// The order matters: the forcing values decide the bitrate, and the codec flags must be set before
// BuildVideoList reads them.
ProfileInputs ReadInputs(const ChannelOverrides& overrides, const InstanceSettings& settings) {
  ProfileInputs in;
  in.forcing = ForcingValues::Of(overrides, settings);
  in.remuxOnly = in.forcing.RemuxOnly();
  in.preferredVideo = PreferredVideoCodec(settings.GetPreferredVideoCodec());
  in.preferredAudio = PreferredAudioCodec(settings.GetPreferredAudioCodec());
  // A stream above a bitrate cap can meet it only by being re-encoded, which both of these modes
  // are meant to avoid, so the configured limit is not applied to them.
  in.bitrate = in.forcing.directPlay || in.remuxOnly ? kUnlimitedBitrate : RequestBitrateLimit(overrides, settings);
  in.audioCodecs = settings.GetDirectPlayAudioCodecs();
  // The preferred codec moves to the front and its other mention is skipped: "ac3,aac" with
  // preferred "aac" becomes "aac,ac3".
  std::vector<std::string> audio = {in.preferredAudio};
  for (const std::string& codec : SplitList(in.audioCodecs))
    if (codec != in.preferredAudio) audio.push_back(codec);
  in.audioList = JoinList(audio);
  const std::vector<std::string> video = SplitList(settings.GetDirectPlayVideoCodecs());
  // The set also removes duplicates from the setting.
  in.videoSet = CodecSet(video.begin(), video.end());
  in.h264 = in.videoSet.contains("h264");
  in.h264Deep = in.videoSet.contains("h264_10bit");
  in.hevc = in.videoSet.contains("hevc");
  in.hevcRext = in.videoSet.contains("hevc_rext");
  in.anyHevc = in.hevc || in.hevcRext;
  in.videoList = BuildVideoList(in);
  in.minSegments = overrides.inputstream == kVantorPlayer ? 3 : 1;
  in.maxAudioChannels = settings.GetMaxAudioChannels();
  return in;
}

Json::Value TranscodingProfile(const ProfileInputs& in, const char* container, const std::string& audio,
                               const std::string& video) {
  Json::Value profile;
  profile["Container"] = container;
  profile["Type"] = "Video";
  profile["AudioCodec"] = audio;
  profile["VideoCodec"] = video;
  profile["Context"] = "Streaming";
  profile["Protocol"] = "hls";
  // A channel cap could call for a downmix and so for re-encoding the audio; remux-only therefore
  // sends none.
  if (!in.remuxOnly) profile["MaxAudioChannels"] = std::to_string(in.maxAudioChannels);
  // The counts are sent as JSON strings, not numbers.
  profile["MinSegments"] = std::to_string(in.minSegments);
  profile["BreakOnNonKeyFrames"] = true;
  return profile;
}

// MPEG-TS takes no AV1 and no Opus; fragmented MP4 carries AV1.
Json::Value TranscodingProfiles(const ProfileInputs& in) {
  // Outside remux-only each container gets a single audio codec, the one to encode to. Remux-only
  // replaces it by a list of codecs that may be copied.
  std::string mp4Audio = in.preferredAudio;
  // As MPEG-TS cannot take opus here, aac stands in for it in that container alone; the MP4
  // profile keeps opus.
  const std::string tsPreferredAudio = in.preferredAudio == "opus" ? "aac" : in.preferredAudio;
  std::string tsAudio = tsPreferredAudio;
  if (in.remuxOnly) {
    // With the setting "dts,ac3,opus" and opus preferred, the MP4 list becomes "opus,dts,ac3" and
    // the MPEG-TS list "aac,ac3".
    const std::string mp4Copy = HlsCopyList(in.audioCodecs, in.preferredAudio, MP4_COPY_AUDIO_CODECS);
    if (!mp4Copy.empty()) mp4Audio = mp4Copy;
    const std::string tsCopy = HlsCopyList(in.audioCodecs, tsPreferredAudio, TS_COPY_AUDIO_CODECS);
    if (!tsCopy.empty()) tsAudio = tsCopy;
  }

  // AV1 cannot lead the MPEG-TS list, so hevc takes its place when the setting allows hevc in
  // either form. Otherwise the name stays "av1" and is skipped below, and the list starts with the
  // first other codec.
  const std::string firstTsVideo = in.preferredVideo == "av1" && in.anyHevc ? "hevc" : in.preferredVideo;
  std::vector<std::string> tsCodecs;
  if (firstTsVideo != "av1") tsCodecs.push_back(firstTsVideo);
  // With h264 preferred and the list "hevc,av1,vp9" this gives "h264,hevc,vp9".
  for (const std::string& codec : SplitList(in.videoList))
    if (codec != firstTsVideo && codec != "av1") tsCodecs.push_back(codec);
  std::string tsVideo = JoinList(tsCodecs);
  if (in.remuxOnly) {
    // Drops codecs that may not be copied into segments. If none is left, the unfiltered list
    // stays.
    const std::string copy = HlsCopyList(tsVideo, firstTsVideo, COPY_VIDEO_CODECS);
    if (!copy.empty()) tsVideo = copy;
  }

  const Json::Value ts = TranscodingProfile(in, "ts", tsAudio, tsVideo);
  const Json::Value mp4 = TranscodingProfile(in, "mp4", mp4Audio, "av1");
  Json::Value profiles(Json::arrayValue);
  // Both profiles are sent in each case; the one whose container suits the preferred video codec
  // goes first, so that it is considered before the other.
  profiles.append(in.preferredVideo == "av1" ? mp4 : ts);
  profiles.append(in.preferredVideo == "av1" ? ts : mp4);
  return profiles;
}

Json::Value DirectPlayProfiles(const ProfileInputs& in) {
  Json::Value profiles(Json::arrayValue);
  Json::Value audio;
  audio["Type"] = "Audio";
  // Forced direct play is answered before the checks below, so neither the bitrate limit nor the
  // codec settings play a part in it.
  if (in.forcing.directPlay) {
    Json::Value video;
    video["Type"] = "Video";
    video["Container"] = "";
    video["VideoCodec"] = "";
    video["AudioCodec"] = "";
    profiles.append(video);
    profiles.append(audio);
    return profiles;
  }
  // The preferred video codec is always declared playable.
  std::string directVideo = in.videoList;
  // A missing preferred codec goes to the end: "hevc,vp9" with h264 preferred becomes
  // "hevc,vp9,h264".
  if (directVideo.find(in.preferredVideo) == std::string::npos) {
    if (!directVideo.empty()) directVideo += ',';
    directVideo += in.preferredVideo;
  }
  // An empty array offers the server no direct play, which leaves remuxing or transcoding. That is
  // what the two forcing switches ask for, and what a bitrate limit needs to take effect.
  if (in.forcing.remux || in.forcing.transcode || !IsUnlimitedBitrate(in.bitrate) || directVideo.empty())
    return profiles;
  Json::Value video;
  video["Type"] = "Video";
  video["VideoCodec"] = directVideo;
  video["AudioCodec"] = in.audioList;
  profiles.append(video);
  profiles.append(audio);
  return profiles;
}

Json::Value Condition(const char* condition, const char* property, const std::string& value) {
  Json::Value json;
  json["Condition"] = condition;
  json["Property"] = property;
  json["Value"] = value;
  return json;
}

Json::Value VideoCodecProfile(const char* codec, const Json::Value& condition) {
  Json::Value profile;
  profile["Type"] = "Video";
  // Without a "Codec" field the conditions hold for video of every codec; the width limit uses
  // this.
  if (codec != nullptr) profile["Codec"] = codec;
  // "Conditions" does not exist yet: indexing creates it as null, and append turns it into an
  // array.
  profile["Conditions"].append(condition);
  return profile;
}

// Limits a codec to SDR plus the allowed types it can carry; nothing when
// every type it can carry is allowed. The Dolby Vision marker lets the
// server pass on an invalid Dolby Vision layer when HDR10 is allowed.
void AddRangeTypeProfile(const char* codec, const CodecSet& known, bool doviMarker, const CodecSet& allowed,
                         Json::Value& profiles) {
  // The absence of a profile is what means "no limit", so this returns before anything is written.
  // One known type that is not allowed is enough to need the profile.
  bool allKnownAllowed = true;
  for (const std::string& type : known) allKnownAllowed = allKnownAllowed && allowed.contains(type);
  if (allKnownAllowed) return;
  std::string value = "SDR";
  // With HDR10 and HLG allowed, vp9 gets "SDR|HDR10|HLG" and hevc the same followed by
  // "|DOVIInvalid". With nothing allowed, "SDR" alone remains.
  for (const std::string& type : HdrRangeTypes())
    if (known.contains(type) && allowed.contains(type)) {
      value += '|';
      value += type;
    }
  if (doviMarker && allowed.contains("HDR10")) value += "|DOVIInvalid";
  Json::Value condition = Condition("EqualsAny", "VideoRangeType", value);
  // Not required means that a stream whose range type the server does not know is still accepted.
  condition["IsRequired"] = false;
  profiles.append(VideoCodecProfile(codec, condition));
}

Json::Value CodecProfiles(const ProfileInputs& in, const InstanceSettings& settings) {
  Json::Value profiles(Json::arrayValue);
  // The limit is added when the setting names plain h264 without the 10-bit entry. If the 10-bit
  // entry is present, h264 gets no depth limit.
  if (in.h264 && !in.h264Deep)
    profiles.append(VideoCodecProfile("h264", Condition("LessThanEqual", "VideoBitDepth", "8")));
  // The same pattern for hevc: without the "hevc_rext" entry, the Main and Main 10 profiles are
  // accepted and others are not.
  if (in.hevc && !in.hevcRext)
    profiles.append(VideoCodecProfile("hevc", Condition("EqualsAny", "VideoProfile", "main|main 10")));
  // Forced direct play keeps the depth and profile limits above but drops those on dynamic range
  // and width.
  if (in.forcing.directPlay) return profiles;

  CodecSet allowed;
  // Unknown names and empty entries are left out here, so they cannot reach the condition text
  // sent to the server.
  for (const std::string& type : SplitList(settings.GetAllowedHdrTypes()))
    if (HdrRangeTypes().contains(type)) allowed.insert(type);
  // Each codec gets a range limit only if the setting lists it; the vp9 call passes its smaller
  // set and no Dolby Vision marker.
  if (in.anyHevc) AddRangeTypeProfile("hevc", HdrRangeTypes(), true, allowed, profiles);
  if (in.videoSet.contains("av1")) AddRangeTypeProfile("av1", HdrRangeTypes(), true, allowed, profiles);
  if (in.videoSet.contains("vp9")) AddRangeTypeProfile("vp9", Vp9HdrRangeTypes(), false, allowed, profiles);

  const int resolution = settings.GetMaxResolution();
  // The setting is an index into the width table. The check keeps the lookup within entries 0 to
  // 4, and a value outside them means no width limit.
  if (resolution >= 0 && resolution <= 4) {
    Json::Value condition = Condition("LessThanEqual", "Width", std::to_string(MAX_WIDTH_TABLE[resolution]));
    condition["IsRequired"] = false;
    profiles.append(VideoCodecProfile(nullptr, condition));
  }
  return profiles;
}

Json::Value SubtitleProfiles() {
  Json::Value profiles(Json::arrayValue);
  for (const char* format : kSubtitleFormats) {
    // Eight formats with two methods each give 16 entries, embedded before external for each
    // format.
    for (const char* method : {"Embed", "External"}) {
      Json::Value profile;
      profile["Format"] = format;
      profile["Method"] = method;
      profiles.append(profile);
    }
  }
  return profiles;
}

}  // namespace

Json::Value JellyfinChannelLoader::BuildDeviceProfile(const ChannelOverrides& overrides) const {
  // The inputs are gathered once so that the parts agree with each other; the HDR types and the
  // resolution are read separately, in CodecProfiles.
  const ProfileInputs in = ReadInputs(overrides, *m_settings);
  Json::Value profile;
  profile["Name"] = "Mivu";
  // Both limits carry the same value, so a channel's cap holds for streams sent unchanged as well
  // as for converted ones.
  profile["MaxStreamingBitrate"] = in.bitrate;
  profile["MaxStaticBitrate"] = in.bitrate;
  profile["MusicStreamingTranscodingBitrate"] = kMusicTranscodingBitrate;
  profile["TimelineOffsetSeconds"] = kTimelineOffsetSeconds;
  profile["TranscodingProfiles"] = TranscodingProfiles(in);
  profile["DirectPlayProfiles"] = DirectPlayProfiles(in);
  profile["CodecProfiles"] = CodecProfiles(in, *m_settings);
  profile["SubtitleProfiles"] = SubtitleProfiles();
  // Sent as explicit empty arrays, so the server receives lists without entries rather than null
  // or a missing field.
  profile["ResponseProfiles"] = Json::Value(Json::arrayValue);
  profile["ContainerProfiles"] = Json::Value(Json::arrayValue);
  return profile;
}

}  // namespace tunora::jellyfin
