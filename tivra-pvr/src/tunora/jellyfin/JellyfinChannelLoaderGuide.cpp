// JellyfinChannelLoader: the programme guide of one channel and window.
#include <mivu/pvr/ResultSets.h>

#include <charconv>
#include <exception>
#include <string_view>

#include "tunora/Channels.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::WebUtils;

constexpr int kGuideRequestLimit = 500;

// Reads an optional sign and digits at `position` into `value` and steps
// over the separator that must follow (none after the last number).
bool ReadDateNumber(const std::string& text, size_t& position, char separator, int& value) {
  const char* first = text.data() + position;
  const char* last = text.data() + text.size();
  if (first < last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc()) return false;
  position = static_cast<size_t>(end - text.data());
  if (separator == '\0') return true;
  if (position >= text.size() || text[position] != separator) return false;
  ++position;
  return true;
}

// The member, or null when the item has none; one look-up where a test and
// a read would take two. Throws like jsoncpp for an item that is no object.
const Json::Value* Member(const Json::Value& item, std::string_view name) {
  return item.find(name.data(), name.data() + name.size());
}

bool IsTrue(const Json::Value* member) { return member != nullptr && *member == true; }

void FillGuideEntry(const Json::Value& item, const JellyfinClient& client, const std::string& programId,
                    mivu::addon::PVREPGTag& tag) {
  const Json::Value* name = Member(item, "Name");
  tag.SetTitle(name != nullptr ? name->asString() : std::string());
  if (const Json::Value* value = Member(item, "EpisodeTitle")) tag.SetEpisodeName(value->asString());
  if (const Json::Value* value = Member(item, "Overview")) tag.SetPlot(value->asString());
  if (const Json::Value* value = Member(item, "ShortOverview")) tag.SetPlotOutline(value->asString());
  if (const Json::Value* value = Member(item, "StartDate"))
    tag.SetStartTime(JellyfinChannelLoader::ParseIso8601(value->asString()));
  if (const Json::Value* value = Member(item, "EndDate"))
    tag.SetEndTime(JellyfinChannelLoader::ParseIso8601(value->asString()));
  const std::string imageTag = PrimaryImageTag(item);
  if (!imageTag.empty()) tag.SetIconPath(client.BuildImageUrl(programId, imageTag));
  if (const Json::Value* value = Member(item, "IndexNumber")) tag.SetEpisodeNumber(IntegerOrZero(*value));
  if (const Json::Value* value = Member(item, "ParentIndexNumber")) tag.SetSeriesNumber(IntegerOrZero(*value));
  if (const Json::Value* value = Member(item, "ProductionYear")) tag.SetYear(IntegerOrZero(*value));
  const Json::Value* genres = Member(item, "Genres");
  if (genres != nullptr && genres->isArray() && !genres->empty()) tag.SetGenreDescription((*genres)[0].asString());
  uint32_t flags = 0;
  if (IsTrue(Member(item, "IsNew"))) flags |= EPG_TAG_FLAG_IS_NEW;
  if (IsTrue(Member(item, "IsPremiere"))) flags |= EPG_TAG_FLAG_IS_PREMIERE;
  tag.SetFlags(flags);
}

}  // namespace

std::string JellyfinChannelLoader::FormatIso8601(std::time_t time) {
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return {};
  return text;
}

std::time_t JellyfinChannelLoader::ParseIso8601(const std::string& text) {
  std::tm utc{};
  size_t position = 0;
  if (!ReadDateNumber(text, position, '-', utc.tm_year) || !ReadDateNumber(text, position, '-', utc.tm_mon) ||
      !ReadDateNumber(text, position, 'T', utc.tm_mday) || !ReadDateNumber(text, position, ':', utc.tm_hour) ||
      !ReadDateNumber(text, position, ':', utc.tm_min) || !ReadDateNumber(text, position, '\0', utc.tm_sec))
    return 0;
  if (utc.tm_year < -1000000 || utc.tm_year > 1000000) return 0;
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  const std::time_t time = timegm(&utc);
  return time == -1 ? 0 : time;
}

uint32_t JellyfinChannelLoader::GenerateUid(const std::string& text) {
  return static_cast<uint32_t>(Channels::GenerateChannelId(text.c_str(), nullptr));
}

void JellyfinChannelLoader::RememberProgram(uint32_t broadcastUid, const std::string& programId) {
  std::lock_guard<std::mutex> lock(m_mapMutex);
  if (m_programUidToId.size() >= m_programMapLimit) {
    Logger::Log(LogLevel::LEVEL_INFO, "%s - EPG UID map reached %zu entries, clearing", "LoadEpgInternal",
                m_programUidToId.size());
    m_programUidToId.clear();
  }
  m_programUidToId[broadcastUid] = programId;
}

PVR_ERROR JellyfinChannelLoader::LoadEpg(int channelUid, std::time_t start, std::time_t end,
                                         mivu::addon::PVREPGTagsResultSet& results) {
  try {
    return LoadEpgInternal(channelUid, start, end, results);
  } catch (const std::exception& e) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Exception parsing EPG data: %s", "LoadEpg", e.what());
    return PVR_ERROR_BACKEND;
  }
}

PVR_ERROR JellyfinChannelLoader::LoadEpgInternal(int channelUid, std::time_t start, std::time_t end,
                                                 mivu::addon::PVREPGTagsResultSet& results) {
  const std::string jellyfinId = GetJellyfinId(channelUid);
  if (jellyfinId.empty()) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - No Jellyfin ID for channel UID %d", "LoadEpgInternal", channelUid);
    return PVR_ERROR_BAD_ARGUMENT;
  }
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return PVR_ERROR_BACKEND;

  // Genres come only when asked for.
  const Json::Value answer = client->SendGet(
      "/LiveTv/Programs?ChannelIds=" + WebUtils::UrlEncode(jellyfinId) +
      "&UserId=" + WebUtils::UrlEncode(client->GetUserId()) +
      "&MinStartDate=" + WebUtils::UrlEncode(FormatIso8601(start)) +
      "&MaxStartDate=" + WebUtils::UrlEncode(FormatIso8601(end)) +
      "&Fields=Overview,ChannelInfo,Genres&EnableImages=true&SortBy=StartDate&Limit=" +
      std::to_string(kGuideRequestLimit));
  if (!HasItemList(answer)) {
    Logger::Log(LogLevel::LEVEL_WARNING, "%s - No EPG data for channel %d", "LoadEpgInternal", channelUid);
    return PVR_ERROR_NONE;
  }
  const Json::Value& items = answer["Items"];
  const int total = answer.get("TotalRecordCount", 0).asInt();
  const int fetched = static_cast<int>(items.size());
  if (fetched < total)
    Logger::Log(LogLevel::LEVEL_WARNING,
                "%s - EPG window truncated by the request limit for channel %d: server has %d programmes, fetched %d",
                "LoadEpgInternal", channelUid, total, fetched);

  for (const Json::Value& item : items) {
    mivu::addon::PVREPGTag tag;
    const std::string programId = ItemIdText(item, "Id");
    const uint32_t broadcastUid = GenerateUid(programId);
    if (!programId.empty()) RememberProgram(broadcastUid, programId);
    tag.SetUniqueBroadcastId(broadcastUid);
    tag.SetUniqueChannelId(static_cast<uint32_t>(channelUid));
    FillGuideEntry(item, *client, programId, tag);
    results.Add(tag);
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Loaded %d EPG entries for channel %d", "LoadEpgInternal", fetched,
              channelUid);
  return PVR_ERROR_NONE;
}

}  // namespace tunora::jellyfin
