#include "tunora/CatchupController.h"

#include <mivu/pvr/EPG.h>

#include <utility>

#include "tunora/CatchupTemplate.h"
#include "tunora/InstanceSettings.h"
#include "tunora/data/Channel.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDefaultDuration = 3600;
// A playback start closer to now than this is played live.
constexpr int64_t kLiveMarginSecs = 5;
constexpr const char* kPlayerPrefix = "inputstream.sorvane.";

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

CatchupController::CatchupController(std::shared_ptr<InstanceSettings> settings,
                                     std::shared_ptr<utilities::Clock> clock)
    : m_settings(std::move(settings)), m_clock(std::move(clock)) {}

void CatchupController::ProcessEPGTagForTimeshiftedPlayback(const mivu::addon::PVREPGTag& tag,
                                                            const data::Channel& channel, Properties& properties) {
  m_programmeStartTime = m_catchupStartTime = tag.GetStartTime();
  m_programmeEndTime = m_catchupEndTime = tag.GetEndTime();
  if (channel.catchupSupportsTimeshifting) {
    const int64_t now = m_clock->WallTime();
    const int64_t beginOffset = now - m_programmeStartTime;
    int64_t window = static_cast<int64_t>(channel.catchupDays) * kSecondsPerDay;
    if (beginOffset > window) window = beginOffset;
    m_catchupStartTime = now - window;
    m_catchupEndTime = now;
    m_timeshiftBufferStartTime = now - window;
    m_timeshiftBufferOffset = window - beginOffset;
    SetCatchupInputStreamProperties(true, channel, properties);
  } else {
    m_timeshiftBufferStartTime = 0;
    m_timeshiftBufferOffset = 0;
    if (m_settings->CatchupPlayEpgAsLive()) properties.emplace("epgplaybackaslive", "true");
  }
  m_fromTimeshiftedEpgTagCall = true;
}

void CatchupController::ProcessEPGTagForVideoPlayback(const mivu::addon::PVREPGTag& tag, const data::Channel& channel,
                                                      Properties& properties) {
  m_programmeStartTime = tag.GetStartTime();
  m_programmeEndTime = tag.GetEndTime();
  const int64_t begin = static_cast<int64_t>(m_settings->GetCatchupWatchEpgBeginBufferMins()) * 60;
  const int64_t end = static_cast<int64_t>(m_settings->GetCatchupWatchEpgEndBufferMins()) * 60;
  m_catchupStartTime = m_programmeStartTime - begin;
  m_catchupEndTime = m_programmeEndTime + end;
  if (channel.catchupSupportsTimeshifting) {
    m_timeshiftBufferStartTime = m_catchupStartTime;
    m_timeshiftBufferOffset = begin;
    SetCatchupInputStreamProperties(false, channel, properties);
  } else {
    m_timeshiftBufferStartTime = 0;
    m_timeshiftBufferOffset = 0;
  }
  if (m_catchupStartTime > 0) m_resetCatchupState = true;
  m_fromTimeshiftedEpgTagCall = false;
}

void CatchupController::ProcessChannelForPlayback(const data::Channel& channel, Properties& properties) {
  m_resetCatchupState = false;
  m_fromTimeshiftedEpgTagCall = false;
  if (channel.IsCatchupSupported() && channel.catchupSupportsTimeshifting) {
    m_catchupStartTime = m_timeshiftBufferStartTime;
    SetCatchupInputStreamProperties(true, channel, properties);
  }
}

void CatchupController::SetCatchupInputStreamProperties(bool playbackAsLive, const data::Channel& channel,
                                                        Properties& properties) {
  const std::string prefix = kPlayerPrefix;
  const std::string formatString = GetCatchupUrlFormatString(channel);
  properties.emplace("epgplaybackaslive", TrueFalse(playbackAsLive));
  properties.emplace(prefix + "is_realtime_stream", "true");
  properties.emplace(prefix + "stream_mode", "catchup");
  properties.emplace(prefix + "default_url", channel.streamUrl);
  properties.emplace(prefix + "playback_as_live", TrueFalse(playbackAsLive));
  properties.emplace(prefix + "catchup_url_format_string", formatString);
  properties.emplace(prefix + "catchup_buffer_start_time", std::to_string(m_catchupStartTime));
  properties.emplace(prefix + "catchup_buffer_end_time", std::to_string(m_catchupEndTime));
  properties.emplace(prefix + "catchup_buffer_offset", std::to_string(m_timeshiftBufferOffset));
  properties.emplace(prefix + "timezone_shift", std::to_string(channel.catchupCorrectionSecs));
  properties.emplace(prefix + "catchup_terminates", TrueFalse(channel.catchupSourceTerminates));
  properties.emplace(prefix + "catchup_granularity", std::to_string(channel.catchupGranularitySecs));

  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - default_url: %s", "SetCatchupInputStreamProperties",
              WebUtils::RedactUrl(channel.streamUrl).c_str());
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - catchup_url_format_string: %s", "SetCatchupInputStreamProperties",
              WebUtils::RedactUrl(formatString).c_str());
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - buffer: start=%lld end=%lld offset=%lld", "SetCatchupInputStreamProperties",
              static_cast<long long>(m_catchupStartTime), static_cast<long long>(m_catchupEndTime),
              static_cast<long long>(m_timeshiftBufferOffset));
}

int64_t CatchupController::ProgrammeDuration(int64_t now) const {
  if (m_programmeStartTime <= 0 || m_programmeEndTime <= m_programmeStartTime) return kDefaultDuration;
  int64_t duration = m_programmeEndTime - m_programmeStartTime;
  if (!m_settings->CatchupPlayEpgAsLive() && m_resetCatchupState) {
    duration += (static_cast<int64_t>(m_settings->GetCatchupWatchEpgBeginBufferMins()) +
                 m_settings->GetCatchupWatchEpgEndBufferMins()) *
                60;
  }
  if (now < m_programmeStartTime + duration) duration = now - m_programmeStartTime;
  return duration;
}

std::string CatchupController::GetCatchupUrl(const data::Channel& channel) const {
  if (m_catchupStartTime <= 0) return {};
  const int64_t now = m_clock->WallTime();
  const int64_t duration = ProgrammeDuration(now);

  std::string url;
  if (m_catchupStartTime + m_timeshiftBufferOffset < now - kLiveMarginSecs) {
    const int64_t start = m_catchupStartTime + m_timeshiftBufferOffset - channel.catchupCorrectionSecs;
    url = catchup_template::FormatFull(channel.catchupSource, start, start + duration, now, duration);
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - \"%s\"", "FormatDateTime", WebUtils::RedactUrl(url).c_str());
  } else {
    url =
        FormatDateTimeNowOnly(channel.streamUrl, channel.catchupCorrectionSecs, m_catchupStartTime, duration, *m_clock);
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - %s", "BuildEpgTagUrl", WebUtils::RedactUrl(url).c_str());
  return url;
}

std::string CatchupController::ProcessStreamUrl(const data::Channel& channel) const {
  return FormatDateTimeNowOnly(channel.streamUrl, channel.catchupCorrectionSecs, m_programmeStartTime,
                               m_programmeEndTime - m_programmeStartTime, *m_clock);
}

std::string CatchupController::FormatLiveUrl(const std::string& url, const data::Channel& channel,
                                             const utilities::Clock& clock) {
  return FormatDateTimeNowOnly(url, channel.catchupCorrectionSecs, 0, 0, clock);
}

std::string CatchupController::FormatDateTimeNowOnly(const std::string& format, int64_t timezoneShiftSecs,
                                                     int64_t programmeStart, int64_t programmeDuration,
                                                     const utilities::Clock& clock) {
  const std::string url =
      catchup_template::FormatNowOnly(format, timezoneShiftSecs, programmeStart, programmeDuration, clock.WallTime());
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - \"%s\"", "FormatDateTimeNowOnly", WebUtils::RedactUrl(url).c_str());
  return url;
}

std::string CatchupController::GetCatchupUrlFormatString(const data::Channel& channel) const {
  return m_catchupStartTime > 0 ? channel.catchupSource : std::string();
}

int CatchupController::GetTimezoneShift(const data::Channel& channel) const { return channel.catchupCorrectionSecs; }

void CatchupController::UpdateProgrammeFrom(const mivu::addon::PVREPGTag& tag) {
  m_programmeStartTime = tag.GetStartTime();
  m_programmeEndTime = tag.GetEndTime();
}

}  // namespace tunora
