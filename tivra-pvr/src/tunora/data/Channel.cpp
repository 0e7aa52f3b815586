/*
 * Copies, resets and exports channel records and keeps the stream URL in step with the property
 * map. Properties for the user agent, referrer and input stream have to be added before
 * SetStreamURL, which reads them once when it is called. The archive flag given to the host comes
 * from IsCatchupSupported, so the catch-up fields must be settled before the export.
 */
#include "tunora/data/Channel.h"

#include <mivu/pvr/Channels.h>

#include <utility>

#include "tunora/utilities/StreamUtils.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::data {

Channel::Channel(std::shared_ptr<InstanceSettings> instanceSettings) : settings(std::move(instanceSettings)) {}

// Sets the target's settings aside, assigns the whole object and puts them back, so a newly added
// field is copied without a change here.
void Channel::UpdateTo(Channel& target) const {
  std::shared_ptr<InstanceSettings> targetSettings = std::move(target.settings);
  target = *this;
  target.settings = std::move(targetSettings);
}

void Channel::UpdateTo(mivu::addon::PVRChannel& record) const {
  record.SetUniqueId(static_cast<uint32_t>(uniqueId));
  record.SetIsRadio(radio);
  record.SetChannelNumber(static_cast<uint32_t>(channelNumber));
  record.SetSubChannelNumber(static_cast<uint32_t>(subChannelNumber));
  record.SetChannelName(channelName);
  record.SetIconPath(iconPath);
  record.SetIsHidden(false);
  record.SetHasArchive(IsCatchupSupported());
}

bool Channel::IsCatchupSupported() const {
  return hasCatchup && catchupMode != CatchupMode::DISABLED && catchupDays > 0;
}

void Channel::Reset() {
  // The temporary takes over the settings pointer and hands it back in the assignment, with the
  // other fields at their defaults.
  Channel defaults(std::move(settings));
  *this = std::move(defaults);
}

void Channel::SetStreamURL(const std::string& url) {
  // Must come first, because the header calls below extend streamUrl.
  streamUrl = url;
  if (utilities::WebUtils::IsHttpUrl(url)) {
    TryToAddPropertyAsHeader("http-user-agent", "user-agent");
    // HTTP spells this header with a single r in the middle, unlike the property.
    TryToAddPropertyAsHeader("http-referrer", "referer");
  }
  inputStreamName = GetProperty("inputstream");
}

void Channel::TryToAddPropertyAsHeader(const std::string& propertyName, const std::string& headerName) {
  const auto found = properties.find(propertyName);
  if (found == properties.end() || found->second.empty()) return;
  streamUrl = utilities::StreamUtils::AddHeaderToStreamUrl(streamUrl, headerName, found->second);
  // Once in the URL, the property is removed so that the value is not carried twice.
  properties.erase(found);
}

// emplace does nothing when the name exists, so the first value added stays.
void Channel::AddProperty(const std::string& name, const std::string& value) { properties.emplace(name, value); }

// A missing property and one with an empty value look the same to the caller.
std::string Channel::GetProperty(const std::string& name) const {
  const auto found = properties.find(name);
  return found == properties.end() ? std::string() : found->second;
}

void Channel::RemoveProperty(const std::string& name) { properties.erase(name); }

void Channel::SetCatchupDays(int days) { catchupDays = (days < 0 && days != -1) ? 0 : days; }

std::string Channel::GetCatchupModeText(const CatchupMode& mode) {
  switch (mode) {
    case CatchupMode::DISABLED:
      return "Disabled";
    case CatchupMode::DEFAULT:
      return "Default";
    case CatchupMode::APPEND:
      return "Append";
    case CatchupMode::SHIFT:
    case CatchupMode::TIMESHIFT:
      return "Shift (SIPTV)";
    case CatchupMode::FLUSSONIC:
      return "Flussonic";
    case CatchupMode::XTREAM_CODES:
      return "Xtream codes";
    case CatchupMode::VOD:
      return "VOD";
  }
  // Reached only by a number outside the listed modes, such as one cast from an integer.
  return {};
}

}  // namespace tunora::data
