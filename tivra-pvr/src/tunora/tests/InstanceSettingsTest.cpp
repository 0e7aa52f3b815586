#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "AddressForms.h"
#include "tunora/InstanceSettings.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace tunora {
namespace {

using mivu::host::SettingWrite;

class InstanceSettingsTest : public ::testing::Test {
 protected:
  InstanceSettingsTest() { Store().Set("deviceId", std::string("fixed-device")); }

  mivu::host::SettingsStore& Store() { return m_host.Host().Settings(); }
  std::vector<SettingWrite> Writes() { return Store().Writes(); }

  utilities::testing::InProcessHost m_host;
};

TEST_F(InstanceSettingsTest, AnEmptyStoreGivesEveryFallback) {
  InstanceSettings settings;
  EXPECT_EQ(settings.GetJellyfinServerAddress(), "");
  EXPECT_FALSE(settings.IsLoggedIn());
  EXPECT_EQ(settings.GetDirectPlayVideoCodecs(), "h264,h264_10bit,hevc,hevc_rext,av1,mpeg2video,vp9,vc1");
  EXPECT_EQ(settings.GetDirectPlayAudioCodecs(), "aac,mp2,mp3,ac3,eac3,opus,flac,dts");
  EXPECT_TRUE(settings.GetAllowedHdrTypes().starts_with("HDR10,HLG,"));
  EXPECT_EQ(settings.GetMaxAudioChannels(), 8);
  EXPECT_EQ(settings.GetMaxStreamingBitrate(), 15);
  EXPECT_EQ(settings.GetMaxResolution(), 5);
  EXPECT_EQ(settings.GetInputStream(), 2);
  EXPECT_TRUE(settings.IsTimeshiftEnabled());
  EXPECT_EQ(settings.GetInProgressInputStream(), 1);
  EXPECT_EQ(settings.GetSkipCommercialMode(), 2);
  EXPECT_EQ(settings.GetCatchupDays(), 5);
  EXPECT_EQ(settings.GetCatchupWatchEpgBeginBufferMins(), 5);
  EXPECT_EQ(settings.GetCatchupWatchEpgEndBufferMins(), 15);
  EXPECT_EQ(settings.GetJellyfinUpdateIntervalHours(), 24);
  EXPECT_EQ(settings.GetTimerRecordingPollInterval(), 60);
  EXPECT_EQ(settings.GetConnectionCheckTimeout(), 10);
  EXPECT_EQ(settings.GetConnectionCheckInterval(), 60);
  EXPECT_EQ(settings.GetReferencePlaylistLocation(), "");
  EXPECT_TRUE(Writes().empty());
}

TEST_F(InstanceSettingsTest, ReadsStoredValues) {
  Store().Set("jellyfinServerAddress", std::string("http://nas:8096"));
  Store().Set("isLoggedIn", true);
  Store().Set("maxAudioChannels", 6);
  Store().Set("catchupQueryFormat", std::string("?s={utc}"));
  InstanceSettings settings;
  EXPECT_EQ(settings.GetJellyfinServerAddress(), "http://nas:8096");
  EXPECT_TRUE(settings.IsLoggedIn());
  EXPECT_EQ(settings.GetMaxAudioChannels(), 6);
  EXPECT_EQ(settings.GetCatchupQueryFormat(), "?s={utc}");
}

TEST_F(InstanceSettingsTest, AnUnreadableKeyKeepsItsFallback) {
  Store().Set("maxAudioChannels", 2);
  Store().MakeUnreadable("maxAudioChannels");
  Store().Set("timeshiftEnabled", false);
  Store().MakeUnreadable("timeshiftEnabled");
  Store().MakeUnreadable("jellyfinServerAddress");
  InstanceSettings settings;
  EXPECT_EQ(settings.GetMaxAudioChannels(), 8);
  EXPECT_TRUE(settings.IsTimeshiftEnabled());
  EXPECT_EQ(settings.GetJellyfinServerAddress(), "");
}

TEST_F(InstanceSettingsTest, CodecListsFallBackToTheLastValueRead) {
  Store().Set("directPlayAudioCodecs", std::string("aac"));
  InstanceSettings settings;
  EXPECT_EQ(settings.GetDirectPlayAudioCodecs(), "aac");
  Store().MakeUnreadable("directPlayAudioCodecs");
  Store().MakeUnreadable("catchupQueryFormat");
  settings.ReadSettings();
  EXPECT_EQ(settings.GetDirectPlayAudioCodecs(), "aac");
  EXPECT_EQ(settings.GetCatchupQueryFormat(), "");
}

TEST_F(InstanceSettingsTest, ClampsIntervalsAndBuffers) {
  const struct {
    const char* key;
    int stored;
    int (InstanceSettings::*get)() const;
    int expected;
  } cases[] = {
      {"timerRecordingPollInterval", 5, &InstanceSettings::GetTimerRecordingPollInterval, 15},
      {"timerRecordingPollInterval", 7200, &InstanceSettings::GetTimerRecordingPollInterval, 3600},
      {"timerRecordingPollInterval", 300, &InstanceSettings::GetTimerRecordingPollInterval, 300},
      {"connectioncheckinterval", 2, &InstanceSettings::GetConnectionCheckInterval, 5},
      {"connectioncheckinterval", 6, &InstanceSettings::GetConnectionCheckInterval, 6},
      {"connectionchecktimeout", 0, &InstanceSettings::GetConnectionCheckTimeout, 1},
      {"connectionchecktimeout", 2, &InstanceSettings::GetConnectionCheckTimeout, 2},
      {"catchupWatchEpgBeginBufferMins", -3, &InstanceSettings::GetCatchupWatchEpgBeginBufferMins, 0},
      {"catchupWatchEpgEndBufferMins", -1, &InstanceSettings::GetCatchupWatchEpgEndBufferMins, 0},
      {"jellyfinUpdateIntervalHours", 0, &InstanceSettings::GetJellyfinUpdateIntervalHours, 0},
      {"jellyfinUpdateIntervalHours", 3000000, &InstanceSettings::GetJellyfinUpdateIntervalHours, 8760},
      {"jellyfinUpdateIntervalHours", 8760, &InstanceSettings::GetJellyfinUpdateIntervalHours, 8760},
  };
  for (const auto& c : cases) {
    Store().Set(c.key, c.stored);
    InstanceSettings settings;
    EXPECT_EQ((settings.*c.get)(), c.expected) << c.key << " " << c.stored;
  }
}

TEST_F(InstanceSettingsTest, PeriodsAreComputedWithoutOverflow) {
  Store().Set("jellyfinUpdateIntervalHours", 2147483647);
  Store().Set("connectioncheckinterval", 2147483647);
  InstanceSettings settings;
  EXPECT_EQ(settings.GetJellyfinUpdatePeriod().count(), int64_t{8760} * 3600);
  EXPECT_EQ(settings.GetConnectionCheckPeriod().count(), 2147483647);
  Store().Set("jellyfinUpdateIntervalHours", 1);
  settings.ReadSettings();
  EXPECT_EQ(settings.GetJellyfinUpdatePeriod().count(), 3600);
  Store().Set("jellyfinUpdateIntervalHours", -5);
  settings.ReadSettings();
  EXPECT_EQ(settings.GetJellyfinUpdatePeriod().count(), 3600);
}

TEST_F(InstanceSettingsTest, GeneratesAndStoresAMissingDeviceIdOnce) {
  Store().Set("deviceId", std::string());
  InstanceSettings settings;
  const std::string id = settings.GetDeviceId();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  ASSERT_EQ(Writes().size(), 1u);
  EXPECT_EQ(Writes()[0].name, "deviceId");
  EXPECT_EQ(Writes()[0].value, id);

  InstanceSettings again;
  EXPECT_EQ(again.GetDeviceId(), id);
  EXPECT_EQ(Writes().size(), 1u);
}

TEST_F(InstanceSettingsTest, DeviceIdsDiffer) {
  Store().Set("deviceId", std::string());
  InstanceSettings first;
  Store().Set("deviceId", std::string());
  InstanceSettings second;
  EXPECT_NE(first.GetDeviceId(), second.GetDeviceId());
}

TEST_F(InstanceSettingsTest, RetiredPlayerChoiceBecomesZeroAndIsWrittenBack) {
  for (int stored : {0, 1, 2, 3}) {
    Store().Set("inputStream", stored);
    const size_t before = Writes().size();
    InstanceSettings settings;
    EXPECT_EQ(settings.GetInputStream(), stored == 3 ? 0 : stored);
    const auto writes = Writes();
    if (stored == 3) {
      ASSERT_EQ(writes.size(), before + 1);
      EXPECT_EQ(writes.back().name, "inputStream");
      EXPECT_EQ(writes.back().value, "0");
    } else {
      EXPECT_EQ(writes.size(), before);
    }
  }
}

TEST_F(InstanceSettingsTest, CurrentPlaylistKeysChooseTheLocation) {
  Store().Set("referencePlaylistPath", std::string("/m3u/local.m3u"));
  Store().Set("referencePlaylistUrl", std::string("http://h/remote.m3u"));
  Store().Set("catchupM3UPath", std::string("/legacy.m3u"));
  for (const auto& [type, expected] :
       {std::pair{0, "/m3u/local.m3u"}, std::pair{1, "http://h/remote.m3u"}, std::pair{2, "http://h/remote.m3u"}}) {
    Store().Set("referencePlaylistPathType", type);
    InstanceSettings settings;
    EXPECT_EQ(settings.GetReferencePlaylistLocation(), expected);
  }
  EXPECT_TRUE(Writes().empty());
}

TEST_F(InstanceSettingsTest, WithoutAnyPlaylistKeysThePathIsTakenAndNothingWritten) {
  Store().Set("referencePlaylistPath", std::string("/m3u/local.m3u"));
  InstanceSettings settings;
  EXPECT_EQ(settings.GetReferencePlaylistLocation(), "/m3u/local.m3u");
  EXPECT_TRUE(Writes().empty());
}

TEST_F(InstanceSettingsTest, MovesLegacyPlaylistKeysOnce) {
  Store().Set("catchupM3UPathType", 1);
  Store().Set("catchupM3UPath", std::string("/old/path.m3u"));
  Store().Set("catchupM3UUrl", std::string("http://old/list.m3u"));
  Store().Set("catchupEnabled", true);
  InstanceSettings settings;
  EXPECT_EQ(settings.GetReferencePlaylistLocation(), "http://old/list.m3u");
  EXPECT_TRUE(settings.IsReferencePlaylistEnabled());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"referencePlaylistPathType", "1"},
      {"referencePlaylistPath", "/old/path.m3u"},
      {"referencePlaylistUrl", "http://old/list.m3u"},
      {"referencePlaylistEnabled", "true"},
  };
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(writes[i].name, expected[i].first);
    EXPECT_EQ(writes[i].value, expected[i].second);
  }
  InstanceSettings again;
  EXPECT_EQ(again.GetReferencePlaylistLocation(), "http://old/list.m3u");
  EXPECT_EQ(Writes().size(), expected.size());
}

TEST_F(InstanceSettingsTest, LegacyPathTypeZeroChoosesTheLegacyPath) {
  Store().Set("catchupM3UPath", std::string("/old/path.m3u"));
  InstanceSettings settings;
  EXPECT_EQ(settings.GetReferencePlaylistLocation(), "/old/path.m3u");
  EXPECT_FALSE(settings.IsReferencePlaylistEnabled());
  EXPECT_EQ(Writes().size(), 3u);
}

TEST_F(InstanceSettingsTest, SettersWriteOnlyChangedValues) {
  Store().Set("jellyfinAccessToken", std::string("tok-1"));
  InstanceSettings settings;
  settings.SetJellyfinAccessToken("tok-1");
  EXPECT_TRUE(Writes().empty());
  settings.SetJellyfinAccessToken("tok-2");
  settings.SetJellyfinAccessToken("tok-2");
  settings.SetJellyfinUserId("user");
  settings.SetJellyfinDisplayUsername("Ann");
  settings.SetJellyfinServerName("Home");
  settings.SetIsLoggedIn(false);
  settings.SetIsLoggedIn(true);
  settings.SetIsLoggedIn(true);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"jellyfinAccessToken", "tok-2"}, {"jellyfinUserId", "user"}, {"jellyfinDisplayUsername", "Ann"},
      {"jellyfinServerName", "Home"},   {"isLoggedIn", "true"},
  };
  const auto writes = Writes();
  ASSERT_EQ(writes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(writes[i].name, expected[i].first);
    EXPECT_EQ(writes[i].value, expected[i].second);
  }
  EXPECT_EQ(settings.GetJellyfinAccessToken(), "tok-2");
  EXPECT_TRUE(settings.IsLoggedIn());
}

TEST_F(InstanceSettingsTest, DerivesTheServerBaseUrlAndHost) {
  const struct {
    const char* address;
    const char* baseUrl;
    const char* host;
  } cases[] = {
      {"", "", ""},
      {"nas", "http://nas:8096", "nas"},
      {"https://media.example.org", "https://media.example.org:443", "media.example.org"},
      {"http://nas:8920/jellyfin/web/", "http://nas:8920", "nas"},
      {"http://[::1]", "http://[::1]:8096", "[::1]"},
      {"[fd00::5]:8096", "http://[fd00::5]:8096", "[fd00::5]"},
      {"HTTPS://nas", "https://nas:443", "nas"},
      {"nas.local///", "http://nas.local:8096", "nas.local"},
      {"https://nas:8443?x", "https://nas:8443", "nas"},
      {"http://nas#web", "http://nas:8096", "nas"},
      {"http://user:pw@proxy.example:8096", "http://user:pw@proxy.example:8096", "proxy.example"},
      {"user@nas/jellyfin", "http://user@nas:8096", "nas"},
      {"user:p%2Fw@nas/jellyfin", "http://user:p%2Fw@nas:8096", "nas"},
      {"http://demo:pw/x@nas", "", ""},
      {"demo:pw://x@nas", "", ""},
      {"ftp://127.0.0.1:8096", "", ""},
      {"FILE:///x", "", ""},
      {"special://home/", "", ""},
  };
  for (const auto& c : cases) {
    Store().Set("jellyfinServerAddress", std::string(c.address));
    InstanceSettings settings;
    EXPECT_EQ(settings.GetJellyfinBaseUrl(), c.baseUrl) << c.address;
    EXPECT_EQ(settings.GetJellyfinHost(), c.host) << c.address;
  }
}

// Nothing is contacted for these, and the reason names none of the
// address's text but its scheme.
TEST_F(InstanceSettingsTest, AnAddressThatCannotWorkIsRefusedWithTheReason) {
  for (const auto& form : mivu::test_addresses::kAddressForms) {
    Store().Set("jellyfinServerAddress", std::string(form.address));
    InstanceSettings settings;
    const std::string problem = settings.GetJellyfinAddressProblem();
    EXPECT_EQ(problem, form.problem) << form.label;
    EXPECT_EQ(problem.find(form.secret), std::string::npos) << form.label;
    EXPECT_EQ(settings.GetJellyfinBaseUrl().empty(), *form.raw != '\0') << form.label;
  }
  const struct {
    const char* address;
    const char* problem;
  } schemes[] = {
      {"ftp://127.0.0.1:8096", "its scheme 'ftp' is not http or https"},
      {"File:///x", "its scheme 'file' is not http or https"},
      {"special://home/", "its scheme 'special' is not http or https"},
      {"rtsp://demo:pw@cam", "its scheme 'rtsp' is not http or https"},
      {"http://nas", ""},
      {"HTTPS://nas", ""},
      {"nas:8096", ""},
      {"", ""},
  };
  for (const auto& c : schemes) {
    Store().Set("jellyfinServerAddress", std::string(c.address));
    EXPECT_EQ(InstanceSettings().GetJellyfinAddressProblem(), c.problem) << c.address;
  }
}

TEST_F(InstanceSettingsTest, TellsInsecureRemoteConnections) {
  const char* safe[] = {"https://203.0.113.9",
                        "http://192.168.1.20",
                        "http://10.0.0.2",
                        "http://172.20.0.1",
                        "http://[fd00::5]",
                        "http://[fe80::1]",
                        "http://nas",
                        "http://nas.local",
                        "http://localhost",
                        "http://127.0.0.1",
                        "http://[::1]",
                        "http://169.254.1.1",
                        "http://NAS.LOCAL:8096",
                        ""};
  for (const char* address : safe) {
    Store().Set("jellyfinServerAddress", std::string(address));
    EXPECT_FALSE(InstanceSettings().IsInsecureRemoteConnection()) << address;
  }
  const char* insecure[] = {"http://172.15.0.1",    "http://172.32.0.1", "http://100.64.0.1",
                            "http://[2001:db8::1]", "media.example.org", "http://172.99999999999999.0.1"};
  for (const char* address : insecure) {
    Store().Set("jellyfinServerAddress", std::string(address));
    EXPECT_TRUE(InstanceSettings().IsInsecureRemoteConnection()) << address;
  }
}

// A login stored while a read is running is newer than what the read
// found; the host's text reads here let the login happen in mid-read.
TEST_F(InstanceSettingsTest, ALoginStoredDuringAReadIsKept) {
  ADDON_HOST_ADDON& table = *m_host.Host().Callbacks()->addon;
  const ADDON_HOST_ADDON saved = table;
  static ADDON_HOST_ADDON original;
  static std::shared_ptr<InstanceSettings> settings;
  original = saved;
  Store().Set("jellyfinAccessToken", std::string("old-token"));
  Store().Set("jellyfinUserId", std::string("old-user"));
  settings = std::make_shared<InstanceSettings>();
  table.get_setting_string = [](void* handle, const char* name, char** value) {
    if (std::string(name) == "jellyfinUserId") {
      settings->SetJellyfinAccessToken("new-token");
      settings->SetJellyfinServerName("Den");
      settings->SetIsLoggedIn(true);
    }
    return original.get_setting_string(handle, name, value);
  };
  settings->ReadSettings();
  table = saved;

  EXPECT_EQ(settings->GetJellyfinAccessToken(), "new-token");
  EXPECT_EQ(settings->GetJellyfinServerName(), "Den");
  EXPECT_TRUE(settings->IsLoggedIn());
  EXPECT_EQ(settings->GetJellyfinUserId(), "old-user") << "values no setter touched come from the read";
  settings->ReadSettings();
  EXPECT_EQ(settings->GetJellyfinAccessToken(), "new-token") << "the host holds the login too";
  settings.reset();
}

// Replaces the host's setting writes with probes that ask, from another
// thread, for a value of the settings object while the write is running. A
// probe that gets no answer in time counts as blocked; its thread holds the
// object until the lock comes free.
class WriteProbe {
 public:
  explicit WriteProbe(ADDON_HOST_ADDON& table) : m_table(table), m_saved(table) {
    s_original = m_saved;
    table.set_setting_string = [](void* handle, const char* name, const char* value) {
      Probe();
      return s_original.set_setting_string(handle, name, value);
    };
    table.set_setting_bool = [](void* handle, const char* name, bool value) {
      Probe();
      return s_original.set_setting_bool(handle, name, value);
    };
    table.set_setting_int = [](void* handle, const char* name, int32_t value) {
      Probe();
      return s_original.set_setting_int(handle, name, value);
    };
  }
  ~WriteProbe() {
    m_table = m_saved;
    s_settings.reset();
  }

  static void Watch(std::shared_ptr<InstanceSettings> settings) { s_settings = std::move(settings); }

  static inline int probes = 0;
  static inline int blocked = 0;

 private:
  static void Probe() {
    if (!s_settings) return;
    ++probes;
    auto answered = std::make_shared<std::promise<void>>();
    std::future<void> answer = answered->get_future();
    std::thread([settings = s_settings, answered] {
      settings->GetJellyfinAccessToken();
      answered->set_value();
    }).detach();
    if (answer.wait_for(std::chrono::seconds(2)) != std::future_status::ready) ++blocked;
  }

  static inline std::shared_ptr<InstanceSettings> s_settings;
  static inline ADDON_HOST_ADDON s_original{};
  ADDON_HOST_ADDON& m_table;
  ADDON_HOST_ADDON m_saved;
};

TEST_F(InstanceSettingsTest, WritesToTheHostHappenOutsideTheLock) {
  WriteProbe probe(*m_host.Host().Callbacks()->addon);
  auto settings = std::make_shared<InstanceSettings>();
  WriteProbe::Watch(settings);
  settings->SetJellyfinAccessToken("new-token");
  settings->SetIsLoggedIn(true);
  Store().Set("deviceId", std::string());
  Store().Set("inputStream", 3);
  Store().Set("catchupM3UPath", std::string("/old.m3u"));
  Store().Set("catchupEnabled", true);
  settings->ReadSettings();
  EXPECT_EQ(WriteProbe::probes, 8);
  EXPECT_EQ(WriteProbe::blocked, 0);
}

}  // namespace
}  // namespace tunora
