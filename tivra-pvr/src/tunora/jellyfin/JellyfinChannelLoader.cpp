// JellyfinChannelLoader: construction, channel loading and the id look-ups.
#include "tunora/jellyfin/JellyfinChannelLoader.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/M3ULineFields.h"
#include "tunora/M3UParser.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

// Builds the channel and group tables from one channel request to the server, then lays matching
// reference-playlist entries over the server's data. Each item passes through number, icon, stream
// URL and playlist steps before it is offered to the channel table, and accepted channels are
// noted in two local id maps. Those maps replace the members in one locked step near the end, so
// look-ups from other threads answer from the previous load until then. A failure marks both
// tables as failed instead of letting an exception reach the caller.
constexpr const char* kJellyfinGroupName = "Jellyfin";
constexpr const char* kRetiredPlayer = "inputstream.vexil";
constexpr const char* kRetiredPlayerPrefix = "inputstream.vexil.";
constexpr const char* kCurrentPlayer = "inputstream.sorvane";

// "12" gives 12/0, "5.1" gives 5/1, text without digits 0, like C's atoi.
// The server writes the number as text; a missing or empty one gives the
// channel's position, any other kind of value 0.
void SetChannelNumbers(const Json::Value& item, int position, data::Channel& channel) {
  const Json::Value& number = item["ChannelNumber"];
  // jsoncpp also counts a real number with an integral value as an int here, so 7.0 gives 7. The
  // sub-channel number is left untouched on this path.
  if (number.isInt()) {
    channel.channelNumber = number.asInt();
    return;
  }
  if (!number.isNull() && !number.isString()) return;
  const std::string text = number.isString() ? number.asString() : std::string();
  if (text.empty()) {
    channel.channelNumber = position;
    return;
  }
  const size_t dot = text.find('.');
  // Without a dot, substr gets npos and the whole text is read. For "5.1" the dot is at 1, so "5"
  // is read here and "1" below.
  channel.channelNumber = m3u::ParseInteger(std::string_view(text).substr(0, dot));
  if (dot != std::string::npos) channel.subChannelNumber = m3u::ParseInteger(std::string_view(text).substr(dot + 1));
}

// Player properties of the playlist entry; the retired player's id and its
// property keys are renamed to the current player's.
void AddPlaylistProperties(const M3UChannelInfo& entry, data::Channel& channel) {
  const std::string retiredPrefix = kRetiredPlayerPrefix;
  for (const auto& [key, value] : entry.mivuProps) {
    // Only the exact id under the exact key is replaced; any other player named by the playlist
    // passes through unchanged.
    if (key == "inputstream" && value == kRetiredPlayer) {
      channel.AddProperty(key, kCurrentPlayer);
    } else if (key.starts_with(retiredPrefix)) {
      // The prefix ends in a dot, and starting one character before its end keeps that dot:
      // "inputstream.vexil.x" is cut at 17 to ".x" and becomes "inputstream.sorvane.x".
      channel.AddProperty(kCurrentPlayer + key.substr(retiredPrefix.size() - 1), value);
    } else {
      channel.AddProperty(key, value);
    }
  }
  // These properties are passed on as they are, without the renaming above.
  for (const auto& [key, value] : entry.tivraProps) channel.AddProperty(key, value);
}

void AddPlaylistCatchup(const M3UChannelInfo& entry, const InstanceSettings& settings, data::Channel& channel) {
  // Catch-up plays from the playlist URL, so an entry without one gets no catch-up even when it
  // declares it. Returning here leaves the channel's catch-up fields as they were.
  if (!settings.IsCatchupEnabled() || !settings.IsReferencePlaylistEnabled() || !entry.hasCatchup ||
      entry.url.empty())
    return;
  channel.hasCatchup = true;
  channel.catchupMode = entry.catchupMode;
  // An entry with no usable day count (below 1) takes the one from the settings.
  channel.SetCatchupDays(entry.catchupDays >= 1 ? entry.catchupDays : settings.GetCatchupDays());
  if (!entry.catchupSource.empty()) channel.catchupSource = entry.catchupSource;
  // The playlist gives hours and the channel holds seconds: 2 becomes 7200. Zero leaves the
  // channel's own value in place.
  if (entry.catchupCorrection != 0) channel.catchupCorrectionSecs = static_cast<int>(entry.catchupCorrection * 3600);
  // Comes last, once the reference URL, mode, days, source and correction are in place.
  channel.ConfigureCatchupMode();
}

// What the reference playlist says about a channel of the same name.
void EnrichFromPlaylist(const M3UChannelInfo& entry, const InstanceSettings& settings,
                        const std::map<std::string, int>& playlistGroupIds, data::Channel& channel,
                        std::vector<int>& groupIds) {
  if (!entry.url.empty()) channel.referenceUrl = entry.url;
  AddPlaylistCatchup(entry, settings, channel);
  AddPlaylistProperties(entry, channel);
  // Replaces the server's image URL, which the caller has already set; calling this before that
  // step would reverse the precedence.
  if (!entry.logo.empty()) channel.iconPath = entry.logo;
  // A playlist group called "Jellyfin" is the Jellyfin group: joined once.
  for (const std::string& name : entry.groupNames) {
    const auto found = playlistGroupIds.find(name);
    // Compares ids rather than names, so two names that lead to one group add it once. A name
    // without a known group is passed over.
    if (found != playlistGroupIds.end() && std::find(groupIds.begin(), groupIds.end(), found->second) == groupIds.end())
      groupIds.push_back(found->second);
  }
}

int AddTvGroup(ChannelGroups& groups, const std::string& name) {
  data::ChannelGroup group;
  group.groupName = name;
  group.radio = false;
  return groups.AddChannelGroup(group);
}

void MarkFailed(Channels& channels, ChannelGroups& groups) {
  channels.SetChannelsLoadFailed(true);
  groups.SetChannelGroupsLoadFailed(true);
}

}  // namespace

JellyfinChannelLoader::JellyfinChannelLoader(std::shared_ptr<JellyfinClient> client,
                                             std::shared_ptr<InstanceSettings> settings, size_t programMapLimit)
    : m_programMapLimit(programMapLimit), m_settings(std::move(settings)) {
  m_client.Set(std::move(client));
}

void JellyfinChannelLoader::SetClient(std::shared_ptr<JellyfinClient> client) { m_client.Set(std::move(client)); }

std::shared_ptr<JellyfinClient> JellyfinChannelLoader::Client() const { return m_client.Get(); }

// jsoncpp throws when a value has a type that cannot be converted, which ends the load here. The
// tables may then hold the channels added so far, but an exception in the item loop comes before
// the id maps are replaced.
bool JellyfinChannelLoader::LoadChannels(Channels& channels, ChannelGroups& groups) {
  try {
    return LoadChannelsInternal(channels, groups);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing channel data: %s", "LoadChannels", e.what());
    MarkFailed(channels, groups);
    return false;
  }
}

bool JellyfinChannelLoader::LoadChannelsInternal(Channels& channels, ChannelGroups& groups) {
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Loading channels from Jellyfin", "LoadChannelsInternal");
  {
    // The channel list's answer is far larger than a guide answer's: the
    // last guide tree is not held beside it.
    std::lock_guard<std::mutex> lock(m_guideTreeMutex);
    // Assigning a null value frees the tree. A guide request under way has already swapped the
    // tree out to itself, so it is not disturbed. The lock ends with this block and is not held
    // during the request below.
    m_lastGuideTree = Json::Value();
  }
  // One client is held for the whole load, so a SetClient call meanwhile cannot mix one
  // connection's channels with another's base URL.
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) {
    MarkFailed(channels, groups);
    return false;
  }
  // The sort order matters beyond display: channels without a number are numbered by their
  // position in this answer.
  const Json::Value answer = client->SendGet("/LiveTv/Channels?UserId=" + WebUtils::UrlEncode(client->GetUserId()) +
                                             "&EnableImages=true&SortBy=SortName&Limit=10000");
  if (!HasItemList(answer)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to load channels from Jellyfin", "LoadChannelsInternal");
    MarkFailed(channels, groups);
    return false;
  }
  const Json::Value& items = answer["Items"];
  // A missing count reads as 0, which silences the truncation warning.
  const int total = answer.get("TotalRecordCount", 0).asInt();
  const int fetched = static_cast<int>(items.size());
  if (fetched < total)
    Logger::Log(LogLevel::LEVEL_WARNING,
                "%s - Channel list truncated by the request limit: server has %d channels, fetched %d",
                "LoadChannelsInternal", total, fetched);
  if (items.empty()) {
    Logger::Log(LogLevel::LEVEL_WARNING, "%s - No channels returned from Jellyfin", "LoadChannelsInternal");
    return true;
  }

  M3UParser playlist(m_settings);
  // The playlist is parsed only when it is enabled and has a location. If parsing fails, the
  // channels still load, just without enrichment.
  const bool playlistUsed = m_settings->IsReferencePlaylistEnabled() &&
                            !m_settings->GetReferencePlaylistLocation().empty() && playlist.Parse();
  const int jellyfinGroupId = AddTvGroup(groups, kJellyfinGroupName);
  std::map<std::string, int> playlistGroupIds;
  // Groups must exist before the item loop, because enrichment only looks their ids up and creates
  // none.
  if (playlistUsed)
    for (const std::string& name : playlist.GetUniqueGroupNames()) playlistGroupIds[name] = AddTvGroup(groups, name);

  const std::string baseUrl = client->GetBaseUrl();
  std::map<std::string, int> jellyfinIdToUid;
  std::map<int, std::string> uidToJellyfinId;
  int matched = 0;
  int position = 0;
  for (const Json::Value& item : items) {
    // Counted before any item is skipped, so if the second item has no id, an unnumbered third one
    // still gets 3.
    ++position;
    const std::string id = ItemIdText(item, "Id");
    data::Channel channel(m_settings);
    channel.channelName = item.get("Name", "").asString();
    if (id.empty()) {
      Logger::Log(LogLevel::LEVEL_WARNING, "%s - Skipping channel '%s' without an id", "LoadChannelsInternal",
                  channel.channelName.c_str());
      continue;
    }
    SetChannelNumbers(item, position, channel);
    channel.jellyfinId = id;
    const std::string imageTag = PrimaryImageTag(item);
    if (!imageTag.empty()) channel.iconPath = JellyfinClient::BuildImageUrl(baseUrl, id, imageTag);
    channel.SetStreamURL(baseUrl + "/LiveTv/Channels/" + id);

    std::vector<int> groupIds = {jellyfinGroupId};
    const M3UChannelInfo* entry = playlistUsed ? playlist.GetChannelInfo(channel.channelName) : nullptr;
    if (entry != nullptr) {
      EnrichFromPlaylist(*entry, *m_settings, playlistGroupIds, channel, groupIds);
      ++matched;
    }
    // A refused channel stays out of both maps, so GetChannelUid answers 0 for it. The unique id
    // is read only after the table has accepted the channel.
    if (!channels.AddChannel(channel, groupIds, groups, true)) continue;
    jellyfinIdToUid[id] = channel.uniqueId;
    uidToJellyfinId[channel.uniqueId] = id;
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Added channel '%s' (uid=%d, jellyfinId=%s, groups=%zu)",
                "LoadChannelsInternal", channel.channelName.c_str(), channel.uniqueId, id.c_str(), groupIds.size());
  }

  {
    // Both directions change under one lock, so they always describe the same load. The programme
    // map is not touched and keeps its entries.
    std::lock_guard<std::mutex> lock(m_mapMutex);
    m_jellyfinIdToUid = std::move(jellyfinIdToUid);
    m_uidToJellyfinId = std::move(uidToJellyfinId);
  }
  // Has to wait until the channels are added, since before that the groups created above have no
  // members.
  groups.RemoveEmptyGroups();
  // The first number counts the items received, including skipped or refused ones; the second
  // likewise includes matched channels the table refused.
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Loaded %d channels from Jellyfin (%d matched in reference playlist)",
              "LoadChannelsInternal", fetched, matched);
  return true;
}

std::string JellyfinChannelLoader::GetJellyfinId(int channelUid) const {
  std::lock_guard<std::mutex> lock(m_mapMutex);
  const auto found = m_uidToJellyfinId.find(channelUid);
  return found == m_uidToJellyfinId.end() ? std::string() : found->second;
}

// Filled by guide loads rather than by LoadChannels, and emptied whole at its limit, so an id
// found earlier can be unknown until its guide is loaded again.
std::string JellyfinChannelLoader::GetJellyfinProgramId(uint32_t broadcastUid) const {
  std::lock_guard<std::mutex> lock(m_mapMutex);
  const auto found = m_programUidToId.find(broadcastUid);
  return found == m_programUidToId.end() ? std::string() : found->second.Text();
}

int JellyfinChannelLoader::GetChannelUid(const std::string& jellyfinId) const {
  std::lock_guard<std::mutex> lock(m_mapMutex);
  const auto found = m_jellyfinIdToUid.find(jellyfinId);
  return found == m_jellyfinIdToUid.end() ? 0 : found->second;
}

}  // namespace tunora::jellyfin
