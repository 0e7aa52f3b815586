// Channel::ConfigureCatchupMode and its template rules.
#include <array>
#include <string_view>

#include "tunora/InstanceSettings.h"
#include "tunora/data/CatchupSourcePatterns.h"
#include "tunora/data/Channel.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::data {

namespace {

using utilities::Logger;
using utilities::LogLevel;

bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

void Channel::ConfigureCatchupMode() {
  // The reference URL, when the channel has one, replaces the stream URL as the base of every
  // generated template.
  std::string baseUrl = referenceUrl.empty() ? streamUrl : referenceUrl;
  std::string protocolOptions;
  if (const size_t bar = baseUrl.find('|'); bar != std::string::npos) {
    protocolOptions = baseUrl.substr(bar);
    baseUrl.resize(bar);
  }

  bool produced = true;
  switch (catchupMode) {
    case CatchupMode::DISABLED:
      produced = false;
      break;
    case CatchupMode::DEFAULT:
      // A template the channel brings along is used as it stands, without the base URL in front.
      // Only an empty one is built the way append mode does it.
      if (catchupSource.empty()) produced = GenerateAppendCatchupSource(baseUrl);
      break;
    case CatchupMode::APPEND:
      produced = GenerateAppendCatchupSource(baseUrl);
      break;
    case CatchupMode::SHIFT:
    case CatchupMode::TIMESHIFT:
      GenerateShiftCatchupSource(baseUrl);
      break;
    case CatchupMode::FLUSSONIC:
      produced = GenerateFlussonicCatchupSource(baseUrl);
      break;
    case CatchupMode::XTREAM_CODES:
      produced = GenerateXtreamCodesCatchupSource(baseUrl);
      break;
    case CatchupMode::VOD:
      if (catchupSource.empty()) catchupSource = "{catchup-id}";
      break;
  }
  // Disabled mode comes here too, so a leftover template is cleared. The derived timeshift fields
  // are not recomputed on this path.
  if (!produced) {
    DisableCatchup();
    return;
  }
  // A template that already carries a header suffix (the channel's own, or
  // one configured before) keeps it, so configuring twice changes nothing.
  if (catchupSource.find('|') == std::string::npos) catchupSource += protocolOptions;
  // Has to wait for the finished template, because all three fields are read from its text.
  DeriveTimeshiftFields();

  Logger::Log(LogLevel::LEVEL_DEBUG,
              "Channel Catchup Format string properties: %s, valid timeshifting source: %s, terminating source: %s, "
              "granularity secs: %d",
              channelName.c_str(), TrueFalse(catchupSupportsTimeshifting), TrueFalse(catchupSourceTerminates),
              catchupGranularitySecs);
  // The template can contain the user name, password or token of the stream URL, so it is logged
  // only in redacted form.
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - %s - %s: %s", "ConfigureCatchupMode",
              GetCatchupModeText(catchupMode).c_str(), channelName.c_str(),
              utilities::WebUtils::RedactUrl(catchupSource).c_str());
}

void Channel::DisableCatchup() {
  catchupMode = CatchupMode::DISABLED;
  hasCatchup = false;
  catchupSource.clear();
}

void Channel::DeriveTimeshiftFields() {
  const size_t placeholders = catchup_patterns::CountPlaceholders(catchupSource);
  // A lone "{catchup-id}" names a recording but no time, so it does not count;
  // "{catchup-id}{lutc}" has two placeholders and does.
  catchupSupportsTimeshifting = placeholders >= 1 &&
                                !(placeholders == 1 && catchupSource.find("{catchup-id}") != std::string::npos) &&
                                catchupMode != CatchupMode::VOD;
  // Names are listed both closed and with a colon, so "{duration:60}" is found as well as
  // "{duration}", but a longer name that merely starts the same is not.
  catchupSourceTerminates = ContainsAny(catchupSource, {"{duration}", "{duration:", "{lutc}", "{lutc:", "${timestamp}",
                                                        "${timestamp:", "{utcend}", "{utcend:", "${end}", "${end:"});
  // One second if the template can give the start that precisely, else a minute:
  // "{Y}-{m}-{d}:{H}-{M}" stops at minutes and gives 60. The opening brace keeps "{lutc}" from
  // passing as "{utc}".
  catchupGranularitySecs =
      ContainsAny(catchupSource, {"{utc}", "{utc:", "${start}", "${start:", "{S}", "{offset:1}"}) ? 1 : 60;
}

// A template that already begins with the base URL was built by an earlier
// run and is kept as it is.
bool Channel::GenerateAppendCatchupSource(const std::string& baseUrl) {
  if (!catchupSource.empty()) {
    if (!catchupSource.starts_with(baseUrl)) catchupSource = baseUrl + catchupSource;
    return true;
  }
  // Without settings, or with an empty query format, there is nothing to append; the false result
  // makes the caller turn catch-up off.
  if (settings) {
    const std::string queryFormat = settings->GetCatchupQueryFormat();
    if (!queryFormat.empty()) {
      catchupSource = baseUrl + queryFormat;
      return true;
    }
  }
  return false;
}

void Channel::GenerateShiftCatchupSource(const std::string& baseUrl) {
  const char* separator = baseUrl.find('?') == std::string::npos ? "?" : "&";
  catchupSource = baseUrl + separator + "utc={utc}&lutc={lutc}";
}

bool Channel::GenerateFlussonicCatchupSource(const std::string& baseUrl) {
  catchup_patterns::FlussonicStreamMatch stream;
  // The stricter pattern goes first: the generic one also accepts such URLs but does not report
  // the list and stream types.
  if (catchup_patterns::MatchFlussonicStream(baseUrl, stream)) {
    catchupTsStream = stream.streamType == "mpegts";
    const std::string channelBase = stream.host + "/" + stream.channelId + "/";
    if (catchupTsStream) {
      catchupSource = channelBase + "timeshift_abs-${start}.ts" + stream.urlAppend;
    } else if (stream.listType == "index") {
      // "index" disappears from the name, while any other list type stays as a prefix: "mono.m3u8"
      // becomes "mono-timeshift_rel-{offset:1}.m3u8".
      catchupSource = channelBase + "timeshift_rel-{offset:1}.m3u8" + stream.urlAppend;
    } else {
      catchupSource = channelBase + stream.listType + "-timeshift_rel-{offset:1}.m3u8" + stream.urlAppend;
    }
    return true;
  }
  catchup_patterns::FlussonicGenericMatch generic;
  if (catchup_patterns::MatchFlussonicGeneric(baseUrl, generic)) {
    const std::string channelBase = generic.host + "/" + generic.channelId + "/";
    // This URL form does not reveal the stream type, so the value catchupTsStream already holds
    // decides.
    catchupSource = channelBase + (catchupTsStream ? "timeshift_abs-${start}.ts" : "timeshift_rel-{offset:1}.m3u8") +
                    generic.urlAppend;
    return true;
  }
  return false;
}

bool Channel::GenerateXtreamCodesCatchupSource(const std::string& baseUrl) {
  catchup_patterns::XtreamCodesMatch match;
  if (!catchup_patterns::MatchXtreamCodes(baseUrl, match)) return false;
  // No extension means a transport stream: ".../123" ends as "123.ts", while "123.m3u8" keeps its
  // ending.
  if (match.extension.empty()) {
    catchupTsStream = true;
    match.extension = ".ts";
  }
  catchupSource = match.host + "/timeshift/" + match.userName + "/" + match.password +
                  "/{duration:60}/{Y}-{m}-{d}:{H}-{M}/" + match.channelId + match.extension;
  return true;
}

}  // namespace tunora::data
