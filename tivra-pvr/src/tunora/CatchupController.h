#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "tunora/utilities/Clock.h"

namespace mivu::addon {
class PVREPGTag;
}

namespace tunora {

class InstanceSettings;
namespace data {
class Channel;
}

// Turns a channel's catch-up template into the URL of a past programme and
// describes the catch-up window to the direct-playback player. Keeps the
// window between a guide-entry request and the channel request that may
// follow it. Not locked: the PVR instance calls it under its own lock.
class CatchupController {
 public:
  using Properties = std::map<std::string, std::string>;

  CatchupController(std::shared_ptr<InstanceSettings> settings,
                    std::shared_ptr<utilities::Clock> clock = utilities::SystemClock());
  CatchupController(const CatchupController&) = delete;
  CatchupController& operator=(const CatchupController&) = delete;

  // A guide entry played in timeshift mode: the buffer reaches back the
  // channel's catch-up days (or to the programme start when older).
  void ProcessEPGTagForTimeshiftedPlayback(const mivu::addon::PVREPGTag& tag, const data::Channel& channel,
                                           Properties& properties);
  // A guide entry played as a video of the programme and its buffers.
  void ProcessEPGTagForVideoPlayback(const mivu::addon::PVREPGTag& tag, const data::Channel& channel,
                                     Properties& properties);
  // The channel request that continues a timeshifted guide entry.
  void ProcessChannelForPlayback(const data::Channel& channel, Properties& properties);
  // Adds the player's catch-up properties; present keys keep their values.
  void SetCatchupInputStreamProperties(bool playbackAsLive, const data::Channel& channel, Properties& properties);

  // The URL for the current window; empty without a window.
  std::string GetCatchupUrl(const data::Channel& channel) const;
  // The stream URL with the now-only rules for the current programme.
  std::string ProcessStreamUrl(const data::Channel& channel) const;
  // `url` with the now-only rules, without a programme.
  static std::string FormatLiveUrl(const std::string& url, const data::Channel& channel,
                                   const utilities::Clock& clock = *utilities::SystemClock());
  std::string GetCatchupUrlFormatString(const data::Channel& channel) const;
  int GetTimezoneShift(const data::Channel& channel) const;
  void UpdateProgrammeFrom(const mivu::addon::PVREPGTag& tag);

  int64_t GetCatchupStartTime() const { return m_catchupStartTime; }
  int64_t GetCatchupEndTime() const { return m_catchupEndTime; }
  int64_t GetTimeshiftBufferStartTime() const { return m_timeshiftBufferStartTime; }
  int64_t GetTimeshiftBufferOffset() const { return m_timeshiftBufferOffset; }
  bool GetResetCatchupState() const { return m_resetCatchupState; }
  bool IsFromTimeshiftedEpgTagCall() const { return m_fromTimeshiftedEpgTagCall; }

 private:
  static std::string FormatDateTimeNowOnly(const std::string& format, int64_t timezoneShiftSecs, int64_t programmeStart,
                                           int64_t programmeDuration, const utilities::Clock& clock);
  int64_t ProgrammeDuration(int64_t now) const;

  int64_t m_catchupStartTime = 0;
  int64_t m_catchupEndTime = 0;
  int64_t m_timeshiftBufferStartTime = 0;
  int64_t m_timeshiftBufferOffset = 0;
  bool m_resetCatchupState = false;
  bool m_fromTimeshiftedEpgTagCall = false;
  int64_t m_programmeStartTime = 0;
  int64_t m_programmeEndTime = 0;
  std::shared_ptr<InstanceSettings> m_settings;
  std::shared_ptr<utilities::Clock> m_clock;
};

}  // namespace tunora
