// JellyfinChannelLoader: the programme guide of one channel and window.
#include <mivu/pvr/ResultSets.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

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
bool ReadDateNumber(std::string_view text, size_t& position, char separator, int& value) {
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

// Year, month, day, hour, minute and second of any date the server may
// write: each number with an optional sign and any count of digits.
bool ReadDate(std::string_view text, int (&fields)[6]) {
  size_t position = 0;
  return ReadDateNumber(text, position, '-', fields[0]) && ReadDateNumber(text, position, '-', fields[1]) &&
         ReadDateNumber(text, position, 'T', fields[2]) && ReadDateNumber(text, position, ':', fields[3]) &&
         ReadDateNumber(text, position, ':', fields[4]) && ReadDateNumber(text, position, '\0', fields[5]);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The same for the form servers write, "2024-01-02T03:04:05" with no sign
// and no further digit: read directly, a guide holds thousands of them.
bool ReadFixedDate(std::string_view text, int (&fields)[6]) {
  static constexpr std::string_view kShape = "0000-00-00T00:00:00";
  if (text.size() < kShape.size() || (text.size() > kShape.size() && IsDigit(text[kShape.size()]))) return false;
  int field = 0;
  int value = 0;
  for (size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] != '0') {
      if (text[i] != kShape[i]) return false;
      fields[field++] = value;
      value = 0;
    } else if (IsDigit(text[i])) {
      value = value * 10 + (text[i] - '0');
    } else {
      return false;
    }
  }
  fields[field] = value;
  return true;
}

int64_t FloorDivide(int64_t value, int64_t divisor) {
  return value / divisor - (value % divisor != 0 && (value < 0) != (divisor < 0));
}

// The days from 1970-01-01 to the first day of a month (1 to 12) of the
// proleptic Gregorian calendar.
int64_t DaysToMonth(int64_t year, int64_t month) {
  if (month <= 2) --year;
  const int64_t era = FloorDivide(year, 400);
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  return era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear - 719468;
}

// The members a guide entry reads, found in one pass over the item rather
// than in a look-up each; null when the item has no such member.
struct GuideMembers {
  const Json::Value* id = nullptr;
  const Json::Value* name = nullptr;
  const Json::Value* episodeTitle = nullptr;
  const Json::Value* overview = nullptr;
  const Json::Value* shortOverview = nullptr;
  const Json::Value* startDate = nullptr;
  const Json::Value* endDate = nullptr;
  const Json::Value* imageTags = nullptr;
  const Json::Value* indexNumber = nullptr;
  const Json::Value* parentIndexNumber = nullptr;
  const Json::Value* productionYear = nullptr;
  const Json::Value* genres = nullptr;
  const Json::Value* isNew = nullptr;
  const Json::Value* isPremiere = nullptr;
};

// The field of `members` a member name fills, null for members the guide
// does not read. Picked by the name's length first: an item has about
// twenty members and a guide tens of thousands of items, so comparing each
// name with every known one dominated the building of the entries.
const Json::Value** GuideMemberField(GuideMembers& members, std::string_view name) {
  const auto is = [name](std::string_view known) { return name == known; };
  switch (name.size()) {
    case 2: return is("Id") ? &members.id : nullptr;
    case 4: return is("Name") ? &members.name : nullptr;
    case 5: return is("IsNew") ? &members.isNew : nullptr;
    case 6: return is("Genres") ? &members.genres : nullptr;
    case 7: return is("EndDate") ? &members.endDate : nullptr;
    case 8: return is("Overview") ? &members.overview : nullptr;
    case 9: return is("StartDate") ? &members.startDate : is("ImageTags") ? &members.imageTags : nullptr;
    case 10: return is("IsPremiere") ? &members.isPremiere : nullptr;
    case 11: return is("IndexNumber") ? &members.indexNumber : nullptr;
    case 12: return is("EpisodeTitle") ? &members.episodeTitle : nullptr;
    case 13: return is("ShortOverview") ? &members.shortOverview : nullptr;
    case 14: return is("ProductionYear") ? &members.productionYear : nullptr;
    case 17: return is("ParentIndexNumber") ? &members.parentIndexNumber : nullptr;
    default: return nullptr;
  }
}

// Throws like jsoncpp's look-up for an item that is neither an object nor
// null.
GuideMembers FindGuideMembers(const Json::Value& item) {
  GuideMembers members;
  if (!item.isObject()) {
    members.id = &item["Id"];
    return members;
  }
  const auto end = item.end();
  for (auto member = item.begin(); member != end; ++member) {
    const char* nameEnd = nullptr;
    const char* name = member.memberName(&nameEnd);
    const std::string_view text(name, static_cast<size_t>(nameEnd - name));
    if (const Json::Value** field = GuideMemberField(members, text)) *field = &*member;
  }
  return members;
}

// A value's text as jsoncpp's asString gives it, held in `scratch`, whose
// storage serves one entry after the other.
const std::string& TextOf(const Json::Value& value, std::string& scratch) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value.getString(&begin, &end)) {
    scratch.assign(begin, end);
  } else {
    scratch = value.asString();
  }
  return scratch;
}

bool IsTrue(const Json::Value* member) { return member != nullptr && *member == true; }

void FillGuideEntry(const GuideMembers& item, std::string_view baseUrl, const std::string& programId,
                    std::string& scratch, mivu::addon::PVREPGTag& tag) {
  if (item.name != nullptr) {
    tag.SetTitle(TextOf(*item.name, scratch));
  } else {
    tag.SetTitle(std::string());
  }
  if (item.episodeTitle != nullptr) tag.SetEpisodeName(TextOf(*item.episodeTitle, scratch));
  if (item.overview != nullptr) tag.SetPlot(TextOf(*item.overview, scratch));
  if (item.shortOverview != nullptr) tag.SetPlotOutline(TextOf(*item.shortOverview, scratch));
  if (item.startDate != nullptr) tag.SetStartTime(JellyfinChannelLoader::ParseIso8601(TextOf(*item.startDate, scratch)));
  if (item.endDate != nullptr) tag.SetEndTime(JellyfinChannelLoader::ParseIso8601(TextOf(*item.endDate, scratch)));
  if (item.imageTags != nullptr) {
    const std::string imageTag = PrimaryImageTagIn(*item.imageTags);
    if (!imageTag.empty()) tag.SetIconPath(JellyfinClient::BuildImageUrl(baseUrl, programId, imageTag));
  }
  if (item.indexNumber != nullptr) tag.SetEpisodeNumber(IntegerOrZero(*item.indexNumber));
  if (item.parentIndexNumber != nullptr) tag.SetSeriesNumber(IntegerOrZero(*item.parentIndexNumber));
  if (item.productionYear != nullptr) tag.SetYear(IntegerOrZero(*item.productionYear));
  const Json::Value* genres = item.genres;
  if (genres != nullptr && genres->isArray() && !genres->empty()) tag.SetGenreDescription((*genres)[0].asString());
  uint32_t flags = 0;
  if (IsTrue(item.isNew)) flags |= EPG_TAG_FLAG_IS_NEW;
  if (IsTrue(item.isPremiere)) flags |= EPG_TAG_FLAG_IS_PREMIERE;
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

std::time_t JellyfinChannelLoader::ParseIso8601(std::string_view text) {
  int fields[6] = {};
  if (!ReadFixedDate(text, fields) && !ReadDate(text, fields)) return 0;
  const auto [year, month, day, hour, minute, second] = fields;
  if (year < -1000000 || year > 1000000) return 0;
  // Numbers out of their range carry over as timegm's do (month 13 is the
  // next year's January, day 0 the month's eve), without its time zone
  // machinery, which dominated a guide's reading.
  const int64_t months = static_cast<int64_t>(month) - 1;
  const int64_t days = DaysToMonth(year + FloorDivide(months, 12), months - FloorDivide(months, 12) * 12 + 1) + day - 1;
  const std::time_t time = days * 86400 + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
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
  m_programUidToId.insert_or_assign(broadcastUid, CompactId(programId));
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

  // The last answer's tree is released only once this answer has arrived,
  // just before it is parsed. Released before the request, its many small
  // blocks would sit free when the transfer makes its first large
  // allocation, and glibc would merge them all then, only to split them
  // again for this answer's tree.
  Json::Value answer;
  {
    std::lock_guard<std::mutex> lock(m_guideTreeMutex);
    answer.swap(m_lastGuideTree);
  }
  // Genres come only when asked for.
  client->SendGet("/LiveTv/Programs?ChannelIds=" + WebUtils::UrlEncode(jellyfinId) +
                      "&UserId=" + WebUtils::UrlEncode(client->GetUserId()) +
                      "&MinStartDate=" + WebUtils::UrlEncode(FormatIso8601(start)) +
                      "&MaxStartDate=" + WebUtils::UrlEncode(FormatIso8601(end)) +
                      "&Fields=Overview,ChannelInfo,Genres&EnableImages=true&SortBy=StartDate&Limit=" +
                      std::to_string(kGuideRequestLimit),
                  answer);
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

  // Image URLs of one answer share the base URL of its request.
  const std::string baseUrl = client->GetBaseUrl();
  std::string scratch;
  for (const Json::Value& item : items) {
    const GuideMembers members = FindGuideMembers(item);
    mivu::addon::PVREPGTag tag;
    const std::string programId = members.id != nullptr ? ItemIdText(*members.id) : std::string();
    const uint32_t broadcastUid = GenerateUid(programId);
    if (!programId.empty()) RememberProgram(broadcastUid, programId);
    tag.SetUniqueBroadcastId(broadcastUid);
    tag.SetUniqueChannelId(static_cast<uint32_t>(channelUid));
    FillGuideEntry(members, baseUrl, programId, scratch, tag);
    results.Add(tag);
  }
  Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Loaded %d EPG entries for channel %d", "LoadEpgInternal", fetched,
              channelUid);
  // Kept for the next answer only when it is as small as an answer to
  // this request can be; a server that sent more than was asked for gets
  // its tree released here, before the host goes on with the entries.
  if (fetched > kGuideRequestLimit) return PVR_ERROR_NONE;
  std::lock_guard<std::mutex> lock(m_guideTreeMutex);
  m_lastGuideTree.swap(answer);
  return PVR_ERROR_NONE;
}

}  // namespace tunora::jellyfin
