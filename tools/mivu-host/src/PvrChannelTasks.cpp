// The pvr job's channel tasks: channels, groups, a channel's guide and the
// stream properties of a channel.

#include <mivu/tools/ShownLocation.h>

#include <ctime>
#include <ostream>

#include "PvrJob.h"
#include "WholeNumber.h"

namespace mivu::host {

namespace {

// Two weeks, 336 hours, is the longest stretch of guide the task accepts.
constexpr uint32_t kMaxGuideHours = 14 * 24;

// Gives "7", or "7.2" when there is a sub-channel number; a sub-channel number of 0 counts as
// none.
std::string ChannelNumber(const PVR_CHANNEL& channel) {
  std::string number = std::to_string(channel.channel_number);
  if (channel.sub_channel_number != 0) {
    number += "." + std::to_string(channel.sub_channel_number);
  }
  return number;
}

// "S1E3 Rivers", "E3", "Rivers" or nothing.
std::string Episode(const EPG_TAG& tag) {
  std::string text;
  // Season and episode numbers of 0 or below count as unknown and are left out, each on its own.
  if (tag.series_number > 0) {
    text += "S" + std::to_string(tag.series_number);
  }
  if (tag.episode_number > 0) {
    text += "E" + std::to_string(tag.episode_number);
  }
  const std::string name = PvrText(tag.episode_name);
  if (!name.empty()) {
    // The space goes in only when a number came before, so a name alone does not start with a
    // blank.
    text += (text.empty() ? "" : " ") + name;
  }
  return text;
}

}  // namespace

// Lists the channels the add-on returns with the radio flag off. The listing is printed once,
// after all rows are in, and a failed call prints no listing.
int RunChannelsTask(const PvrJobContext& context) {
  PvrRecordCopies<PVR_CHANNEL> channels;
  const PVR_ERROR result = context.client.GetChannels(false, channels);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "channels", result);
  }
  Listing listing({{"number", "NUMBER"}, {"name", "NAME"}, {"uniqueId", "UNIQUE ID"}, {"catchup", "CATCH-UP"},
                   {"icon", "ICON"}});
  for (const auto& channel : channels) {
    // The icon's address goes through ShownLocation, as the listing shows a form made for display
    // and not the raw path.
    listing.Add({ChannelNumber(channel.Get()), PvrText(channel->channel_name), channel->unique_id,
                 channel->has_archive, tools::ShownLocation(PvrText(channel->icon_path))});
  }
  context.Print(listing);
  return 0;
}

// Makes one further call to the add-on per group, because a group record does not bring its
// members along; only their number is shown.
int RunGroupsTask(const PvrJobContext& context) {
  PvrRecordCopies<PVR_CHANNEL_GROUP> groups;
  PVR_ERROR result = context.client.GetChannelGroups(false, groups);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "groups", result);
  }
  Listing listing({{"name", "GROUP"}, {"channels", "CHANNELS"}});
  for (const auto& group : groups) {
    PvrRecordCopies<PVR_CHANNEL_GROUP_MEMBER> members;
    result = context.client.GetChannelGroupMembers(group.Get(), members);
    if (result != PVR_ERROR_NONE) {
      // One group whose members cannot be read ends the task before anything is listed, so a
      // printed listing is complete.
      return ReportFailure(context, "the members of group " + PvrText(group->group_name), result);
    }
    listing.Add({PvrText(group->group_name), static_cast<Json::UInt64>(members.size())});
  }
  context.Print(listing);
  return 0;
}

int RunGuideTask(const PvrJobContext& context) {
  uint32_t hours = 0;
  const std::string& hoursText = context.words[1];
  // HOURS is checked before the channel is looked up, so a bad number is reported as a usage error
  // whatever the channel is. The limit applies to the parsed number: 336 passes, 0 and 337 do not.
  if (!ParseWholeNumber(hoursText, hours) || hours == 0 || hours > kMaxGuideHours) {
    context.err << "mivu-host: HOURS is a number from 1 to " << kMaxGuideHours << ", not '" << hoursText << "'\n";
    return kUsageError;
  }
  ChannelChoice channel;
  if (!FindChannel(context, context.words[0], channel)) {
    return 1;
  }
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  PvrRecordCopies<EPG_TAG> tags;
  // The window opens kGuideLookBack before now, so that a programme which began earlier and is
  // still running can be among the results. It closes HOURS after now.
  const PVR_ERROR result = context.client.GetEPGForChannel(static_cast<int>(channel.uniqueId), now - kGuideLookBack,
                                                           now + hours * kHour, tags);
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "the guide of " + channel.name, result);
  }
  Listing listing({{"start", "START"}, {"end", "END"}, {"title", "TITLE"}, {"episode", "EPISODE"},
                   {"broadcastId", "BROADCAST ID"}});
  for (const auto& tag : tags) {
    // Drops what the look-back brought in but is already over. A programme that ends exactly now
    // counts as over.
    if (tag->end_time <= now) {
      continue;
    }
    listing.Add({TimeValue(context, tag->start_time), TimeValue(context, tag->end_time), PvrText(tag->title),
                 Episode(tag.Get()), tag->unique_broadcast_id});
  }
  context.Print(listing);
  return 0;
}

int RunStreamTask(const PvrJobContext& context) {
  ChannelChoice channel;
  if (!FindChannel(context, context.words[0], channel)) {
    return 1;
  }
  // Only the unique id is filled in and the other fields stay zero, so the add-on has to find the
  // channel by its id.
  PVR_CHANNEL record{};
  record.unique_id = channel.uniqueId;
  PvrRecordCopies<PVR_NAMED_VALUE> properties;
  const PVR_ERROR result = context.client.GetChannelStreamProperties(record, PVR_SOURCE_DEFAULT, properties);
  // Comes before the result is looked at, so the stream is closed after a failed call as well.
  // Moved below the check, it would be skipped on failure.
  context.client.CloseLiveStream();
  if (result != PVR_ERROR_NONE) {
    return ReportFailure(context, "the stream of " + channel.name, result);
  }
  Listing listing({{"name", "PROPERTY"}, {"value", "VALUE"}});
  for (const auto& property : properties) {
    const std::string name = PvrText(property->name);
    // ShownStreamProperty gets the name too, since how a value is shown can depend on which
    // property it belongs to.
    listing.Add({name, tools::ShownStreamProperty(name, PvrText(property->value))});
  }
  context.Print(listing);
  return 0;
}

}  // namespace mivu::host
