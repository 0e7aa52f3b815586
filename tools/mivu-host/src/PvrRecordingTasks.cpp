// The pvr job's recording and timer tasks: recordings, timers, add-timer and
// delete-timer.

#include <mivu/tools/ControlEscapes.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <ostream>
#include <thread>

#include "PvrJob.h"
#include "TextCase.h"
#include "WholeNumber.h"

namespace mivu::host {

namespace {

// The host's meaning of the timer-type attribute bits the tasks look at.
constexpr uint64_t kTypeIsRepeating = 0x2;
constexpr uint64_t kTypeIsReadOnly = 0x4;
constexpr uint64_t kTypeNeedsGuideEntry = 0x200000;

// A programme to record is looked for from kGuideLookBack (one running now
// among them) to a week ahead.
constexpr int64_t kSearchAhead = 7 * 24 * kHour;
// How long a task waits for the add-on to ask the host to refresh its
// timers after a change.
constexpr std::chrono::seconds kRefreshWait{15};

const char* StateName(uint32_t state) {
  static const char* const kNames[] = {"new",       "scheduled",   "recording",        "completed",
                                       "aborted",   "cancelled",   "conflict (records)", "conflict",
                                       "error",     "disabled"};
  return state < std::size(kNames) ? kNames[state] : "unknown";
}

// Where the host stood before a timer change: its timer refreshes and
// notifications so far.
struct ChangeMark {
  int timerRefreshes;
  size_t notifications;
};

ChangeMark MarkChange(const PvrJobContext& context) {
  return {context.client.Events().RefreshCount(PvrRefresh::Timers), context.host.Notifications().All().size()};
}

// The error notification the add-on posted since `mark`, if any.
std::optional<std::string> LateFailure(const PvrJobContext& context, const ChangeMark& mark) {
  const std::vector<Notification> notifications = context.host.Notifications().All();
  for (size_t i = mark.notifications; i < notifications.size(); ++i) {
    if (notifications[i].pictureFile == kErrorNotificationPicture) {
      return notifications[i].message;
    }
  }
  return std::nullopt;
}

// After the add-on accepted a timer change: 0 once it asks the host to
// refresh its timers. The add-on answers a slow server's change with
// success and tells of a later failure only through a notification, so
// that notification, or no refresh within kRefreshWait, is a failure (1).
int AwaitTimerChange(const PvrJobContext& context, const ChangeMark& mark, const char* what) {
  const auto deadline = std::chrono::steady_clock::now() + kRefreshWait;
  while (context.client.Events().RefreshCount(PvrRefresh::Timers) <= mark.timerRefreshes) {
    if (const std::optional<std::string> failure = LateFailure(context, mark)) {
      context.err << "mivu-host: " << what
                  << " failed after the add-on accepted it: " << tools::EscapeControlCharacters(*failure) << "\n";
      return 1;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      context.err << "mivu-host: the add-on did not confirm " << what << " within " << kRefreshWait.count()
                  << " s (its log says why)\n";
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

int PrintTimers(const PvrJobContext& context) {
  PvrRecordCopies<PVR_TIMER> timers;
  PvrRecordCopies<PVR_TIMER_TYPE> types;
  PvrRecordCopies<PVR_CHANNEL> channels;
  // Each failure names its call: a timers line that failed over the
  // channel names would send the user after the wrong list.
  PVR_ERROR result = context.client.GetTimers(timers);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "timers", result);
  }
  result = context.client.GetTimerTypes(types);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "reading the timer types", result);
  }
  result = context.client.GetChannels(false, channels);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "reading the channels", result);
  }
  std::map<uint32_t, std::string> typeNames;
  for (const auto& type : types) typeNames[type->id] = PvrText(type->description);
  std::map<int64_t, std::string> channelNames = {{-1, "any channel"}};
  for (const auto& channel : channels) channelNames[channel->unique_id] = PvrText(channel->channel_name);
  Listing listing({{"id", "ID"}, {"title", "TITLE"}, {"channel", "CHANNEL"}, {"start", "START"}, {"end", "END"},
                   {"state", "STATE"}, {"type", "TYPE"}});
  for (const auto& timer : timers) {
    const auto channel = channelNames.find(timer->client_channel_uid);
    listing.Add({timer->client_index, PvrText(timer->title),
                 channel != channelNames.end() ? Json::Value(channel->second) : Json::Value(),
                 TimeValue(context, timer->start_time), TimeValue(context, timer->end_time), StateName(timer->state),
                 typeNames[timer->timer_type]});
  }
  context.Print(listing);
  return 0;
}

// The first programme of the channel, running or to come within a week,
// whose title contains `title` (any letter case).
bool FindProgramme(const PvrJobContext& context, const ChannelChoice& channel, const std::string& title,
                   PvrRecordCopy<EPG_TAG>& found) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  PvrRecordCopies<EPG_TAG> tags;
  const PVR_ERROR result =
      context.client.GetEPGForChannel(static_cast<int>(channel.uniqueId), now - kGuideLookBack, now + kSearchAhead, tags);
  if (result != PVR_ERROR_NONE) {
    ReportFailure(context, "the guide of " + channel.name, result);
    return false;
  }
  for (auto& tag : tags) {
    if (tag->end_time > now && LowerCase(PvrText(tag->title)).find(LowerCase(title)) != std::string::npos) {
      found = std::move(tag);
      return true;
    }
  }
  context.err << "mivu-host: no programme '" << title << "' on " << tools::EscapeControlCharacters(channel.name)
              << " in the coming week\n";
  return false;
}

// The timer type the add-on offers for a guide entry (series: a repeating
// one the user may create).
bool FindTimerType(const PvrJobContext& context, bool series, uint32_t& typeId) {
  PvrRecordCopies<PVR_TIMER_TYPE> types;
  const PVR_ERROR result = context.client.GetTimerTypes(types);
  if (result != PVR_ERROR_NONE) {
    ReportFailure(context, "the timer types", result);
    return false;
  }
  for (const auto& type : types) {
    const uint64_t attributes = type->attributes;
    const bool fits = series ? (attributes & kTypeIsRepeating) != 0 && (attributes & kTypeIsReadOnly) == 0
                             : (attributes & kTypeNeedsGuideEntry) != 0 && (attributes & kTypeIsRepeating) == 0;
    if (fits) {
      typeId = type->id;
      return true;
    }
  }
  context.err << "mivu-host: the add-on offers no " << (series ? "series" : "one-shot") << " timer for a programme\n";
  return false;
}

}  // namespace

int RunRecordingsTask(const PvrJobContext& context) {
  PvrRecordCopies<PVR_RECORDING> recordings;
  const PVR_ERROR result = context.client.GetRecordings(false, recordings);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "recordings", result);
  }
  Listing listing({{"title", "TITLE"}, {"episode", "EPISODE"}, {"channel", "CHANNEL"}, {"start", "START"},
                   {"minutes", "MINUTES"}, {"played", "PLAYED"}, {"position", "RESUME AT (S)"}, {"id", "ID"}});
  for (const auto& recording : recordings) {
    listing.Add({PvrText(recording->title), PvrText(recording->episode_name), PvrText(recording->channel_name),
                 TimeValue(context, recording->recording_time), recording->duration / 60, recording->play_count > 0,
                 recording->last_played_position, PvrText(recording->recording_id)});
  }
  context.Print(listing);
  return 0;
}

int RunTimersTask(const PvrJobContext& context) { return PrintTimers(context); }

int RunAddTimerTask(const PvrJobContext& context) {
  const bool series = context.series;
  ChannelChoice channel;
  PvrRecordCopy<EPG_TAG> tag;
  uint32_t typeId = 0;
  if (!FindChannel(context, context.words[0], channel) || !FindProgramme(context, channel, context.words[1], tag) ||
      !FindTimerType(context, series, typeId)) {
    return 1;
  }
  PVR_TIMER timer{};
  timer.client_channel_uid = static_cast<int32_t>(channel.uniqueId);
  timer.timer_type = typeId;
  timer.epg_uid = tag->unique_broadcast_id;
  timer.start_time = tag->start_time;
  timer.end_time = tag->end_time;
  timer.title = const_cast<char*>(tag->title);
  const ChangeMark mark = MarkChange(context);
  const PVR_ERROR result = context.client.AddTimer(timer);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "adding the timer", result);
  }
  const int changed = AwaitTimerChange(context, mark, "adding the timer");
  const int printed = PrintTimers(context);
  return changed != 0 ? changed : printed;
}

int RunDeleteTimerTask(const PvrJobContext& context) {
  uint32_t id = 0;
  const std::string& text = context.words[0];
  if (!ParseWholeNumber(text, id)) {
    context.err << "mivu-host: ID is the number the timers task shows, not '" << text << "'\n";
    return kUsageError;
  }
  PvrRecordCopies<PVR_TIMER> timers;
  PVR_ERROR result = context.client.GetTimers(timers);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "timers", result);
  }
  const auto found = std::find_if(timers.begin(), timers.end(), [&](const auto& timer) { return timer->client_index == id; });
  if (found == timers.end()) {
    context.err << "mivu-host: no timer " << id << " (" << timers.size() << " timers known)\n";
    return 1;
  }
  const ChangeMark mark = MarkChange(context);
  result = context.client.DeleteTimer(found->Get(), false);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "deleting the timer", result);
  }
  const int changed = AwaitTimerChange(context, mark, "deleting the timer");
  const int printed = PrintTimers(context);
  return changed != 0 ? changed : printed;
}

}  // namespace mivu::host
