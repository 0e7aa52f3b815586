#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace tunora {

// Every setting of one PVR instance, read from the host. Shared by the
// instance's classes; each accessor copies its value out under the object's
// lock, and writes to the host happen only after the lock is released, so
// host calls never run while it is held. Safe from any thread.
class InstanceSettings {
 public:
  // Reads every setting (see ReadSettings).
  InstanceSettings();
  InstanceSettings(const InstanceSettings&) = delete;
  InstanceSettings& operator=(const InstanceSettings&) = delete;

  // Reads all keys from the host in a fixed order, keeping each key's
  // fallback when the host has no value; generates and writes back a
  // missing device id, replaces the retired player choice 3 with 0 and
  // moves the legacy reference-playlist keys to their current names.
  void ReadSettings();

  std::string GetDeviceId() const;
  std::string GetJellyfinServerAddress() const;
  bool IsLoggedIn() const;
  std::string GetJellyfinServerName() const;
  std::string GetJellyfinDisplayUsername() const;
  std::string GetJellyfinAccessToken() const;
  std::string GetJellyfinUserId() const;
  bool GetForceTranscode() const;
  bool GetForceTranscoding() const;
  std::string GetDirectPlayVideoCodecs() const;
  std::string GetDirectPlayAudioCodecs() const;
  std::string GetAllowedHdrTypes() const;
  int GetPreferredVideoCodec() const;
  int GetPreferredAudioCodec() const;
  int GetMaxAudioChannels() const;
  int GetMaxStreamingBitrate() const;
  int GetMaxResolution() const;
  int GetInputStream() const;
  bool IsTimeshiftEnabled() const;
  int GetInProgressInputStream() const;
  bool IsMediaSegmentsEnabled() const;
  int GetSkipCommercialMode() const;
  std::string GetReferencePlaylistLocation() const;
  bool IsReferencePlaylistEnabled() const;
  bool IsCatchupEnabled() const;
  std::string GetCatchupQueryFormat() const;
  int GetCatchupDays() const;
  int GetAllChannelsCatchupMode() const;
  bool CatchupPlayEpgAsLive() const;
  int GetCatchupWatchEpgBeginBufferMins() const;
  int GetCatchupWatchEpgEndBufferMins() const;
  bool CatchupOnlyOnFinishedProgrammes() const;
  int GetJellyfinUpdateIntervalHours() const;
  int GetTimerRecordingPollInterval() const;
  int GetConnectionCheckTimeout() const;
  int GetConnectionCheckInterval() const;

  // The intervals as durations, so callers never multiply 32-bit values.
  // The channel update period is at least one hour.
  std::chrono::seconds GetJellyfinUpdatePeriod() const;
  std::chrono::seconds GetTimerRecordingPollPeriod() const;
  std::chrono::seconds GetConnectionCheckPeriod() const;

  // Each setter changes the member and writes the key to the host, only
  // when the value differs from the one held.
  void SetJellyfinAccessToken(const std::string& value);
  void SetJellyfinUserId(const std::string& value);
  void SetJellyfinDisplayUsername(const std::string& value);
  void SetJellyfinServerName(const std::string& value);
  void SetIsLoggedIn(bool value);

  // Why the configured address cannot be used, for a log line that names
  // no part of it: a scheme other than http and https, or a user part with
  // a raw '@', '/', '?', '#' or '|' (mivu/tools/UrlUserPart.h). Empty for
  // a usable or empty address.
  std::string GetJellyfinAddressProblem() const;
  // scheme://host:port of the configured address (a missing scheme means
  // http, a missing port 8096 or 443; any path, query and fragment are
  // dropped, a user part kept), or empty when there is none or it cannot
  // be used. It may hold a password: log or show it only through
  // WebUtils::RedactUrl.
  std::string GetJellyfinBaseUrl() const;
  // The host part of the base URL (IPv6 keeps its brackets), or empty.
  std::string GetJellyfinHost() const;
  // Plain HTTP to a host that is neither loopback nor in a private or
  // local range.
  bool IsInsecureRemoteConnection() const;

 private:
  struct Values {
    std::string deviceId;
    std::string jellyfinServerAddress;
    bool isLoggedIn = false;
    std::string jellyfinServerName;
    std::string jellyfinDisplayUsername;
    std::string jellyfinAccessToken;
    std::string jellyfinUserId;
    bool forceTranscode = false;
    bool forceTranscoding = false;
    std::string directPlayVideoCodecs = "h264,h264_10bit,hevc,hevc_rext,av1,mpeg2video,vp9,vc1";
    std::string directPlayAudioCodecs = "aac,mp2,mp3,ac3,eac3,opus,flac,dts";
    std::string allowedHdrTypes =
        "HDR10,HLG,HDR10Plus,DOVI,DOVIWithHDR10,DOVIWithHLG,DOVIWithSDR,DOVIWithEL,DOVIWithHDR10Plus,"
        "DOVIWithELHDR10Plus";
    int preferredVideoCodec = 0;
    int preferredAudioCodec = 0;
    int maxAudioChannels = 8;
    int maxStreamingBitrate = 15;
    int maxResolution = 5;
    int inputStream = 2;
    bool timeshiftEnabled = true;
    int inProgressInputStream = 1;
    bool mediaSegmentsEnabled = false;
    int skipCommercialMode = 2;
    std::string referencePlaylistLocation;
    bool referencePlaylistEnabled = false;
    bool catchupEnabled = false;
    std::string catchupQueryFormat;
    int catchupDays = 5;
    int allChannelsCatchupMode = 0;
    bool catchupPlayEpgAsLive = false;
    int catchupWatchEpgBeginBufferMins = 5;
    int catchupWatchEpgEndBufferMins = 15;
    bool catchupOnlyOnFinishedProgrammes = false;
    int jellyfinUpdateIntervalHours = 24;
    int timerRecordingPollInterval = 60;
    int connectionchecktimeout = 10;
    int connectioncheckinterval = 60;
  };

  template <typename T>
  T Get(T Values::*member) const;
  void SetText(std::string Values::*member, const char* key, const std::string& value);
  static void ReadConnectionSettings(Values& values);
  static void ReadPlaybackSettings(Values& values);
  static void ReadReferencePlaylistLocation(Values& values);
  static void ReadCatchupAndIntervalSettings(Values& values);

  mutable std::mutex m_mutex;
  Values m_values;
};

}  // namespace tunora
