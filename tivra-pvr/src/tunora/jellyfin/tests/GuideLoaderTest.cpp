/*
 * Checks the guide load, the programme id map and the date and id helpers. Programmes seeded on a
 * fake server, or answers written by hand, go through LoadEpg into a GuideRecorder that takes the
 * host's place and keeps each entry for inspection. MakeLoader comes before any load, because it
 * fills the loader's channel map and sets the channel uid the tests ask with. The later tests
 * cover memory use, the limit of the programme map and loads running beside channel reloads, and
 * the last ones call the static helpers directly.
 */
#include <gtest/gtest.h>
#include <malloc.h>
#include <mivu/pvr/ResultSets.h>
#include <mivuhost/PvrRecordCopy.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using fakejellyfin::LiveTvProgram;
using mivu::host::PvrRecordCopy;
using mivu::host::PvrText;

constexpr std::time_t kDay = 1704153600;  // 2024-01-02T00:00:00Z
constexpr std::time_t kHour = 3600;

// The bytes the program's allocations hold now: the sanitizers' allocator
// replaces glibc's and counts for itself.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIVRA_TEST_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Clang is asked through __has_feature above, and this macro is the one GCC defines. If both
// apply, the second definition is identical, which the preprocessor accepts.
#define TIVRA_TEST_SANITIZER_HEAP 1
#endif
#ifdef TIVRA_TEST_SANITIZER_HEAP
}  // namespace
}  // namespace tunora::jellyfin::testing
// The namespaces are closed around this declaration so that it names the sanitizer runtime's
// global function and not something inside the unnamed namespace.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
namespace tunora::jellyfin::testing {
namespace {
size_t HeapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
// glibc serves large blocks by mmap and counts them apart from the ordinary heap, so both figures
// are added. Without hblkhd a large buffer that is still held could go unseen.
size_t HeapBytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}
#endif

// Stands in for the host's guide transfers of one request.
class GuideRecorder {
 public:
  // Wires a host instance whose only callback appends to entries. The structures hold pointers to
  // this object and to its own member, so a recorder must stay where it was constructed and must
  // not be copied or moved.
  GuideRecorder() {
    m_callbacks.host_instance = this;
    // The callback is a plain function pointer, so the lambda captures nothing and finds its
    // recorder through the host_instance pointer passed back as self. It stores a record copy
    // because tests read the entries after the load has returned.
    m_callbacks.transfer_epg_entry = [](void* self, PVR_HANDLE, const EPG_TAG* tag) {
      static_cast<GuideRecorder*>(self)->entries.emplace_back(*tag);
    };
    m_instance.to_host = &m_callbacks;
  }

  // The result set points at this recorder's instance, so the recorder has to outlive it. Entries
  // of successive loads accumulate, since nothing is cleared here.
  mivu::addon::PVREPGTagsResultSet Results() { return {&m_instance, nullptr}; }

  std::vector<PvrRecordCopy<EPG_TAG>> entries;

 private:
  PVR_HOST_CALLBACKS m_callbacks{};
  AddonInstance_PVR m_instance{};
};

class GuideLoaderTest : public JellyfinTestBed {
 protected:
  // One channel is enough for these tests. Its server id is known from here on, its uid only after
  // MakeLoader.
  GuideLoaderTest() {
    StoreLogin(kUserName);
    m_channelId = Server().State().Guide().AddChannel({"", "Arte", "", ""});
  }

  // A loader whose channel map holds the server's channels.
  std::unique_ptr<JellyfinChannelLoader> MakeLoader(size_t programMapLimit = JellyfinChannelLoader::kProgramMapLimit) {
    const auto settings = MakeSettings();
    auto loader = std::make_unique<JellyfinChannelLoader>(std::make_shared<JellyfinClient>(settings, m_clock),
                                                          settings, programMapLimit);
    // These tables are thrown away. The load is run for its effect on the loader, which keeps its
    // own map between channel uids and server ids and refuses a guide request for a uid that is
    // not in it.
    Channels channels(settings);
    ChannelGroups groups(channels, settings);
    EXPECT_TRUE(loader->LoadChannels(channels, groups));
    m_channelUid = loader->GetChannelUid(m_channelId);
    return loader;
  }

  std::string AddProgram(const std::string& name, std::time_t start, std::time_t end) {
    LiveTvProgram program;
    program.channelId = m_channelId;
    program.name = name;
    program.start = start;
    program.end = end;
    return Server().State().Guide().AddProgram(program);
  }

  // Uses the uid set by MakeLoader, so calling it earlier would ask for channel 0.
  PVR_ERROR Load(JellyfinChannelLoader& loader, std::time_t start, std::time_t end) {
    auto results = m_recorder.Results();
    return loader.LoadEpg(m_channelUid, start, end, results);
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& entry : m_recorder.entries) titles.push_back(PvrText(entry->title));
    return titles;
  }

  std::string m_channelId;
  int m_channelUid = 0;
  GuideRecorder m_recorder;
};

// The window applies to the start time and includes both ends. Running overlaps the window but
// starts an hour too early, and After starts one second too late, so both are left out.
TEST_F(GuideLoaderTest, ProgrammesStartingInTheWindowBecomeGuideEntries) {
  AddProgram("Running", kDay - kHour, kDay + kHour);
  LiveTvProgram full;
  full.channelId = m_channelId;
  full.name = "Full";
  full.start = kDay + 2 * kHour;
  full.end = kDay + 3 * kHour;
  full.episodeTitle = "Pilot";
  full.overview = "The first one";
  full.genres = {"Drama", "Crime"};
  full.productionYear = 2023;
  full.indexNumber = 4;
  full.parentIndexNumber = 2;
  full.isPremiere = true;
  full.imageTag = "full-tag";
  const std::string fullId = Server().State().Guide().AddProgram(full);
  AddProgram("AtEnd", kDay + 6 * kHour, kDay + 7 * kHour);
  AddProgram("AtStart", kDay, kDay + kHour);
  AddProgram("After", kDay + 6 * kHour + 1, kDay + 8 * kHour);
  auto loader = MakeLoader();

  ASSERT_EQ(Load(*loader, kDay, kDay + 6 * kHour), PVR_ERROR_NONE);
  // The programmes were added in another order, so this also shows that entries arrive sorted by
  // start.
  ASSERT_EQ(Titles(), (std::vector<std::string>{"AtStart", "Full", "AtEnd"}));
  const EPG_TAG& tag = m_recorder.entries[1].Get();
  // The broadcast id is a hash of the server's programme id and cannot be turned back by itself.
  // The loader remembers the pair, which the look-up further down relies on.
  EXPECT_EQ(tag.unique_broadcast_id, JellyfinChannelLoader::GenerateUid(fullId));
  EXPECT_EQ(tag.unique_channel_id, static_cast<uint32_t>(m_channelUid));
  EXPECT_EQ(tag.start_time, kDay + 2 * kHour);
  EXPECT_EQ(tag.end_time, kDay + 3 * kHour);
  EXPECT_EQ(PvrText(tag.episode_name), "Pilot");
  EXPECT_EQ(PvrText(tag.plot), "The first one");
  EXPECT_EQ(PvrText(tag.plot_outline), "") << "a real server sends no short overview";
  // Only the first of the two genres reaches the entry.
  EXPECT_EQ(PvrText(tag.genre_description), "Drama");
  EXPECT_EQ(tag.year, 2023);
  EXPECT_EQ(tag.episode_number, 4);
  EXPECT_EQ(tag.series_number, 2);
  EXPECT_EQ(tag.flags, EPG_TAG_FLAG_IS_PREMIERE);
  EXPECT_EQ(PvrText(tag.icon_path), Server().BaseUrl() + "/Items/" + fullId + "/Images/Primary?tag=full-tag");
  const EPG_TAG& plain = m_recorder.entries[0].Get();
  // An index the server leaves out becomes -1, which keeps it apart from a real episode or series
  // 0.
  EXPECT_EQ(plain.episode_number, -1);
  EXPECT_EQ(plain.series_number, -1);
  EXPECT_EQ(plain.flags, 0u);
  EXPECT_EQ(PvrText(plain.genre_description), "");

  EXPECT_EQ(loader->GetJellyfinProgramId(tag.unique_broadcast_id), fullId);
  const auto requests = Server().Requests().Matching("GET", "/LiveTv/Programs");
  ASSERT_EQ(requests.size(), 1u);
  // The colons of the window's times are escaped as %3a, and the limit of 500 is the one the
  // truncation test runs into.
  EXPECT_EQ(requests[0].rawQuery, "ChannelIds=" + m_channelId + "&UserId=" + UserId(kUserName) +
                                      "&MinStartDate=2024-01-02T00%3a00%3a00Z&MaxStartDate=2024-01-02T06%3a00%3a00Z"
                                      "&Fields=Overview,ChannelInfo,Genres&EnableImages=true&SortBy=StartDate&Limit=500");
}

// The uid is looked up before anything is sent, so a wrong one costs no request.
TEST_F(GuideLoaderTest, AnUnknownChannelIsRefusedWithoutARequest) {
  auto loader = MakeLoader();
  auto results = m_recorder.Results();
  EXPECT_EQ(loader->LoadEpg(m_channelUid + 1, kDay, kDay + kHour, results), PVR_ERROR_BAD_ARGUMENT);
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "LoadEpgInternal - No Jellyfin ID for channel UID " +
                                          std::to_string(m_channelUid + 1)));
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Programs"), 0u);

  // Without a client no channels could be loaded, so the map is empty and the uid that was valid
  // for the other loader is unknown to this one.
  JellyfinChannelLoader unconnected(nullptr, MakeSettings());
  EXPECT_EQ(unconnected.LoadEpg(m_channelUid, kDay, kDay + kHour, results), PVR_ERROR_BAD_ARGUMENT)
      << "no channel load yet";
}

TEST_F(GuideLoaderTest, AWindowPastTheRequestLimitIsTruncatedWithAWarning) {
  // One programme a minute makes 650 minutes, well inside the window of 24 hours, so only the
  // request limit can cut the list.
  for (int i = 0; i < 650; ++i) AddProgram("P" + std::to_string(i), kDay + i * 60, kDay + i * 60 + 60);
  auto loader = MakeLoader();
  ASSERT_EQ(Load(*loader, kDay, kDay + kHour * 24), PVR_ERROR_NONE);
  ASSERT_EQ(m_recorder.entries.size(), 500u);
  EXPECT_EQ(PvrText(m_recorder.entries.back()->title), "P499") << "the first 500 by start";
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "EPG window truncated by the request limit for channel " +
                                            std::to_string(m_channelUid) + ": server has 650 programmes, fetched 500"));
}

// A server that sends far more than the loader asked for: the tree of that
// answer, several times the answer's size, is not held once its entries
// are with the host.
TEST_F(GuideLoaderTest, AnAnswerPastTheRequestLimitIsReleasedWithItsLoad) {
  std::string body = R"({"TotalRecordCount":5000,"Items":[)";
  // Starting each number at 10 keeps all time fields at two digits. Programme 4999 starts at
  // 18:26:17: 10 + 4999 / 600 = 18, 10 + 199 / 12 = 26 and 10 + 4999 % 12 = 17. The ids are 28
  // letters and four digits, 32 characters in all.
  for (int i = 0; i < 5000; ++i) {
    const std::string start = "2024-01-02T" + std::to_string(10 + i / 600) + ":" + std::to_string(10 + i % 600 / 12) +
                              ":" + std::to_string(10 + i % 12) + ".0000000Z";
    body += std::string(i == 0 ? "" : ",") + R"({"Name":"Programme )" + std::to_string(i) + R"(","Id":")" +
            std::string(28, 'a') + std::to_string(1000 + i) + R"(","ChannelId":")" + m_channelId +
            R"(","StartDate":")" + start + R"(","EndDate":")" + start + R"(","Genres":["News"]})";
  }
  body += "]}";
  auto loader = MakeLoader();
  Server().SetFault("/LiveTv/Programs", Fault::Body(200, body));
  // Measured after the loader, the text and the canned answer exist, so that the difference comes
  // from the load itself.
  const size_t before = HeapBytesInUse();
  ASSERT_EQ(Load(*loader, kDay, kDay + kHour), PVR_ERROR_NONE);
  ASSERT_EQ(m_recorder.entries.size(), 5000u);
  // Clearing a vector keeps its capacity, so the memory has to be given back explicitly. Otherwise
  // the recorder's own buffer would count against the loader.
  m_recorder.entries.clear();
  m_recorder.entries.shrink_to_fit();
  const size_t after = HeapBytesInUse();
  // The subtraction is on unsigned values, and std::min keeps it at 0 when less is in use than
  // before. What the loader rightly keeps, such as its programme map, has to fit below the size of
  // the answer text.
  EXPECT_LT(after - std::min(after, before), body.size()) << "before: " << before << ", after: " << after;
}

// With a limit of 3 the first load fills the map exactly and clears nothing. The second load finds
// it full, empties it and then adds its own programme, so P3 resolves and P0 to P2 no longer do. A
// maintainer should therefore expect an older programme id to come back empty.
TEST_F(GuideLoaderTest, TheProgrammeMapIsEmptiedWholeAtItsLimit) {
  std::vector<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(AddProgram("P" + std::to_string(i), kDay + i * kHour, kDay + i * kHour + 1));
  auto loader = MakeLoader(3);
  ASSERT_EQ(Load(*loader, kDay, kDay + 2 * kHour), PVR_ERROR_NONE);
  EXPECT_FALSE(Logged(ADDON_LOG_INFO, "clearing"));
  ASSERT_EQ(Load(*loader, kDay + 3 * kHour, kDay + 4 * kHour), PVR_ERROR_NONE);
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "tivra-pvr - LoadEpgInternal - EPG UID map reached 3 entries, clearing"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loader->GetJellyfinProgramId(JellyfinChannelLoader::GenerateUid(ids[i])), "");
  EXPECT_EQ(loader->GetJellyfinProgramId(JellyfinChannelLoader::GenerateUid(ids[3])), ids[3]);
}

// Answers written by hand for what the fake server never sends itself.
TEST_F(GuideLoaderTest, AnswerMembersOfEveryShape) {
  // The loader is made first because MakeLoader itself loads the channels. The canned answer then
  // replaces only the programme list.
  auto loader = MakeLoader();
  Server().SetFault("/LiveTv/Programs",
                    Fault::Body(200, R"({"Items":[
      {"Id":"a1","Name":"NullIndex","IndexNumber":null,"ParentIndexNumber":"2","StartDate":"2024-01-02T03:04:05Z",
       "EndDate":"2024-01-02T04:00:00.1234567Z","IsNew":false,"IsPremiere":true,"ShortOverview":"Short"},
      {"Id":"a2","Name":"Both","IsNew":true,"IsPremiere":true,"StartDate":"","EndDate":"2024-01-02","Genres":[]},
      {"Id":null,"Name":"NoId","IsNew":"true"},
      {"Id":"a1","Name":7}],"TotalRecordCount":4})"));
  ASSERT_EQ(Load(*loader, kDay, kDay + kHour), PVR_ERROR_NONE);
  ASSERT_EQ(m_recorder.entries.size(), 4u);
  const EPG_TAG& nullIndex = m_recorder.entries[0].Get();
  // A JSON null counts as present and reads as 0, unlike an index that is left out, which gives
  // -1.
  EXPECT_EQ(nullIndex.episode_number, 0);
  EXPECT_EQ(nullIndex.series_number, 0) << "text is not an integer";
  // 03:04:05 is 11045 seconds into the day, and 1704153600 + 11045 = 1704164645. The end time's
  // fraction of a second is dropped.
  EXPECT_EQ(nullIndex.start_time, 1704164645);
  EXPECT_EQ(nullIndex.end_time, 1704168000);
  EXPECT_EQ(nullIndex.flags, 4u);
  EXPECT_EQ(PvrText(nullIndex.plot_outline), "Short");
  const EPG_TAG& both = m_recorder.entries[1].Get();
  // The premiere flag alone gives 4, as in the entry before, and a new programme adds 2.
  EXPECT_EQ(both.flags, 6u);
  // An empty date and a date without a time both read as 0, and the entry is still delivered.
  EXPECT_EQ(both.start_time, 0);
  EXPECT_EQ(both.end_time, 0);
  EXPECT_EQ(m_recorder.entries[2]->unique_broadcast_id, 0u);
  EXPECT_EQ(m_recorder.entries[2]->flags, 0u) << "only a JSON true counts";
  // A number in place of the name is turned into text and does not fail the load.
  EXPECT_EQ(PvrText(m_recorder.entries[3]->title), "7");
  EXPECT_EQ(loader->GetJellyfinProgramId(JellyfinChannelLoader::GenerateUid("a1")), "a1");
  EXPECT_EQ(loader->GetJellyfinProgramId(0), "") << "no map entry without an id";

  // An answer without a list is only a warning and still reports success with no entries. An item
  // that cannot be read ends the load with a backend error, but the entry in front of it is
  // already with the host and stays there, hence the 1 in the added column.
  const struct {
    const char* label;
    Fault fault;
    PVR_ERROR result;
    size_t added;
    ADDON_LOG level;
    const char* log;
  } cases[] = {
      {"no answer", Fault::Status(500, true), PVR_ERROR_NONE, 0, ADDON_LOG_WARNING,
       "LoadEpgInternal - No EPG data for channel "},
      {"no Items", Fault::Body(200, R"({"TotalRecordCount":3})"), PVR_ERROR_NONE, 0, ADDON_LOG_WARNING,
       "LoadEpgInternal - No EPG data for channel "},
      {"a name holding an object after a good entry",
       Fault::Body(200, R"({"Items":[{"Id":"b1","Name":"Good"},{"Id":"b2","Name":{"x":1}}]})"), PVR_ERROR_BACKEND, 1,
       ADDON_LOG_ERROR, "LoadEpg - Exception parsing EPG data: "},
      {"an item that is no object after a good entry", Fault::Body(200, R"({"Items":[{"Id":"b1","Name":"Good"},7]})"),
       PVR_ERROR_BACKEND, 1, ADDON_LOG_ERROR, "LoadEpg - Exception parsing EPG data: "},
  };
  for (const auto& c : cases) {
    // Entries accumulate over loads, so the recorder is emptied before each case to make the count
    // that of this load.
    m_recorder.entries.clear();
    Server().SetFault("/LiveTv/Programs", c.fault);
    EXPECT_EQ(Load(*loader, kDay, kDay + kHour), c.result) << c.label;
    EXPECT_EQ(m_recorder.entries.size(), c.added) << c.label;
    EXPECT_TRUE(Logged(c.level, c.log)) << c.label;
  }
}

// Host threads ask for guides, streams and look-ups while the update thread
// reloads the channels; ThreadSanitizer runs (scripts/tsan) check the locks.
TEST_F(GuideLoaderTest, GuidesStreamsAndReloadsRunSideBySide) {
  for (int i = 0; i < 20; ++i) AddProgram("P" + std::to_string(i), kDay + i * kHour, kDay + i * kHour + 60);
  auto loader = MakeLoader();
  std::vector<std::thread> threads;
  std::atomic<int> entries{0};
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      // Each thread records into its own GuideRecorder, as the recorder has no lock of its own.
      // Only the loader is shared between the threads.
      GuideRecorder recorder;
      for (int round = 0; round < 3; ++round) {
        auto results = recorder.Results();
        // Each thread starts its window an hour later than the one before, so the threads get 20,
        // 19 and 18 programmes a round. A mix-up between concurrent loads would change the total.
        loader->LoadEpg(m_channelUid, kDay + t * kHour, kDay + 20 * kHour, results);
        loader->GetJellyfinProgramId(JellyfinChannelLoader::GenerateUid("x"));
        loader->GetItemStreamUrl(m_channelId, {});
        loader->GetPlaySessionId();
        loader->CloseLiveStream();
      }
      entries += static_cast<int>(recorder.entries.size());
    });
  }
  const auto settings = MakeSettings();
  for (int round = 0; round < 3; ++round) {
    Channels channels(settings);
    ChannelGroups groups(channels, settings);
    EXPECT_TRUE(loader->LoadChannels(channels, groups));
    // Guide loads are running during this reload, and the channel keeps its uid through it because
    // the name and the stream URL are unchanged.
    EXPECT_EQ(loader->GetChannelUid(m_channelId), m_channelUid);
  }
  // The threads use the loader and locals of this function by reference, so they have to be joined
  // before the total is read and before those locals go away.
  for (std::thread& thread : threads) thread.join();
  // 57 entries a round over three rounds make 171.
  EXPECT_EQ(entries.load(), 3 * (20 + 19 + 18));
}

// The fraction and the final Z are optional, but the T and the time are required. A day past the
// end of its month runs on: 30 February 2024 is read as 1 March, 1709251200. Text that cannot be
// read gives 0, which is also the value of the epoch itself, so a caller cannot tell the two
// apart.
TEST(GuideDates, BothServerFormsReadAndFormatRoundTrips) {
  const std::pair<const char*, std::time_t> cases[] = {
      {"2024-01-02T03:04:05.0000000Z", 1704164645},
      {"2024-01-02T03:04:05Z", 1704164645},
      {"2024-01-02T03:04:05", 1704164645},
      {"2024-01-02T03:04:05+02:00", 1704164645},
      {"1970-01-01T00:00:00Z", 0},
      {"2024-02-30T00:00:00Z", 1709251200},
      {"", 0},
      {"2024-01-02", 0},
      {"2024-01-02 03:04:05", 0},
      {"99999999999-01-01T00:00:00Z", 0},
      {"soon", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(JellyfinChannelLoader::ParseIso8601(text), expected) << text;

  EXPECT_EQ(JellyfinChannelLoader::FormatIso8601(1704164645), "2024-01-02T03:04:05Z");
  // The times are the epoch, the leap day of 2000 and the last second of 2099.
  for (const std::time_t time : {std::time_t{0}, std::time_t{951782400}, std::time_t{4102444799}})
    EXPECT_EQ(JellyfinChannelLoader::ParseIso8601(JellyfinChannelLoader::FormatIso8601(time)), time);
}

// Numbers out of their range carry over into the next field as the C
// library's timegm carries them, leap years and negative years included.
TEST(GuideDates, OutOfRangeNumbersCarryOverAsTimegmDoes) {
  // The fields repeat the numbers of the text as written, with the month counted from 1. A dash
  // after the separator is a minus sign, so "2024--25-31" has month -25. That lies in November
  // 2021, which has 30 days, so day 31 becomes 1 December 2021.
  const struct {
    const char* text;
    int fields[6];  // year, month, day, hour, minute, second
  } cases[] = {
      {"2024-13-01T00:00:00Z", {2024, 13, 1, 0, 0, 0}},
      {"2024-00-10T00:00:00Z", {2024, 0, 10, 0, 0, 0}},
      {"2024--3-01T00:00:00Z", {2024, -3, 1, 0, 0, 0}},
      {"2024--25-31T00:00:00Z", {2024, -25, 31, 0, 0, 0}},
      {"2024-01-00T00:00:00Z", {2024, 1, 0, 0, 0, 0}},
      {"2024-03--1T00:00:00Z", {2024, 3, -1, 0, 0, 0}},
      {"2024-02-29T24:00:00Z", {2024, 2, 29, 24, 0, 0}},
      {"2023-12-31T23:59:60Z", {2023, 12, 31, 23, 59, 60}},
      {"2024-01-01T-1:-61:-3601Z", {2024, 1, 1, -1, -61, -3601}},
      {"1969-12-31T23:59:58Z", {1969, 12, 31, 23, 59, 58}},
      {"1900-02-29T00:00:00Z", {1900, 2, 29, 0, 0, 0}},
      {"2000-02-29T12:00:00Z", {2000, 2, 29, 12, 0, 0}},
      {"2100-03-01T00:00:00Z", {2100, 3, 1, 0, 0, 0}},
      {"0000-02-29T00:00:00Z", {0, 2, 29, 0, 0, 0}},
      {"-0001-06-15T00:00:00Z", {-1, 6, 15, 0, 0, 0}},
      {"-0401-03-01T00:00:00Z", {-401, 3, 1, 0, 0, 0}},
      {"1000000-12-31T23:59:59Z", {1000000, 12, 31, 23, 59, 59}},
      {"-1000000-01-01T00:00:00Z", {-1000000, 1, 1, 0, 0, 0}},
      {"2024-1000-1000T1000:1000:1000Z", {2024, 1000, 1000, 1000, 1000, 1000}},
      {"2024-01-2147483647T2147483647:2147483647:2147483647Z", {2024, 1, 2147483647, 2147483647, 2147483647, 2147483647}},
      {"+2024-+01-+02T+03:+04:+05Z", {2024, 1, 2, 3, 4, 5}},
      {"2024-01-02T03:04:0512Z", {2024, 1, 2, 3, 4, 512}},
      {"12024-01-02T03:04:05Z", {12024, 1, 2, 3, 4, 5}},
      {"2024-01-02T03:4:5Z", {2024, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    // A new structure for each case, because timegm writes the normalised date back into it.
    std::tm utc{};
    // struct tm counts years from 1900 and months from 0. Month 13 therefore goes in as 12, which
    // timegm turns into January of the next year.
    utc.tm_year = c.fields[0] - 1900;
    utc.tm_mon = c.fields[1] - 1;
    utc.tm_mday = c.fields[2];
    utc.tm_hour = c.fields[3];
    utc.tm_min = c.fields[4];
    utc.tm_sec = c.fields[5];
    EXPECT_EQ(JellyfinChannelLoader::ParseIso8601(c.text), timegm(&utc)) << c.text;
  }
  // This second is -1 in Unix time, the same value timegm returns on failure. The second before
  // it, -2, is in the table above and is read normally.
  EXPECT_EQ(JellyfinChannelLoader::ParseIso8601("1969-12-31T23:59:59Z"), 0) << "timegm's failure value reads as 0";
}

TEST(GuideUids, TheChannelTableHashOfOneText) {
  // Each step multiplies the hash by 33 and adds the next character: 97, then 97 * 33 + 98 = 3299,
  // then 3299 * 33 + 99 = 108966.
  EXPECT_EQ(JellyfinChannelLoader::GenerateUid("abc"), 108966u);
  EXPECT_EQ(JellyfinChannelLoader::GenerateUid(""), 0u);
  EXPECT_EQ(JellyfinChannelLoader::GenerateUid("\xCD\x84\x86\x83\x8B\x9B"), 0u) << "the hash -2^31";
  // Hashing stops at the first zero character, so the "cd" behind it has no effect.
  EXPECT_EQ(JellyfinChannelLoader::GenerateUid(std::string("ab\0cd", 5)), JellyfinChannelLoader::GenerateUid("ab"));
  const std::string id = "27c80abf3b5e4b1b9a1ef2bcbd2fc6a9";
  // A programme id hashes like a channel with that name and an empty stream URL, which ties both
  // kinds of id to one algorithm.
  EXPECT_EQ(JellyfinChannelLoader::GenerateUid(id), static_cast<uint32_t>(Channels::GenerateChannelId(id.c_str(), "")));
}

}  // namespace
}  // namespace tunora::jellyfin::testing
