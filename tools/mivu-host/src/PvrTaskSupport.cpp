// What the pvr job's tasks share: failure lines, channel choice and times.

#include <mivu/tools/ControlEscapes.h>

#include <algorithm>
#include <ctime>
#include <ostream>

#include "PvrJob.h"
#include "TextCase.h"
#include "WholeNumber.h"

namespace mivu::host {

namespace {

const char* ErrorName(PVR_ERROR result) {
  switch (result) {
    case PVR_ERROR_UNSUPPORTED:
      return "not supported (PVR_ERROR_UNSUPPORTED)";
    case PVR_ERROR_BACKEND:
      return "server error (PVR_ERROR_BACKEND)";
    case PVR_ERROR_SERVER_ERROR:
      return "server error (PVR_ERROR_SERVER_ERROR)";
    case PVR_ERROR_REFUSED:
      return "refused (PVR_ERROR_REFUSED)";
    case PVR_ERROR_ALREADY_PRESENT:
      return "already present (PVR_ERROR_ALREADY_PRESENT)";
    case PVR_ERROR_BAD_ARGUMENT:
      return "bad argument (PVR_ERROR_BAD_ARGUMENT)";
    case PVR_ERROR_SERVER_TIMEOUT:
      return "server time-out (PVR_ERROR_SERVER_TIMEOUT)";
    case PVR_ERROR_FAILURE:
      return "failure (PVR_ERROR_FAILURE)";
    default:
      return "unknown error";
  }
}

// "5" or "5.1" against a channel's number and sub-number.
bool NumberFits(const std::string& text, const PVR_CHANNEL& channel) {
  // Without a dot, npos makes the first part the whole text and `sub` stays 0, so "5" fits channel
  // 5 with sub-number 0 but not 5.1, while "5.1" is read as 5 and 1.
  const size_t dot = text.find('.');
  uint32_t number = 0;
  uint32_t sub = 0;
  const std::string_view view(text);
  if (!ParseWholeNumber(view.substr(0, dot), number)) {
    return false;
  }
  if (dot != std::string::npos && !ParseWholeNumber(view.substr(dot + 1), sub)) {
    return false;
  }
  return channel.channel_number == number && channel.sub_channel_number == sub;
}

}  // namespace

// `what` may name a channel as the server does.
int ReportFailure(const PvrJobContext& context, const std::string& what, PVR_ERROR result) {
  context.err << "mivu-host: " << tools::EscapeControlCharacters(what) << " failed: " << ErrorName(result) << "\n";
  // A failed task's exit code, so a task can return this call directly; the helpers that answer a
  // bool drop it.
  return 1;
}

// Reads `text` as a number, then as a name in any letter case, then as a unique id, trying each
// over the whole list before the next. With "7", a channel numbered 7 therefore wins over one
// whose unique id is 7, even if that one is listed first. On failure the reason has been printed
// and `channel` is unchanged.
bool FindChannel(const PvrJobContext& context, const std::string& text, ChannelChoice& channel) {
  PvrRecordCopies<PVR_CHANNEL> channels;
  const PVR_ERROR result = context.client.GetChannels(false, channels);
  if (result != PVR_ERROR_NONE) {
    ReportFailure(context, "reading the channels", result);
    return false;
  }
  const auto fits = [&](const auto& test) {
    const auto found = std::find_if(channels.begin(), channels.end(), test);
    if (found == channels.end()) {
      return false;
    }
    channel = {(*found)->unique_id, PvrText((*found)->channel_name)};
    return true;
  };
  uint32_t uniqueId = 0;
  // The parse guards the id comparison: without it, a word that is no number could match a channel
  // whose unique id is 0.
  if (fits([&](const auto& candidate) { return NumberFits(text, candidate.Get()); }) ||
      fits([&](const auto& candidate) { return LowerCase(PvrText(candidate->channel_name)) == LowerCase(text); }) ||
      (ParseWholeNumber(text, uniqueId) &&
       fits([&](const auto& candidate) { return candidate->unique_id == uniqueId; }))) {
    return true;
  }
  context.err << "mivu-host: no channel '" << text << "' (give its number, name or unique id; "
              << channels.size() << " channels known)\n";
  return false;
}

// JSON gets UTC, so 86400 becomes "1970-01-02T00:00:00Z"; the table gets local time without a
// year. A null value means no time, or one that cannot be converted.
Json::Value TimeValue(const PvrJobContext& context, int64_t seconds) {
  if (seconds <= 0) {
    return Json::Value();  // none, as for a series timer that records at any time
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  char text[64] = {};
  if (context.json) {
    // Null when the year does not fit `parts`, which must not be formatted then.
    if (gmtime_r(&time, &parts) == nullptr) {
      return Json::Value();
    }
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  } else {
    if (localtime_r(&time, &parts) == nullptr) {
      return Json::Value();
    }
    std::strftime(text, sizeof text, "%a %d %b %H:%M", &parts);
  }
  return text;
}

}  // namespace mivu::host
