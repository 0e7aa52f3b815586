#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "tunora/InstanceSettings.h"
#include "tunora/M3UParser.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora {
namespace {

using Groups = std::vector<std::string>;

class M3UParserTest : public ::testing::Test {
 protected:
  static std::shared_ptr<InstanceSettings> MakeSettings(utilities::testing::InProcessHost& host) {
    host.Host().Settings().Set("deviceId", std::string("device"));
    return std::make_shared<InstanceSettings>();
  }

  // Parses `text` with the given fallbacks.
  M3UParser& Parse(const std::string& text, int catchupDays = 5, int allChannelsMode = 0) {
    m_parser.ParseText(text, {catchupDays, allChannelsMode});
    return m_parser;
  }

  const M3UChannelInfo& Entry(const std::string& name) {
    const M3UChannelInfo* info = m_parser.GetChannelInfo(name);
    if (info == nullptr) throw std::runtime_error("no entry " + name);
    return *info;
  }

  utilities::testing::InProcessHost m_host;
  std::shared_ptr<InstanceSettings> m_settings = MakeSettings(m_host);
  M3UParser m_parser{m_settings};
};

TEST_F(M3UParserTest, StoresEntriesWithGroupsLogoAndLocation) {
  Parse(
      "#EXTM3U\n"
      "#EXTINF:-1 tvg-logo=http://l/1.png extra group-title=\"News;Sport; News\",News One\n"
      "  http://s/1.m3u8  \n");
  EXPECT_EQ(m_parser.GetEntryCount(), 1u);
  const auto& entry = Entry("NEWS ONE");
  EXPECT_EQ(entry.groupNames, (Groups{"News", "Sport"}));
  EXPECT_EQ(entry.logo, "http://l/1.png");
  EXPECT_EQ(entry.url, "http://s/1.m3u8");
  EXPECT_EQ(m_parser.GetUniqueGroupNames(), (Groups{"News", "Sport"}));
}

TEST_F(M3UParserTest, NamesComeFromTheLastCommaOrTvgName) {
  Parse(
      "#EXTINF:-1 tvg-name=\"Tvg Name\" group-title=\"G\"\nhttp://s/a\n"
      "#EXTINF:-1 tvg-name=\"Ignored\",Comma, Separated, Name\nhttp://s/b\n"
      "#EXTINF:-1 group-title=\"G\"\nhttp://s/c\n"
      "#EXTINF:-1 tvg-name=Unquoted ,   \nhttp://s/d\n");
  EXPECT_EQ(m_parser.GetEntryCount(), 3u);
  EXPECT_EQ(Entry("tvg name").url, "http://s/a");
  EXPECT_EQ(Entry("name").url, "http://s/b");
  EXPECT_EQ(Entry("unquoted").url, "http://s/d");
}

TEST_F(M3UParserTest, UnquotedValuesEndAtABlankButGroupTitleRunsToTheEnd) {
  Parse("#EXTINF:-1 tvg-logo=http://l/x.png y group-title=Movies HD,Film\nhttp://s/f\n");
  EXPECT_EQ(Entry("film").logo, "http://l/x.png");
  EXPECT_EQ(Entry("film").groupNames, (Groups{"Movies HD,Film"}));
}

TEST_F(M3UParserTest, TheLastEntryOfANameWinsInAnyCase) {
  Parse("#EXTINF:-1,Arte\nhttp://s/1\n#EXTINF:-1,ARTE\nhttp://s/2\n");
  EXPECT_EQ(m_parser.GetEntryCount(), 1u);
  EXPECT_EQ(Entry("arte").url, "http://s/2");
}

TEST_F(M3UParserTest, EntriesWithoutLocationOrWithBlankLocation) {
  Parse("#EXTINF:-1,First\n#EXTINF:-1,Second\n   \n#EXTINF:-1,Third\n");
  EXPECT_EQ(m_parser.GetEntryCount(), 3u);
  EXPECT_EQ(Entry("first").url, "");
  EXPECT_EQ(Entry("second").url, "");
  EXPECT_EQ(Entry("third").url, "");
}

TEST_F(M3UParserTest, StickyGroupLines) {
  Parse(
      "#EXTGRP:Movies\n"
      "#EXTINF:-1,A\nhttp://s/a\n"
      "#EXTINF:-1,B\nhttp://s/b\n"
      "#EXTINF:-1 group-title=\"Own\",C\n#EXTGRP:Later\nhttp://s/c\n"
      "#EXTINF:-1,D\nhttp://s/d\n"
      "#EXTGRP:\n#EXTINF:-1,E\nhttp://s/e\n");
  EXPECT_EQ(Entry("a").groupNames, (Groups{"Movies"}));
  EXPECT_EQ(Entry("b").groupNames, (Groups{"Movies"}));
  EXPECT_EQ(Entry("c").groupNames, (Groups{"Own"}));
  EXPECT_EQ(Entry("d").groupNames, (Groups{"Later"}));
  EXPECT_TRUE(Entry("e").groupNames.empty());
  EXPECT_EQ(m_parser.GetUniqueGroupNames(), (Groups{"Movies", "Own", "Later"}));
}

TEST_F(M3UParserTest, CatchupWordsAndFallbacks) {
  const struct {
    const char* attributes;
    int allChannelsMode;
    CatchupMode mode;
    int days;
    const char* source;
  } cases[] = {
      {"catchup=\"Flussonic-HLS\"", 0, CatchupMode::FLUSSONIC, 5, ""},
      {"catchup=fs catchup-days=2", 0, CatchupMode::FLUSSONIC, 2, ""},
      {"catchup-type=xc", 0, CatchupMode::XTREAM_CODES, 5, ""},
      {"catchup=append catchup-source=\"?s={utc}\"", 0, CatchupMode::APPEND, 5, "?s={utc}"},
      {"catchup=default", 0, CatchupMode::DEFAULT, 5, ""},
      {"catchup=shift", 0, CatchupMode::SHIFT, 5, ""},
      {"catchup=timeshift", 0, CatchupMode::TIMESHIFT, 5, ""},
      {"catchup=VOD", 0, CatchupMode::VOD, 5, ""},
      {"catchup=unknown timeshift=3", 0, CatchupMode::DISABLED, 3, ""},
      {"timeshift=3", 0, CatchupMode::SHIFT, 3, ""},
      {"timeshift=0", 0, CatchupMode::DISABLED, 0, ""},
      {"", 2, CatchupMode::APPEND, 5, ""},
      {"", 9, static_cast<CatchupMode>(9), 5, ""},
      {"", 0, CatchupMode::DISABLED, 5, ""},
      {"catchup=shift catchup-days=99999999999999", 0, CatchupMode::SHIFT, 2147483647, ""},
      {"catchup=shift catchup-days=-99999999999999", 0, CatchupMode::SHIFT, -2147483647 - 1, ""},
      {"catchup=shift catchup-days=x7", 0, CatchupMode::SHIFT, 0, ""},
  };
  for (const auto& c : cases) {
    Parse(std::string("#EXTINF:-1 ") + c.attributes + " ,Chan\nhttp://s/c\n", 5, c.allChannelsMode);
    const auto& entry = Entry("chan");
    EXPECT_EQ(entry.catchupMode, c.mode) << c.attributes;
    EXPECT_EQ(entry.hasCatchup, c.mode != CatchupMode::DISABLED) << c.attributes;
    EXPECT_EQ(entry.catchupDays, c.days) << c.attributes;
    EXPECT_EQ(entry.catchupSource, c.source) << c.attributes;
  }
}

TEST_F(M3UParserTest, CatchupCorrectionsAreFiniteAndBounded) {
  const struct {
    const char* value;
    float expected;
  } cases[] = {
      {"1.5", 1.5f},    {"-2", -2.0f},    {"+3", 3.0f},       {"abc", 0.0f},    {"nan", 0.0f},  {"inf", 24.0f},
      {"-inf", -24.0f}, {"1e999", 24.0f}, {"-1e999", -24.0f}, {"1e-999", 0.0f}, {"100", 24.0f}, {"0.25x", 0.25f},
  };
  for (const auto& c : cases) {
    Parse(std::string("#EXTINF:-1 catchup-correction=") + c.value + " ,Chan\nhttp://s/c\n");
    EXPECT_FLOAT_EQ(Entry("chan").catchupCorrection, c.expected) << c.value;
  }
}

TEST_F(M3UParserTest, PropertyLines) {
  Parse(
      "#EXTVLCOPT:http-user-agent=Before\n"
      "#EXTINF:-1,Props\n"
      "#EXTVLCOPT:http-user-agent=Agent Smith\n"
      "#EXTVLCOPT:\"http-referrer=http://r/ x\"\n"
      "#EXTVLCOPT:http-origin=o\n"
      "#EXTVLCOPT:program=5\n"
      "#EXTVLCOPT--http-reconnect=true\n"
      "#EXTVLCOPT--http-other=1\n"
      "#MIVUPROP:inputstreamaddon=inputstream.vantor\n"
      "#MIVUPROP:TIVRA-Force-Remux = true \n"
      "#MIVUPROP:inputstream.vantor.manifest_type=hls\n"
      "#MIVUPROP:mimetype=video/mp2t\n"
      "#MIVUPROP:other=dropped\n"
      "#MIVUPROP:no-equals-sign\n"
      "http://s/p\n");
  const auto& entry = Entry("props");
  const std::map<std::string, std::string> mivu = {
      {"http-user-agent", "Agent"}, {"http-referrer", "http://r/ x"},      {"program", "5"},
      {"http-reconnect", "true"},   {"inputstream", "inputstream.vantor"}, {"inputstream.vantor.manifest_type", "hls"},
      {"mimetype", "video/mp2t"},
  };
  EXPECT_EQ(entry.mivuProps, mivu);
  EXPECT_EQ(entry.tivraProps, (std::map<std::string, std::string>{{"tivra-force-remux", "true"}}));
}

TEST_F(M3UParserTest, LineEndingsAndByteOrderMark) {
  Parse("\xEF\xBB\xBF#EXTINF:-1,Crlf\r\nhttp://s/crlf\r\n\r\n#EXTINF:-1,Last");
  EXPECT_EQ(m_parser.GetEntryCount(), 2u);
  EXPECT_EQ(Entry("crlf").url, "http://s/crlf");
  EXPECT_EQ(Entry("last").url, "");

  Parse("\xEF\xBB\xBFhttp://s/orphan\n#EXTINF:-1,After\nhttp://s/after\n");
  EXPECT_EQ(m_parser.GetEntryCount(), 1u);
}

TEST_F(M3UParserTest, EmptyOrUnnamedPlaylistsGiveNoEntries) {
  EXPECT_FALSE(m_parser.ParseText("", {5, 0}));
  EXPECT_FALSE(m_parser.ParseText("#EXTM3U\n#EXTINF:-1 group-title=\"G\"\nhttp://s/x\n", {5, 0}));
  EXPECT_TRUE(m_parser.GetUniqueGroupNames() == Groups{"G"});
}

// A public playlist of Swiss channels, read from the shared test data.
TEST_F(M3UParserTest, ReadsTheRealWorldPlaylist) {
  const std::string path = TIVRA_PVR_SHARED_TESTDATA "/m3u/ch.m3u";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  m_host.Host().Settings().Set("referencePlaylistPath", path);
  m_host.Host().Settings().Set("referencePlaylistPathType", 0);
  m_settings->ReadSettings();
  ASSERT_TRUE(m_parser.Parse());
  EXPECT_EQ(m_parser.GetEntryCount(), 32u);
  EXPECT_EQ(Entry("Kanal 9 auf Deutsch (1080p)").url,
            "https://livesd2.vedge.infomaniak.com/livecast/ik:livesd2/master.m3u8");
  EXPECT_EQ(Entry("kanal 9 en Fran\xC3\xA7"
                  "ais (1080p)")
                .url,
            "https://edge.vedge.infomaniak.com/livecast/ik:livehd/master.m3u8");
  EXPECT_EQ(m_parser.GetChannelInfo("KANAL 9 EN FRAN\xC3\x87"
                                    "AIS (1080P)"),
            nullptr);
  EXPECT_EQ(Entry("Canal Alpha Jura (360p)").url,
            "https://edge.vedge.infomaniak.com/livecast/ik:canalalphaju/playlist.m3u8");
  EXPECT_FALSE(Entry("LFM TV (1080p)").hasCatchup);
  EXPECT_TRUE(m_parser.GetUniqueGroupNames().empty());
}

TEST_F(M3UParserTest, ReadsLocalFilesAndRefusesMissingAndOversizedOnes) {
  const std::string dir = mivu::test_files::MakeTempFolder("tivra-m3u");
  ASSERT_FALSE(dir.empty());
  const std::string path = dir + "/list.m3u";
  std::ofstream(path) << "#EXTINF:-1,Local\nhttp://s/local\n";
  m_host.Host().Settings().Set("referencePlaylistPath", path);
  m_host.Host().Settings().Set("referencePlaylistPathType", 0);
  m_settings->ReadSettings();
  EXPECT_TRUE(m_parser.Parse());
  EXPECT_EQ(Entry("local").url, "http://s/local");

  std::filesystem::resize_file(path, M3UParser::kMaxPlaylistBytes + 1);
  EXPECT_FALSE(m_parser.Parse());
  EXPECT_EQ(m_parser.GetEntryCount(), 0u);
  EXPECT_TRUE(m_host.Host().Log().Contains(ADDON_LOG_ERROR, "Reference playlist is larger than 67108864 bytes"));

  std::filesystem::remove_all(dir);
  EXPECT_FALSE(m_parser.Parse());
  EXPECT_TRUE(
      m_host.Host().Log().Contains(ADDON_LOG_ERROR, "tivra-pvr - Parse - Failed to open reference playlist: " + path));

  m_host.Host().Settings().Set("referencePlaylistPath", std::string());
  m_settings->ReadSettings();
  const size_t lines = m_host.Host().Log().Lines().size();
  EXPECT_FALSE(m_parser.Parse());
  EXPECT_EQ(m_host.Host().Log().Lines().size(), lines);
}

TEST_F(M3UParserTest, ReadsRemotePlaylistsThroughTheHostWithASizeCap) {
  httplib::Server server;
  server.Get("/list.m3u", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("#EXTM3U\n#EXTINF:-1 group-title=\"Web\",Remote\nhttp://s/remote\n", "audio/x-mpegurl");
  });
  server.Get("/endless.m3u", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("audio/x-mpegurl", [](size_t, httplib::DataSink& sink) {
      static const std::string line = "#EXTINF:-1,Again\nhttp://s/again\n";
      return sink.write(line.data(), line.size());
    });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://u:secretpw@127.0.0.1:" + std::to_string(port);

  m_host.Host().Settings().Set("referencePlaylistUrl", base + "/list.m3u");
  m_host.Host().Settings().Set("referencePlaylistPathType", 1);
  m_settings->ReadSettings();
  EXPECT_TRUE(m_parser.Parse());
  EXPECT_EQ(Entry("remote").groupNames, (Groups{"Web"}));

  m_host.Host().Settings().Set("referencePlaylistUrl", base + "/endless.m3u");
  m_settings->ReadSettings();
  M3UParser capped(m_settings, 1 << 20);
  EXPECT_FALSE(capped.Parse());
  EXPECT_EQ(capped.GetEntryCount(), 0u);
  EXPECT_TRUE(m_host.Host().Log().Contains(
      ADDON_LOG_ERROR, "larger than 1048576 bytes, not read: http://127.0.0.1:" + std::to_string(port) + "/endless.m3u"));

  m_host.Host().Settings().Set("referencePlaylistUrl", base + "/missing.m3u");
  m_settings->ReadSettings();
  EXPECT_FALSE(m_parser.Parse());
  EXPECT_TRUE(m_host.Host().Log().Contains(ADDON_LOG_ERROR, "Failed to open reference playlist"));
  for (const auto& line : m_host.Host().Log().Lines()) EXPECT_EQ(line.text.find("secretpw"), std::string::npos);

  server.stop();
  thread.join();
}

}  // namespace
}  // namespace tunora
