/*
 * Resolves items through a channel loader against a fake Jellyfin server and checks what that
 * leaves in the user folder: session.json for the latest session, and a copy under pending/ when
 * the server gave both a live stream and a play session. Tests set a playback scenario, let the
 * loader resolve, then read the files back. The later ones disturb the write itself, with failing
 * renames, a second loader on another thread and links at the interim names. The last test goes
 * the other way: it writes session.json by hand and asks the loader what it reads from it.
 */
#include <gtest/gtest.h>
#include <mivu/c-api/filesystem.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tunora/data/Channel.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::PlaybackScenario;

constexpr const char* kItem = "0c1d2e3f405162738495a6b7c8d9eaf0";

// WrittenAtMs is compared with two of these readings, so this has to use the same clock and unit
// as the record: system time in milliseconds.
int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// One settings object is handed to both the client and the loader, so a test can change it in
// place without building a new loader.
class SessionRecordTest : public JellyfinTestBed {
 protected:
  SessionRecordTest() {
    StoreLogin(kUserName);
    m_settings = MakeSettings();
    m_loader = std::make_unique<JellyfinChannelLoader>(std::make_shared<JellyfinClient>(m_settings, m_clock),
                                                       m_settings);
  }

  // A server stream of kItem with these session ids.
  std::string Resolve(const std::string& liveStreamId, const std::string& playSessionId) {
    // SetScenario is called again for the same item on each use, so calling this repeatedly moves
    // the loader from one server session to the next. The transcoding URL is a server path, which
    // is why the records say "Transcode".
    PlaybackScenario scenario;
    scenario.mediaSourceId = "ms1";
    scenario.transcodingUrl = "/videos/1/master.m3u8?a=1";
    scenario.liveStreamId = liveStreamId;
    scenario.playSessionId = playSessionId;
    Server().State().Playback().SetScenario(kItem, scenario);
    return m_loader->GetItemStreamUrl(kItem, {});
  }

  std::string Record() { return ReadFile(UserFolder() + "session.json"); }

  // Every name in the folder, for the interim files a write leaves.
  std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    // Only direct entries are listed, so the pending folder shows up as one name and its content
    // needs a second call. The iterator gives no fixed order; sorting makes the result comparable
    // with a literal list.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::shared_ptr<InstanceSettings> m_settings;
  std::unique_ptr<JellyfinChannelLoader> m_loader;
};

TEST_F(SessionRecordTest, AServerLiveStreamWritesTheRecordAndItsPendingCopy) {
  // The two readings enclose the resolve, so the time in the record can be checked without knowing
  // it exactly.
  const int64_t before = NowMilliseconds();
  ASSERT_NE(Resolve("ls1", "ps/1.x"), "");
  const int64_t after = NowMilliseconds();
  const std::string record = Record();
  const int64_t writtenAt = ParseJson(record)["WrittenAtMs"].asInt64();
  EXPECT_GE(writtenAt, before);
  EXPECT_LE(writtenAt, after);
  // The whole text is compared, which pins the compact form and the alphabetical order of the keys
  // as well as the values. Only the time is taken from the record itself, having been checked
  // against its bounds above.
  EXPECT_EQ(record, R"({"BaseUrl":")" + Server().BaseUrl() + R"(","InProgress":false,"ItemId":")" + kItem +
                        R"(","LiveStreamId":"ls1","MediaSourceId":"ms1","PlayMethod":"Transcode",)"
                        R"("PlaySessionId":"ps/1.x","WrittenAtMs":)" + std::to_string(writtenAt) + "}");
  // Characters of the session id that do not suit a file name become underscores, so "ps/1.x"
  // gives "ps_1_x" and its slash cannot name a subfolder. The id inside the record stays as the
  // server sent it.
  EXPECT_EQ(FolderNames(UserFolder() + "pending"), std::vector<std::string>{"ps_1_x.json"});
  EXPECT_EQ(ReadFile(UserFolder() + "pending/ps_1_x.json"), record);
  EXPECT_EQ(m_loader->GetPlaySessionId(), "ps/1.x");
  EXPECT_EQ(m_loader->GetPlayingItemId(), kItem);

  // Bytes outside ASCII are no letters, whatever the locale says.
  ASSERT_NE(Resolve("ls2", "a\xC3\xA9-b"), "");
  // The accented letter is two bytes in UTF-8 and each becomes one underscore, while the hyphen
  // stays: "a", two bytes, "-b" gives "a__-b". The copy of the first session is still there, since
  // a new session does not remove it.
  EXPECT_EQ(FolderNames(UserFolder() + "pending"), (std::vector<std::string>{"a__-b.json", "ps_1_x.json"}));
}

// The record is read outside the add-on: it names the server without the
// address's user part.
TEST_F(SessionRecordTest, TheRecordNamesTheServerWithoutTheUserPart) {
  // A name with a password, a password with percent escapes, and a name alone. Each holds the word
  // SECRET, so one search finds a leak of any of them.
  for (const std::string userPart : {"demo:PW-SECRET@", "demo:PW%40SECRET%2F@", "SECRET@"}) {
    Host().Settings().Set("jellyfinServerAddress", "http://" + userPart + Server().BaseUrl().substr(7));
    // The loader holds this same settings object, so reading it again is enough for the next
    // resolve to use the new address.
    m_settings->ReadSettings();
    ASSERT_NE(Resolve("ls1", "ps1"), "") << userPart;
    EXPECT_EQ(ParseJson(Record())["BaseUrl"], Server().BaseUrl()) << userPart;
    EXPECT_EQ(ReadFile(UserFolder() + "pending/ps1.json").find("SECRET"), std::string::npos) << userPart;
  }
}

TEST_F(SessionRecordTest, WithoutALiveStreamOrSessionThereIsNoPendingCopy) {
  // Each pair lacks one of the two ids. session.json is written in both cases, but the pending
  // copy needs both.
  for (const auto& [liveStreamId, playSessionId] : {std::pair<std::string, std::string>{"", "ps1"}, {"ls1", ""}}) {
    ASSERT_NE(Resolve(liveStreamId, playSessionId), "");
    EXPECT_EQ(ParseJson(Record())["PlaySessionId"], playSessionId);
    EXPECT_FALSE(std::filesystem::exists(UserFolder() + "pending")) << liveStreamId << playSessionId;
  }
}

TEST_F(SessionRecordTest, APlaylistDirectPlayRecordsAMadeUpSession) {
  // Opens a server session first, so that the direct play below has one to end.
  Resolve("ls1", "ps1");
  data::Channel channel(m_settings);
  channel.jellyfinId = kItem;
  channel.referenceUrl = "http://tv.example/1.m3u8";
  const std::time_t before = std::time(nullptr);
  // With a playlist URL, nothing forced and no catch-up, the loader plays the playlist and the
  // server supplies no session ids.
  ASSERT_TRUE(m_loader->ResolveLivePlayback(channel, {}, false).playlistDirectPlay);
  const Json::Value record = ParseJson(Record());
  EXPECT_EQ(record["PlayMethod"], "DirectPlay");
  EXPECT_EQ(record["MediaSourceId"], "");
  EXPECT_EQ(record["LiveStreamId"], "");
  EXPECT_EQ(record["InProgress"], false);
  const std::string sessionId = record["PlaySessionId"].asString();
  // The made-up id is the item id, a hyphen and a time in seconds, such as kItem followed by
  // "-1700000000". The number is cut off after the prefix and must not lie before the start of the
  // resolve.
  const std::string prefix = std::string(kItem) + "-";
  ASSERT_TRUE(sessionId.starts_with(prefix));
  EXPECT_GE(std::stol(sessionId.substr(prefix.size())), before);
  // The one file here belongs to the server session opened at the start. It outlives the closing
  // of that session, and the direct play adds none because it has no live stream.
  EXPECT_EQ(FolderNames(UserFolder() + "pending"), std::vector<std::string>{"ps1.json"}) << "no copy of its own";
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "CloseLiveStream - Clearing session ps1, stream ls1"))
      << "the server session ended first";
}

TEST_F(SessionRecordTest, ClosingForgetsTheSessionButKeepsTheRecord) {
  Resolve("ls1", "ps1");
  const std::string record = Record();
  m_loader->CloseLiveStream();
  EXPECT_EQ(m_loader->GetPlaySessionId(), "");
  // Closing clears the session id held in memory, but the file must stay the same byte for byte.
  EXPECT_EQ(Record(), record);
  m_loader->CloseLiveStream();
  size_t clearings = 0;
  // Each comparison adds 0 or 1, so the sum is the number of log lines that report a clearing.
  for (const auto& line : Host().Log().Lines()) clearings += line.text.find("Clearing session") != std::string::npos;
  EXPECT_EQ(clearings, 1u) << "nothing to clear the second time";
}

TEST_F(SessionRecordTest, AMissingUserFolderIsCreated) {
  // The loader already exists at this point, so the folder has to be created while resolving, not
  // when the loader is built.
  std::filesystem::remove_all(UserFolder());
  ASSERT_NE(Resolve("ls1", "ps1"), "");
  EXPECT_EQ(ParseJson(Record())["ItemId"], kItem);
  EXPECT_TRUE(std::filesystem::exists(UserFolder() + "pending/ps1.json"));
}

// Takes the place of the host's rename callback: it reports failure and leaves both files as they
// are.
bool FailRename(void*, const char*, const char*) { return false; }

// A copy of the host's callbacks, kept at namespace scope because a plain C callback can capture
// nothing. It must be filled before RenameWithoutReplacing is installed, which calls the real
// rename through it.
ADDON_HOST_FILESYSTEM s_files;

// A host whose rename never replaces an existing file.
bool RenameWithoutReplacing(void* handle, const char* from, const char* to) {
  return !std::filesystem::exists(to) && s_files.rename_file(handle, from, to);
}

TEST_F(SessionRecordTest, ARenameThatDoesNotReplaceRemovesTheTargetAndRenamesAgain) {
  Resolve("ls1", "ps1");
  // A reference to the host's own table, so that assigning a callback changes what the add-on
  // calls.
  ADDON_HOST_FILESYSTEM& files = *Host().Callbacks()->filesystem;
  // Copied before the callback is swapped. In the other order the copy would hold
  // RenameWithoutReplacing, which would then call itself without end.
  s_files = files;
  files.rename_file = RenameWithoutReplacing;
  // session.json exists from the first resolve, so this one already meets a target in the way. The
  // next uses the same play session again, so that pending/ps2.json is in the way too.
  Resolve("ls2", "ps2");
  Resolve("ls3", "ps2");
  files.rename_file = s_files.rename_file;
  EXPECT_EQ(ParseJson(Record())["PlaySessionId"], "ps2");
  EXPECT_EQ(ParseJson(ReadFile(UserFolder() + "pending/ps2.json"))["LiveStreamId"], "ls3");
  EXPECT_EQ(FolderNames(UserFolder()), (std::vector<std::string>{"pending", "session.json"}));
}

TEST_F(SessionRecordTest, ARenameThatKeepsFailingLeavesNoInterimFile) {
  Resolve("ls1", "ps1");
  // A crash between writing and renaming left this behind.
  std::ofstream(UserFolder() + "session.json.tmp") << "{";
  // The real callback is kept in a local and put back right after the one resolve that is meant to
  // fail.
  ADDON_HOST_FILESYSTEM& files = *Host().Callbacks()->filesystem;
  const auto rename = files.rename_file;
  files.rename_file = FailRename;
  const std::string url = Resolve("ls2", "ps2");
  files.rename_file = rename;
  EXPECT_NE(url, "") << "the stream plays even when its record cannot be written";
  // The old session.json is gone as well: a record of the earlier session is not left to stand for
  // the new one. The interim file planted above has been cleared too.
  EXPECT_EQ(FolderNames(UserFolder()), std::vector<std::string>{"pending"}) << "no interim file left";
  EXPECT_EQ(FolderNames(UserFolder() + "pending"), std::vector<std::string>{"ps1.json"});
  // With the real rename back, the next resolve writes its record normally, so the failure leaves
  // no lasting state behind.
  Resolve("ls3", "ps3");
  EXPECT_EQ(ParseJson(Record())["PlaySessionId"], "ps3");
}

// Two instances of the add-on share the user folder: their records are
// written one after the other, never into each other's interim file.
TEST_F(SessionRecordTest, TwoLoadersWritingAtOnceLeaveAWholeRecord) {
  // Shares the settings, and with them the user folder, so both loaders write the same
  // session.json.
  JellyfinChannelLoader other(std::make_shared<JellyfinClient>(m_settings, m_clock), m_settings);
  data::Channel channel(m_settings);
  // One loader writes a 300-character id and the other a single letter. Records of such different
  // length would leave a cut or trailing piece if two writes mixed, and that fails to parse.
  channel.jellyfinId = std::string(300, 'a');
  channel.referenceUrl = "http://127.0.0.1:1/stream";
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) m_loader->ResolveLivePlayback(channel, {}, false);
  });
  data::Channel shortChannel = channel;
  shortChannel.jellyfinId = "b";
  // Each record in place is whole, not only the last one: the loader that
  // ends last writes alone.
  int broken = 0;
  for (int i = 0; i < 200; ++i) {
    other.ResolveLivePlayback(shortChannel, {}, false);
    Json::Value record;
    std::string errors;
    // Failures are counted, not asserted on the spot: a fatal assertion would leave the test
    // before join(), and destroying a thread that is still joinable ends the process.
    if (!ParseJsonText(Record(), record, errors) || !record.isObject()) ++broken;
  }
  writer.join();
  EXPECT_EQ(broken, 0) << "records mixed from two writes";
  EXPECT_TRUE(ParseJson(Record()).isObject());
  // There is no pending folder, because playlist direct play has no live stream.
  EXPECT_EQ(FolderNames(UserFolder()), std::vector<std::string>{"session.json"});
}

// Links planted at the interim names are replaced, not written through: the
// records stay in the user folder and the file they pointed at is untouched.
TEST_F(SessionRecordTest, ALinkAtTheInterimNameIsNotFollowed) {
  // The folder path ends in a slash. Dropping it and adding "-outside" names a file beside the
  // folder, not one in it.
  const std::string outside = UserFolder().substr(0, UserFolder().size() - 1) + "-outside";
  std::ofstream(outside) << "theirs";
  std::filesystem::create_directories(UserFolder() + "pending");
  std::filesystem::create_symlink(outside, UserFolder() + "session.json.tmp");
  std::filesystem::create_symlink(outside, UserFolder() + "pending/ps1.json.tmp");
  ASSERT_NE(Resolve("ls1", "ps1"), "");
  EXPECT_EQ(ReadFile(outside), "theirs");
  std::filesystem::remove(outside);
  for (const std::string name : {"session.json", "pending/ps1.json"}) {
    // symlink_status looks at the entry itself. Plain status would follow a link and report the
    // regular file behind it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(UserFolder() + name))) << name;
    EXPECT_EQ(ParseJson(ReadFile(UserFolder() + name))["LiveStreamId"], "ls1") << name;
  }
  EXPECT_EQ(FolderNames(UserFolder()), (std::vector<std::string>{"pending", "session.json"}));
}

TEST_F(SessionRecordTest, ThePlayingItemIdOnlyFromAReadableRecord) {
  // The object text {"ItemId":"abc"} is 16 bytes long, so padding it with 65536 - 16 spaces gives
  // exactly 65536 bytes, which are still read. With 70000 spaces the same valid JSON is refused
  // for its size.
  const struct {
    const char* label;
    std::string text;
    std::string itemId;
  } cases[] = {
      {"a record", R"({"ItemId":"abc","PlayMethod":"DirectPlay"})", "abc"},
      {"just at the size limit", R"({"ItemId":"abc"})" + std::string(65536 - 16, ' '), "abc"},
      {"past the size limit", R"({"ItemId":"abc"})" + std::string(70000, ' '), ""},
      {"not JSON", "ItemId=abc", ""},
      {"no ItemId", R"({"PlayMethod":"DirectPlay"})", ""},
      {"an ItemId that is no text", R"({"ItemId":{"a":1}})", ""},
      {"not an object", R"(["ItemId"])", ""},
      {"empty", "", ""},
  };
  // One loader serves all cases and has resolved nothing, so each answer has to come from the file
  // as it stands at that moment.
  for (const auto& c : cases) {
    std::ofstream(UserFolder() + "session.json", std::ios::binary) << c.text;
    EXPECT_EQ(m_loader->GetPlayingItemId(), c.itemId) << c.label;
  }
  std::filesystem::remove(UserFolder() + "session.json");
  EXPECT_EQ(m_loader->GetPlayingItemId(), "");
}

}  // namespace
}  // namespace tunora::jellyfin::testing
