// The host's services, reached through the binding's calls.

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "HostFixture.h"
#include "Listing.h"
#include "mivu/AddonPaths.h"
#include "mivu/Filesystem.h"
#include "mivu/General.h"
#include "mivu/gui/Keyboard.h"
#include "mivu/gui/Progress.h"
#include "mivu/gui/Selection.h"
#include "mivuhost/TypeVersions.h"

namespace {

using mivu::host::testing::BoundHost;
using mivu::host::testing::TempFolder;

// Seed text has one TYPE NAME VALUE per line, and lines starting with # are passed over. The value
// may itself hold colons and slashes, as the server's address does.
TEST(SettingsStore, SeedFileTypesAndErrors) {
  mivu::host::SettingsStore store;
  std::string error;
  ASSERT_TRUE(store.LoadText("# seed\nstring server http://127.0.0.1:8096\nbool isLoggedIn true\n"
                             "int port 8096\nstring empty \n",
                             error))
      << error;
  EXPECT_EQ(store.ReadString("server"), "http://127.0.0.1:8096");
  EXPECT_EQ(store.ReadBool("isLoggedIn"), true);
  EXPECT_EQ(store.ReadInt("port"), 8096);
  // The space after the name is enough to give an empty text; "string" alone is an error below.
  EXPECT_EQ(store.ReadString("empty"), "");
  // A setting read as another type gives nothing; the integer is not turned into a boolean.
  EXPECT_EQ(store.ReadBool("port"), std::nullopt);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"bool flag maybe", "line 1: bad boolean 'maybe'"},
      {"\nint n 12x", "line 2: bad integer '12x'"},
      {"float f 1.0", "line 1: unknown type 'float'"},
      {"string", "line 1: expected TYPE NAME VALUE"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(store.LoadText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// Saves written settings into an existing file and expects comments, order and untouched keys to
// survive. The file names isLoggedIn twice to show what happens to duplicates.
TEST(SettingsStore, WritesGoBackIntoTheFileInPlace) {
  TempFolder folder;
  const std::string path = folder.Path("pvr.settings");
  std::ofstream(path) << "# my server\nstring jellyfinServerAddress http://tv:8096\nbool isLoggedIn false\n"
                         "bool isLoggedIn false\nint keep 3\n";
  mivu::host::SettingsStore store;
  std::string error;
  ASSERT_TRUE(store.LoadFile(path, error)) << error;
  ASSERT_TRUE(store.SaveWrites(path, error)) << "nothing written: nothing to do";
  store.Write("isLoggedIn", true);
  store.Write("jellyfinAccessToken", std::string("abc"));
  // Two writes to one key leave a single line with the later value, and a key new to the file goes
  // to its end.
  store.Write("jellyfinAccessToken", std::string("def"));
  ASSERT_TRUE(store.SaveWrites(path, error)) << error;
  std::ifstream file(path);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The key's first line takes the value, a later one of the same key goes.
  EXPECT_EQ(text, "# my server\nstring jellyfinServerAddress http://tv:8096\nbool isLoggedIn true\nint keep 3\n"
                  "string jellyfinAccessToken def\n");
  // After saving, the owner alone may read and write the file, which here holds an access token.
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // One setting takes one line, so a value with a line feed cannot be stored. The save fails and
  // the message names the key.
  store.Write("note", std::string("two\nlines"));
  EXPECT_FALSE(store.SaveWrites(path, error));
  EXPECT_NE(error.find("note"), std::string::npos) << error;

  // This store needs a write of its own, since saving with nothing written succeeds without
  // further work. The missing folder is not created for it.
  mivu::host::SettingsStore other;
  other.Write("isLoggedIn", false);
  EXPECT_FALSE(other.SaveWrites(folder.Path("missing/pvr.settings"), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(Settings, HostStoreAnswersTheBindingAndRecordsWrites) {
  BoundHost bound;
  auto& settings = bound.host().Settings();
  settings.Set("port", 8096);
  settings.Set("token", std::string("secret"));
  // The setting exists but cannot be read, so the binding falls back to the caller's default, just
  // as for a missing one.
  settings.MakeUnreadable("token");

  EXPECT_EQ(mivu::addon::ReadSettingInt("port", 1), 8096);
  EXPECT_EQ(mivu::addon::ReadSettingInt("missing", 5), 5);
  EXPECT_EQ(mivu::addon::ReadSettingString("token", "none"), "none");
  mivu::addon::WriteSettingString("deviceId", "abc");
  mivu::addon::WriteSettingBool("isLoggedIn", false);
  EXPECT_EQ(mivu::addon::ReadSettingString("deviceId"), "abc");

  // Only the two writes made through the binding are listed, in order and with their values as
  // text; the values placed with Set are not.
  const auto writes = settings.Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].name, "deviceId");
  EXPECT_EQ(writes[1].value, "false");
}

// Reads a catalogue whose entries carry "#" and a number as context. An empty msgstr falls back to
// the msgid, as for 30000, and a filled one wins, as for 30002.
TEST(LanguageStrings, CatalogueEntriesById) {
  mivu::host::LanguageStrings strings;
  std::string error;
  ASSERT_TRUE(strings.LoadText(R"(# header
msgid ""
msgstr ""
"Language: en\n"

msgctxt "#30000"
msgid "Server"
msgstr ""

msgctxt "#30001"
msgid "Connected to "
"\"%s\""
msgstr ""

msgctxt "#30002"
msgid "Log in"
msgstr "Anmelden"

msgctxt "not an id"
msgid "Ignored"
msgstr ""
)",
                               error))
      << error;
  EXPECT_EQ(strings.Find(30000), "Server");
  // Quoted pieces on following lines are joined, and \" becomes a plain quote.
  EXPECT_EQ(strings.Find(30001), "Connected to \"%s\"");
  EXPECT_EQ(strings.Find(30002), "Anmelden");
  // Neither the header nor the entry without a numeric id is counted.
  EXPECT_EQ(strings.Size(), 3u);

  EXPECT_FALSE(strings.LoadText("msgctxt \"#1\"\nmsgid Server\n", error));
  EXPECT_EQ(error, "line 2: expected a quoted text");
  EXPECT_FALSE(strings.LoadText("\"orphan\"\n", error));
  EXPECT_EQ(error, "line 1: text outside an entry");
}

// An add-on puts a file name right behind its user folder.
TEST(General, TheUserFolderEndsInItsSeparator) {
  // A separator is added only where the folder lacks one: "." becomes "./" and
  // "/var/lib/mivu/user/" stays as it is.
  for (const std::string folder : {"/var/lib/mivu/user", "/var/lib/mivu/user/", "."}) {
    mivu::host::HostConfig config;
    config.userPath = folder;
    BoundHost bound(config);
    const std::string shown = folder.ends_with('/') ? folder : folder + "/";
    EXPECT_EQ(mivu::addon::GetUserPath(), shown);
    // The file name is joined with a slash of its own, so the path has two in a row, which POSIX
    // reads as one.
    EXPECT_EQ(mivu::addon::GetUserPath("session.json"), shown + "/session.json");
  }
}

TEST(LanguageStrings, ReachTheBinding) {
  BoundHost bound;
  bound.host().Strings().Set(30010, "Recording started");
  EXPECT_EQ(mivu::addon::GetLocalizedString(30010), "Recording started");
  EXPECT_EQ(mivu::addon::GetLocalizedString(30011, "default"), "default");
  // A text that is missing gives the caller its default and also leaves a warning in the host's
  // log; a text that is found leaves none.
  EXPECT_TRUE(bound.host().Log().Contains(ADDON_LOG_WARNING, "no text for string 30011"));
  EXPECT_FALSE(bound.host().Log().Contains(ADDON_LOG_WARNING, "no text for string 30010"));
}

// Dialogs take their answers from queues filled beforehand. One answer is queued for each kind and
// two questions are asked, so the second of each shows what an empty queue gives.
TEST(Dialogs, ScriptedAnswersAndRecordedRequests) {
  BoundHost bound;
  auto& dialogs = bound.host().Dialogs();
  dialogs.QueueKeyboard({true, std::string("alice")});
  dialogs.QueueSelection(1);

  std::string user;
  EXPECT_TRUE(mivu::gui::dialogs::AskKeyboardInput(user, "User name", false, false));
  EXPECT_EQ(user, "alice");
  std::string password = "keep";
  // With no answer left the dialog counts as cancelled, and the caller's text must stay unchanged.
  EXPECT_FALSE(mivu::gui::dialogs::AskKeyboardInput(password, "Password", false, true));
  EXPECT_EQ(password, "keep");
  EXPECT_EQ(mivu::gui::dialogs::AskSelection("Server", {"a", "b", "c"}), 1);
  EXPECT_EQ(mivu::gui::dialogs::AskSelection("Server", {"a"}), -1);

  const auto keyboard = dialogs.KeyboardRequests();
  // Requests are recorded whether or not an answer was waiting.
  ASSERT_EQ(keyboard.size(), 2u);
  EXPECT_TRUE(keyboard[1].hiddenInput);
  EXPECT_EQ(dialogs.SelectionRequests()[0].entries.size(), 3u);
}

TEST(Dialogs, ProgressIsCancelledAfterTheScriptedPolls) {
  BoundHost bound;
  bound.host().Dialogs().SetProgressCancelAfterPolls(3);
  {
    // The inner block ends the dialog's life before the records are read, which is what lets
    // `destroyed` be true below.
    mivu::gui::dialogs::CProgress progress;
    progress.SetHeading("Quick Connect");
    progress.SetLine(1, "Code 123456");
    progress.Open();
    int polls = 0;
    while (!progress.IsCanceled()) {
      progress.SetPercentage(++polls * 10);
    }
    // The third poll reports the cancel, so the loop body runs after the first two only and sets
    // 10 and 20 percent.
    EXPECT_EQ(polls, 2);
  }
  const auto dialogs = bound.host().Dialogs().ProgressDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].opened);
  EXPECT_TRUE(dialogs[0].destroyed);
  EXPECT_EQ(dialogs[0].lines.at(1), "Code 123456");
  EXPECT_EQ(dialogs[0].percentages, (std::vector<int>{10, 20}));
}

TEST(General, NotificationsAndInstalledAddons) {
  BoundHost bound;
  bound.host().Addons().Set("inputstream.sorvane", {"21.4.0", false});
  mivu::PostNotification(mivu::NotificationKind::OwnPicture, "Tivra PVR", "Connected", "icon.png", 5000, false,
                         1000);
  const auto notes = bound.host().Notifications().All();
  ASSERT_EQ(notes.size(), 1u);
  // OwnPicture reaches the host as kind 3.
  EXPECT_EQ(notes[0].kind, 3u);
  EXPECT_EQ(notes[0].message, "Connected");

  std::string version;
  bool enabled = true;
  // A disabled add-on is still found: the result tells whether it is installed, and `enabled`
  // tells the rest. An unknown id gives false.
  EXPECT_TRUE(mivu::QueryInstalledAddon("inputstream.sorvane", version, enabled));
  EXPECT_EQ(version, "21.4.0");
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(mivu::QueryInstalledAddon("inputstream.none", version, enabled));
}

// Walks one file through its life: created in a missing folder, kept from being overwritten,
// replaced by a rename, read back and removed.
TEST(Files, FoldersWritesRenamesAndStatus) {
  BoundHost bound;
  TempFolder temp;
  const std::string deep = temp.Path("a/b/c");
  EXPECT_TRUE(mivu::vfs::MakeDirectory(deep));
  EXPECT_TRUE(mivu::vfs::DirectoryExists(deep));

  // A missing folder is created on the way.
  const std::string target = temp.Path("new/session.json");
  {
    // The block closes the file, so its content is complete before the next steps touch it.
    mivu::vfs::CFile file;
    ASSERT_TRUE(file.OpenFileForWrite(target, true));
    EXPECT_EQ(file.Write("{}", 2), 2);
  }
  mivu::vfs::CFile refused;
  // The second argument allows overwriting; with false an existing file must be left alone.
  EXPECT_FALSE(refused.OpenFileForWrite(target, false));

  const std::string pending = temp.Path("new/pending.json");
  {
    mivu::vfs::CFile file;
    ASSERT_TRUE(file.OpenFileForWrite(pending, true));
    EXPECT_EQ(file.Write("{\"a\":1}", 7), 7);
  }
  // The target already exists with "{}" in it, and the rename has to replace it. The length of 7
  // further down belongs to the pending file's text.
  EXPECT_TRUE(mivu::vfs::RenameFile(pending, target));
  EXPECT_FALSE(mivu::vfs::FileExists(pending));

  mivu::vfs::CFile reader;
  ASSERT_TRUE(reader.OpenFile(target, 0));
  EXPECT_EQ(reader.GetLength(), 7);
  std::string text;
  EXPECT_TRUE(reader.ReadAll(text));
  EXPECT_EQ(text, "{\"a\":1}");

  STAT_STRUCTURE status{};
  ASSERT_TRUE(mivu::vfs::StatFile(target, status));
  EXPECT_EQ(status.size, 7u);
  EXPECT_TRUE(status.is_regular);
  EXPECT_TRUE(mivu::vfs::RemoveFile(target));
  EXPECT_FALSE(mivu::vfs::StatFile(target, status));
}

// Eight threads log, write and read one shared setting at the same time. With 200 rounds each,
// 1600 log lines and 1600 writes are expected, so a lost entry shows in the counts.
TEST(Host, CallbacksAreSafeFromManyThreads) {
  BoundHost bound;
  constexpr int kThreads = 8;
  constexpr int kCalls = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied into the thread, since the loop changes it while the thread runs.
    threads.emplace_back([t] {
      for (int i = 0; i < kCalls; ++i) {
        mivu::Log(ADDON_LOG_DEBUG, "thread %d call %d", t, i);
        mivu::addon::WriteSettingInt("counter", i);
        mivu::addon::ReadSettingInt("counter");
      }
    });
  }
  for (std::thread& thread : threads) {
    // The counts are final only when every thread has ended.
    thread.join();
  }
  EXPECT_EQ(bound.host().Log().Lines().size(), static_cast<size_t>(kThreads * kCalls));
  // Writes to the same key are recorded one by one, not merged.
  EXPECT_EQ(bound.host().Settings().Writes().size(), static_cast<size_t>(kThreads * kCalls));
}

// The host accepts 9.2.0 to 9.2.1 for type 107, and each refusal below meets a different test in
// CheckType.
TEST(TypeVersions, HostVerdicts) {
  using mivu::host::CheckType;
  EXPECT_TRUE(CheckType(107, "9.2.1", "9.2.0").ok);
  // Version "0.0.0" means unused, so nothing else is compared.
  EXPECT_TRUE(CheckType(2, "0.0.0", "1.1.0").ok);
  EXPECT_FALSE(CheckType(107, "9.1.0", "9.1.0").ok);
  EXPECT_FALSE(CheckType(107, "10.0.0", "9.2.0").ok);
  // The version itself fits, but the add-on's minimum lies above the host's 9.2.1.
  EXPECT_FALSE(CheckType(107, "9.2.1", "9.3.0").ok);
  EXPECT_FALSE(CheckType(50, "1.0.0", "1.0.0").ok);
  // Parsing reads the 2 and the dot, then stops at the x.
  EXPECT_FALSE(CheckType(0, "2.x", "2.0.3").ok);
}

}  // namespace

// Sends each text through a listing, parses the JSON again and compares. Expected texts hold one
// U+FFFD per bad byte, so the three bytes of a surrogate give three marks, while well-formed text
// of two, three and four bytes passes unchanged.
TEST(Listing, TextsThatAreNotUtf8AreMendedSoTheJsonStaysJson) {
  const std::pair<std::string, std::string> cases[] = {
      {"Caf\xE9 TV", "Caf\uFFFD TV"},                       // Latin-1, not UTF-8
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xBA", "Caf\u00E9 \u20AC \U0001F4FA"},
      {"\x80x\xBF", "\uFFFDx\uFFFD"},                     // stray continuation bytes
      {"\xC0\xAF", "\uFFFD\uFFFD"},                        // overlong '/'
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},              // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},   // above U+10FFFF
      {"end\xE2\x82", "end\uFFFD\uFFFD"},                  // cut short
  };
  for (const auto& [text, mended] : cases) {
    mivu::host::Listing listing({{"name", "NAME"}, {"count", "COUNT"}});
    listing.Add({text, 3});
    std::ostringstream json;
    listing.PrintJson(json);
    Json::Value parsed;
    std::string errors;
    std::istringstream in(json.str());
    Json::CharReaderBuilder reader;
    // Makes the parser refuse anything after the JSON value, so stray output fails the test too.
    reader["failIfExtra"] = true;
    ASSERT_TRUE(Json::parseFromStream(reader, in, &parsed, &errors)) << errors;
    EXPECT_EQ(parsed[0]["name"].asString(), mended) << json.str();
    EXPECT_EQ(parsed[0]["count"].asInt(), 3);
    std::ostringstream table;
    listing.PrintTable(table);
    // The table must show the same mended text as the JSON.
    EXPECT_NE(table.str().find(mended), std::string::npos) << table.str();
  }
}

// Names and messages from a server: in a table, a line feed or an escape
// sequence would start a line of its own or steer the terminal.
TEST(Listing, ControlCharactersInATableAreShownEscaped) {
  mivu::host::Listing listing({{"name", "NAME"}, {"message", "MESSAGE"}});
  // The last two bytes are well-formed UTF-8 for the control character U+009B, so mending bad
  // bytes would not remove it; the table has to escape it.
  listing.Add({"News\nforged  row", "\x1b[2Jcleared\x1b]0;title\x07 \xC2\x9B"});
  std::ostringstream table;
  listing.PrintTable(table);
  // Column width is taken from the escaped text: the name grows to 17 characters, and two spaces
  // follow it.
  EXPECT_EQ(table.str(),
            "NAME               MESSAGE\n"
            "News\\nforged  row  \\x1b[2Jcleared\\x1b]0;title\\x07 \\u009b\n");
  std::ostringstream json;
  listing.PrintJson(json);
  // The JSON keeps the line feed as its own \n escape, so a reader gets the original text back.
  EXPECT_NE(json.str().find(R"("News\nforged  row")"), std::string::npos) << json.str();
}
