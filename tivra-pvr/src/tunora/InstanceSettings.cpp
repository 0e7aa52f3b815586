/*
 * Loads the settings from the host into a Values object, applies fallbacks and limits on the way,
 * and hands single values out again. ReadSettings drives the four static readers, which fill a
 * copy no other thread can see and so need no lock; only the snapshot at its start and the merge
 * at its end touch m_values. The getters go through Get, which locks and copies. The setters
 * change m_values first and write to the host afterwards, and the merge relies on that order to
 * notice a login value set while a read was running.
 */
#include "tunora/InstanceSettings.h"

#include <mivu/Settings.h>

#include <algorithm>
#include <utility>

#include "tunora/DeviceId.h"

namespace tunora {

namespace {

using mivu::addon::ReadSettingBool;
using mivu::addon::ReadSettingInt;
using mivu::addon::ReadSettingString;

// The player choice that no longer exists, and the one that replaces it.
constexpr int kRetiredInputStream = 3;
constexpr int kReplacementInputStream = 0;
// A year: the update thread measures the period in nanoseconds, which a
// larger count of hours would overflow.
constexpr int kLongestUpdateIntervalHours = 24 * 365;

}  // namespace

// At this point m_values still holds the initializers of Values, so on the first read the codec
// lists fall back to those. Constructing the object can already write to the host, for instance a
// new device id.
InstanceSettings::InstanceSettings() { ReadSettings(); }

// Host calls are made without the lock: the values are gathered in a
// private copy and swapped in at the end. The three codec lists fall back
// to the value held before the read. A login value that a setter changed
// while the read ran is newer than what the read found, so it stays.
void InstanceSettings::ReadSettings() {
  // Starts from the initializers of Values and not from m_values: apart from the three lists
  // copied below, a key the host has no value for returns to its fixed fallback instead of keeping
  // what was held.
  Values values;
  // The snapshot serves twice: it supplies the fallbacks of the lists, and the merge at the end
  // compares against it to see what a setter changed in the meantime.
  Values before;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    before = m_values;
  }
  values.directPlayVideoCodecs = before.directPlayVideoCodecs;
  values.directPlayAudioCodecs = before.directPlayAudioCodecs;
  values.allowedHdrTypes = before.allowedHdrTypes;
  ReadConnectionSettings(values);
  ReadPlaybackSettings(values);
  // Has to run before ReadCatchupAndIntervalSettings: it may write "referencePlaylistEnabled",
  // which that function then reads.
  ReadReferencePlaylistLocation(values);
  ReadCatchupAndIntervalSettings(values);

  // One lock spans the comparison and the swap, so no setter can slip in between and have its
  // value overwritten.
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const auto member : {&Values::jellyfinServerName, &Values::jellyfinDisplayUsername,
                            &Values::jellyfinAccessToken, &Values::jellyfinUserId}) {
    // If the token was "a" in the snapshot and is "b" now, a setter ran during the read and "b" is
    // kept, whichever of the two the host returned. If it is still "a", the value from the host is
    // taken.
    if (m_values.*member != before.*member) values.*member = m_values.*member;
  }
  if (m_values.isLoggedIn != before.isLoggedIn) values.isLoggedIn = m_values.isLoggedIn;
  m_values = std::move(values);
}

void InstanceSettings::ReadConnectionSettings(Values& values) {
  values.deviceId = ReadSettingString("deviceId", "");
  // The new id is written back so that later reads find it; without the write each read would
  // produce a different id.
  if (values.deviceId.empty()) {
    values.deviceId = GenerateDeviceId();
    mivu::addon::WriteSettingString("deviceId", values.deviceId);
  }
  values.jellyfinServerAddress = ReadSettingString("jellyfinServerAddress", "");
  values.isLoggedIn = ReadSettingBool("isLoggedIn", false);
  values.jellyfinServerName = ReadSettingString("jellyfinServerName", "");
  values.jellyfinDisplayUsername = ReadSettingString("jellyfinDisplayUsername", "");
  values.jellyfinAccessToken = ReadSettingString("jellyfinAccessToken", "");
  values.jellyfinUserId = ReadSettingString("jellyfinUserId", "");
}

void InstanceSettings::ReadPlaybackSettings(Values& values) {
  values.forceTranscode = ReadSettingBool("forceTranscode", false);
  values.forceTranscoding = ReadSettingBool("forceTranscoding", false);
  // The second argument is the list ReadSettings put into `values` beforehand, so a missing key
  // leaves the list as it was.
  values.directPlayVideoCodecs = ReadSettingString("directPlayVideoCodecs", values.directPlayVideoCodecs);
  values.directPlayAudioCodecs = ReadSettingString("directPlayAudioCodecs", values.directPlayAudioCodecs);
  values.allowedHdrTypes = ReadSettingString("allowedHdrTypes", values.allowedHdrTypes);
  values.preferredVideoCodec = ReadSettingInt("preferredVideoCodec", 0);
  values.preferredAudioCodec = ReadSettingInt("preferredAudioCodec", 0);
  values.maxAudioChannels = ReadSettingInt("maxAudioChannels", 8);
  values.maxStreamingBitrate = ReadSettingInt("maxStreamingBitrate", 15);
  values.maxResolution = ReadSettingInt("maxResolution", 5);
  values.inputStream = ReadSettingInt("inputStream", 2);
  // Changed both here and in the host, so 3 is never stored in m_values. Other numbers pass
  // unchecked; PlayerOfSetting returns no player for those it doesn't know.
  if (values.inputStream == kRetiredInputStream) {
    values.inputStream = kReplacementInputStream;
    mivu::addon::WriteSettingInt("inputStream", kReplacementInputStream);
  }
  values.timeshiftEnabled = ReadSettingBool("timeshiftEnabled", true);
  values.inProgressInputStream = ReadSettingInt("inProgressInputStream", 1);
  values.mediaSegmentsEnabled = ReadSettingBool("mediaSegmentsEnabled", false);
  values.skipCommercialMode = ReadSettingInt("skipCommercialMode", 2);
}

// A path type below 0 means the current keys were never written: the
// legacy catch-up playlist keys, when set, are moved over once.
void InstanceSettings::ReadReferencePlaylistLocation(Values& values) {
  // All six location keys are read before the first write, so the decisions below rest on the
  // state the host had at the start.
  const std::string path = ReadSettingString("referencePlaylistPath", "");
  const std::string url = ReadSettingString("referencePlaylistUrl", "");
  const int pathType = ReadSettingInt("referencePlaylistPathType", -1);
  const std::string legacyPath = ReadSettingString("catchupM3UPath", "");
  const std::string legacyUrl = ReadSettingString("catchupM3UUrl", "");
  const int legacyPathType = ReadSettingInt("catchupM3UPathType", 0);

  if (pathType >= 0) {
    // Type 0 selects the path and any higher number the URL. The choice is made even when the
    // selected text is empty; the other one is not tried.
    values.referencePlaylistLocation = pathType == 0 ? path : url;
    return;
  }
  // Nothing is written here, so the type stays unset and the next read looks for legacy keys
  // again.
  if (legacyPath.empty() && legacyUrl.empty()) {
    values.referencePlaylistLocation = path;
    return;
  }
  // Once a type of 0 or more is stored, the next read returns at the first branch, and later
  // changes to the legacy keys have no effect.
  mivu::addon::WriteSettingInt("referencePlaylistPathType", legacyPathType);
  mivu::addon::WriteSettingString("referencePlaylistPath", legacyPath);
  mivu::addon::WriteSettingString("referencePlaylistUrl", legacyUrl);
  // Taken from the legacy values directly, so this read already yields the location without
  // reading the new keys again. With type 1, for example, it is the legacy URL.
  values.referencePlaylistLocation = legacyPathType == 0 ? legacyPath : legacyUrl;
  // The flag is only ever turned on here: when catch-up is off, "referencePlaylistEnabled" keeps
  // the value the host has.
  if (ReadSettingBool("catchupEnabled", false)) mivu::addon::WriteSettingBool("referencePlaylistEnabled", true);
}

void InstanceSettings::ReadCatchupAndIntervalSettings(Values& values) {
  values.referencePlaylistEnabled = ReadSettingBool("referencePlaylistEnabled", false);
  values.catchupEnabled = ReadSettingBool("catchupEnabled", false);
  values.catchupQueryFormat = ReadSettingString("catchupQueryFormat", "");
  values.catchupDays = ReadSettingInt("catchupDays", 5);
  values.allChannelsCatchupMode = ReadSettingInt("allChannelsCatchupMode", 0);
  values.catchupPlayEpgAsLive = ReadSettingBool("catchupPlayEpgAsLive", false);
  // A negative buffer counts as none: -5 becomes 0. There is no upper limit.
  values.catchupWatchEpgBeginBufferMins = std::max(0, ReadSettingInt("catchupWatchEpgBeginBufferMins", 5));
  values.catchupWatchEpgEndBufferMins = std::max(0, ReadSettingInt("catchupWatchEpgEndBufferMins", 15));
  values.catchupOnlyOnFinishedProgrammes = ReadSettingBool("catchupOnlyOnFinishedProgrammes", false);
  // Only the upper end is limited, to 8760 hours. Zero and negative numbers are stored as they are
  // and raised to one hour in GetJellyfinUpdatePeriod.
  values.jellyfinUpdateIntervalHours =
      std::min(ReadSettingInt("jellyfinUpdateIntervalHours", 24), kLongestUpdateIntervalHours);
  // Kept within 15 to 3600 seconds: 5 becomes 15 and 7200 becomes 3600.
  values.timerRecordingPollInterval = std::clamp(ReadSettingInt("timerRecordingPollInterval", 60), 15, 3600);
  const int timeout = ReadSettingInt("connectionchecktimeout", 10);
  // Zero and negative timeouts become 1; large ones are kept.
  values.connectionchecktimeout = timeout <= 1 ? 1 : timeout;
  const int interval = ReadSettingInt("connectioncheckinterval", 60);
  // At least 5 seconds, so a setting of 0 cannot make the ping thread run without a pause.
  values.connectioncheckinterval = interval <= 5 ? 5 : interval;
}

// The member pointer picks the field, and the result is copied before the lock is released, so
// callers never hold a reference into m_values. Each call locks separately: two getters in a row
// can return values from before and after a ReadSettings.
template <typename T>
T InstanceSettings::Get(T Values::*member) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_values.*member;
}

std::string InstanceSettings::GetDeviceId() const { return Get(&Values::deviceId); }
std::string InstanceSettings::GetJellyfinServerAddress() const { return Get(&Values::jellyfinServerAddress); }
bool InstanceSettings::IsLoggedIn() const { return Get(&Values::isLoggedIn); }
std::string InstanceSettings::GetJellyfinServerName() const { return Get(&Values::jellyfinServerName); }
std::string InstanceSettings::GetJellyfinDisplayUsername() const { return Get(&Values::jellyfinDisplayUsername); }
std::string InstanceSettings::GetJellyfinAccessToken() const { return Get(&Values::jellyfinAccessToken); }
std::string InstanceSettings::GetJellyfinUserId() const { return Get(&Values::jellyfinUserId); }
// Read from a key of its own, "forceTranscode"; neither this flag nor "forceTranscoding"
// influences the other in this class.
bool InstanceSettings::GetForceTranscode() const { return Get(&Values::forceTranscode); }
bool InstanceSettings::GetForceTranscoding() const { return Get(&Values::forceTranscoding); }
std::string InstanceSettings::GetDirectPlayVideoCodecs() const { return Get(&Values::directPlayVideoCodecs); }
std::string InstanceSettings::GetDirectPlayAudioCodecs() const { return Get(&Values::directPlayAudioCodecs); }
std::string InstanceSettings::GetAllowedHdrTypes() const { return Get(&Values::allowedHdrTypes); }
int InstanceSettings::GetPreferredVideoCodec() const { return Get(&Values::preferredVideoCodec); }
int InstanceSettings::GetPreferredAudioCodec() const { return Get(&Values::preferredAudioCodec); }
int InstanceSettings::GetMaxAudioChannels() const { return Get(&Values::maxAudioChannels); }
int InstanceSettings::GetMaxStreamingBitrate() const { return Get(&Values::maxStreamingBitrate); }
int InstanceSettings::GetMaxResolution() const { return Get(&Values::maxResolution); }
int InstanceSettings::GetInputStream() const { return Get(&Values::inputStream); }
bool InstanceSettings::IsTimeshiftEnabled() const { return Get(&Values::timeshiftEnabled); }
int InstanceSettings::GetInProgressInputStream() const { return Get(&Values::inProgressInputStream); }
bool InstanceSettings::IsMediaSegmentsEnabled() const { return Get(&Values::mediaSegmentsEnabled); }
int InstanceSettings::GetSkipCommercialMode() const { return Get(&Values::skipCommercialMode); }
// Holds a path or a URL without saying which, and is filled even when the reference playlist is
// disabled; IsReferencePlaylistEnabled has to be asked separately.
std::string InstanceSettings::GetReferencePlaylistLocation() const { return Get(&Values::referencePlaylistLocation); }
bool InstanceSettings::IsReferencePlaylistEnabled() const { return Get(&Values::referencePlaylistEnabled); }
bool InstanceSettings::IsCatchupEnabled() const { return Get(&Values::catchupEnabled); }
std::string InstanceSettings::GetCatchupQueryFormat() const { return Get(&Values::catchupQueryFormat); }
int InstanceSettings::GetCatchupDays() const { return Get(&Values::catchupDays); }
int InstanceSettings::GetAllChannelsCatchupMode() const { return Get(&Values::allChannelsCatchupMode); }
bool InstanceSettings::CatchupPlayEpgAsLive() const { return Get(&Values::catchupPlayEpgAsLive); }
int InstanceSettings::GetCatchupWatchEpgBeginBufferMins() const { return Get(&Values::catchupWatchEpgBeginBufferMins); }
int InstanceSettings::GetCatchupWatchEpgEndBufferMins() const { return Get(&Values::catchupWatchEpgEndBufferMins); }
bool InstanceSettings::CatchupOnlyOnFinishedProgrammes() const { return Get(&Values::catchupOnlyOnFinishedProgrammes); }
// The stored number, possibly zero or negative. For waiting, use GetJellyfinUpdatePeriod, which
// has the lower limit.
int InstanceSettings::GetJellyfinUpdateIntervalHours() const { return Get(&Values::jellyfinUpdateIntervalHours); }
int InstanceSettings::GetTimerRecordingPollInterval() const { return Get(&Values::timerRecordingPollInterval); }
int InstanceSettings::GetConnectionCheckTimeout() const { return Get(&Values::connectionchecktimeout); }
int InstanceSettings::GetConnectionCheckInterval() const { return Get(&Values::connectioncheckinterval); }

std::chrono::seconds InstanceSettings::GetJellyfinUpdatePeriod() const {
  const int hours = GetJellyfinUpdateIntervalHours();
  // The cast makes the multiplication 64-bit. Hours of -3, 0 and 1 all give 3600 seconds, and 24
  // gives 86400.
  return std::chrono::seconds(static_cast<int64_t>(hours < 2 ? 1 : hours) * 3600);
}

std::chrono::seconds InstanceSettings::GetTimerRecordingPollPeriod() const {
  return std::chrono::seconds(GetTimerRecordingPollInterval());
}

std::chrono::seconds InstanceSettings::GetConnectionCheckPeriod() const {
  return std::chrono::seconds(GetConnectionCheckInterval());
}

// Comparison and assignment share one lock, so of two threads setting the same new value only one
// goes on to write it. The inner block ends before the host call to release the lock, and the
// early return leaves the whole function, skipping the write.
void InstanceSettings::SetText(std::string Values::*member, const char* key, const std::string& value) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_values.*member == value) return;
    m_values.*member = value;
  }
  mivu::addon::WriteSettingString(key, value);
}

// In this setter and the three below, the member and the key must belong together as in
// ReadConnectionSettings; otherwise the value would come back in another field on the next read.
void InstanceSettings::SetJellyfinAccessToken(const std::string& value) {
  SetText(&Values::jellyfinAccessToken, "jellyfinAccessToken", value);
}

void InstanceSettings::SetJellyfinUserId(const std::string& value) {
  SetText(&Values::jellyfinUserId, "jellyfinUserId", value);
}

void InstanceSettings::SetJellyfinDisplayUsername(const std::string& value) {
  SetText(&Values::jellyfinDisplayUsername, "jellyfinDisplayUsername", value);
}

void InstanceSettings::SetJellyfinServerName(const std::string& value) {
  SetText(&Values::jellyfinServerName, "jellyfinServerName", value);
}

// The same steps as SetText, written out because that function handles strings only.
void InstanceSettings::SetIsLoggedIn(bool value) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_values.isLoggedIn == value) return;
    m_values.isLoggedIn = value;
  }
  mivu::addon::WriteSettingBool("isLoggedIn", value);
}

}  // namespace tunora
