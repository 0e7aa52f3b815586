/*
 * Folds channels, groups and guide entries into one running 64-bit value. Whatever is added ends
 * in AddBytes, so the order of the calls counts as much as their content. AddTables has to run
 * before AddGuideEntry, because it fills the map through which a guide entry finds its channel's
 * position.
 */
#include "RecordHash.h"

#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"

namespace tunora::bench {

void RecordHash::AddBytes(const void* bytes, size_t size) {
  const auto* byte = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    m_value ^= byte[i];
    m_value *= 1099511628211ull;
  }
}

// The eight bytes go in as they lie in memory, so values compare only between machines of the same
// byte order.
void RecordHash::AddNumber(int64_t number) { AddBytes(&number, sizeof(number)); }

void RecordHash::AddText(std::string_view text) {
  // With a base of 20 characters, a text of 25 that starts with it adds -1, then 5, then its last
  // five bytes. No length is negative, so the mark cannot pass for one. An empty base is excluded
  // because every text starts with it.
  if (!m_baseUrl.empty() && text.starts_with(m_baseUrl)) {
    AddNumber(-1);
    text.remove_prefix(m_baseUrl.size());
  }
  // The length keeps neighbours apart: "ab", "c" and "a", "bc" would otherwise add the same bytes.
  AddNumber(static_cast<int64_t>(text.size()));
  AddBytes(text.data(), text.size());
}

void RecordHash::AddText(const char* text) {
  AddNumber(text == nullptr ? 0 : 1);
  // The explicit string_view selects the other overload; the bare pointer would call this one
  // again without end.
  if (text != nullptr) AddText(std::string_view(text));
}

void RecordHash::AddTables(const Channels& channels, const ChannelGroups& groups) {
  int64_t position = 0;
  for (const data::Channel& channel : channels.GetChannelsList()) {
    m_channelPositions[channel.uniqueId] = position;
    AddNumber(position++);
    // The id itself varies with the server's port, so only whether it matches its name and URL is
    // hashed.
    AddNumber(channel.uniqueId == Channels::GenerateChannelId(channel.channelName.c_str(), channel.streamUrl.c_str()));
    for (const bool flag : {channel.radio, channel.hasCatchup, channel.catchupTsStream,
                            channel.catchupSupportsTimeshifting, channel.catchupSourceTerminates})
      AddNumber(flag);
    for (const int number : {channel.channelNumber, channel.subChannelNumber, static_cast<int>(channel.catchupMode),
                             channel.catchupDays, channel.catchupGranularitySecs, channel.catchupCorrectionSecs})
      AddNumber(number);
    for (const std::string* text : {&channel.channelName, &channel.iconPath, &channel.streamUrl, &channel.referenceUrl,
                                    &channel.catchupSource, &channel.jellyfinId, &channel.inputStreamName})
      AddText(*text);
    AddNumber(static_cast<int64_t>(channel.properties.size()));
    for (const auto& [name, value] : channel.properties) {
      AddText(name);
      AddText(value);
    }
  }
  for (const data::ChannelGroup& group : groups.GetChannelGroupsList()) {
    AddNumber(group.radio);
    AddNumber(group.uniqueId);
    AddNumber(group.position);
    AddText(group.groupName);
    AddNumber(static_cast<int64_t>(group.memberIndexes.size()));
    for (const int index : group.memberIndexes) AddNumber(index);
  }
}

void RecordHash::AddGuideEntry(const EPG_TAG& tag) {
  const auto channel = m_channelPositions.find(tag.unique_channel_id);
  // Positions start at 0, so -1 stands apart for a channel that AddTables did not see.
  AddNumber(channel == m_channelPositions.end() ? -1 : channel->second);
  AddNumber(tag.unique_broadcast_id);
  for (const int64_t number : {int64_t{tag.series_number}, int64_t{tag.episode_number}, int64_t{tag.episode_part_number},
                               int64_t{tag.parental_rating}, tag.start_time, tag.end_time, int64_t{tag.year},
                               int64_t{tag.star_rating}, int64_t{tag.genre_type}, int64_t{tag.genre_sub_type},
                               int64_t{tag.flags}})
    AddNumber(number);
  for (const char* text : {tag.title, tag.original_title, tag.episode_name, tag.plot_outline, tag.plot, tag.cast,
                           tag.director, tag.writer, tag.imdb_number, tag.series_link, tag.icon_path,
                           tag.genre_description, tag.first_aired, tag.parental_rating_code,
                           tag.parental_rating_icon, tag.parental_rating_source, tag.title_extra_info})
    AddText(text);
}

}  // namespace tunora::bench
