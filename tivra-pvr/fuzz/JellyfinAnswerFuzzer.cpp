// Hands outside bytes to the Jellyfin client as the body of every server
// answer, through the real request path: the test host in-process, the fake
// server on 127.0.0.1 answering each request with the bytes (status 200),
// and the operations that catch exceptions and report failure values (token
// check, storage, connection test, both logins with Quick Connect polling,
// server name, logout, channel loading, the guide of a loaded channel,
// item and recording streams, the reload of timers and recordings, a
// recording's stream properties, timer creation of each kind, commercial
// breaks, deletion), then the bytes as a session record read back. Checks
// that the answer parser never throws, that no exception escapes an
// operation, and that a storage answer accepted has its used bytes within
// its total.

#include <mivu/pvr/ResultSets.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/InstanceSettings.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JellyfinAuth.h"
#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/jellyfin/tests/SteppingClock.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace {

using tunora::jellyfin::JellyfinAuth;
using tunora::jellyfin::JellyfinClient;

// Runs one operation that must turn every fault into a failure value.
template <class Operation>
void MustNotThrow(const char* name, Operation&& operation) {
  try {
    operation();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s let an exception escape: %s\n", name, e.what());
    std::abort();
  } catch (...) {
    std::fprintf(stderr, "%s let an exception escape\n", name);
    std::abort();
  }
}

// Takes the guide entries as the host would: reads every text it copies.
void ReadGuideEntry(void*, PVR_HANDLE, const EPG_TAG* tag) {
  for (const char* text : {tag->title, tag->plot, tag->plot_outline, tag->episode_name, tag->icon_path,
                           tag->genre_description})
    if (text != nullptr) (void)std::strlen(text);
}

// Loads the channels, then the guide of the first one loaded.
void LoadChannelsAndGuide(tunora::jellyfin::JellyfinChannelLoader& loader,
                          const std::shared_ptr<tunora::InstanceSettings>& settings) {
  tunora::Channels channels(settings);
  tunora::ChannelGroups groups(channels, settings);
  if (!loader.LoadChannels(channels, groups) || channels.GetChannelsList().empty()) return;
  PVR_HOST_CALLBACKS callbacks{};
  callbacks.transfer_epg_entry = ReadGuideEntry;
  AddonInstance_PVR instance{};
  instance.to_host = &callbacks;
  mivu::addon::PVREPGTagsResultSet results(&instance, nullptr);
  loader.LoadEpg(channels.GetChannelsList().front().uniqueId, 1704153600, 1704758400, results);
}

// The add-on's user folder, of this process's own under a name nobody knows
// in advance, emptied after every input and removed at the end.
struct OwnFolder {
  std::string path;
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::string& UserFolder() {
  static const OwnFolder folder{[] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tivra-answer-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
  }()};
  return folder.path;
}

// Resolves an item and a recording still being recorded, then reads the
// outside bytes back as the session record.
void ResolveStreams(const std::shared_ptr<tunora::InstanceSettings>& settings,
                    const std::shared_ptr<tunora::utilities::Clock>& clock, const std::string& answer) {
  tunora::jellyfin::JellyfinChannelLoader loader(std::make_shared<JellyfinClient>(settings, clock), settings);
  loader.GetItemStreamUrl("fuzz-item", {});
  loader.GetRecordingStreamUrl("fuzz-recording", true, {});
  std::filesystem::create_directories(UserFolder());
  std::ofstream(UserFolder() + "session.json", std::ios::binary) << answer;
  loader.GetPlayingItemId();
}

mivu::host::HostConfig QuickGiveUpConfig() {
  mivu::host::HostConfig config;
  config.userPath = UserFolder();
  config.connectTimeoutSeconds = 2;
  config.lowSpeedTimeSeconds = 1;
  return config;
}

// A stored login, so that the token check asks the server, and the answers
// of the dialogs: the password login first, then Quick Connect, whose
// progress dialog is cancelled after the first poll.
void PrepareHost(mivu::host::Host& host, const std::string& serverAddress) {
  host.Settings().Set("jellyfinServerAddress", serverAddress);
  host.Settings().Set("deviceId", std::string("fuzz-device"));
  host.Settings().Set("jellyfinAccessToken", std::string("fuzz-token"));
  host.Settings().Set("jellyfinUserId", std::string("fuzz-user-id"));
  for (const int choice : {1, 0}) {
    host.Dialogs().QueueSelection(choice);
    host.Dialogs().QueueKeyboard({true, std::string("fuzz-user")});
    host.Dialogs().QueueKeyboard({true, std::string("fuzz-password")});
  }
  host.Dialogs().SetProgressCancelAfterPolls(2);
  host.Settings().Set("mediaSegmentsEnabled", true);
  host.Settings().Set("skipCommercialMode", 1);
}

// A timer of the kind on channel 1 at a time of the guide, which neither
// map knows, so that creation asks the server's guide.
mivu::addon::PVRTimer TimerOfType(uint32_t type) {
  mivu::addon::PVRTimer timer;
  timer.SetTimerType(type);
  timer.SetClientChannelUid(1);
  timer.SetStartTime(1704196800);
  timer.SetEPGUid(1);
  return timer;
}

void RunRecordingOperations(tunora::jellyfin::JellyfinRecordingManager& manager) {
  MustNotThrow("Reload", [&] { manager.Reload(); });
  mivu::addon::PVRRecording recording;
  recording.SetRecordingId("fuzz-recording");
  MustNotThrow("GetRecordingStreamProperties", [&] {
    std::vector<mivu::addon::PVRStreamProperty> properties;
    manager.GetRecordingStreamProperties(recording, properties);
  });
  MustNotThrow("GetRecordingEdl", [&] {
    std::vector<mivu::addon::PVREDLEntry> entries;
    manager.GetRecordingEdl(recording, entries);
  });
  for (const uint32_t type : {1u, 3u, 4u})
    MustNotThrow("AddTimer", [&] { manager.AddTimer(TimerOfType(type)); });
  MustNotThrow("DeleteRecording", [&] { manager.DeleteRecording(recording); });
}

void RunOperations(const std::string& answer) {
  const auto clock = std::make_shared<tunora::jellyfin::testing::SteppingClock>();
  const auto settings = std::make_shared<tunora::InstanceSettings>();
  JellyfinClient client(settings, clock);
  MustNotThrow("GetStorageInfo", [&] {
    uint64_t total = 0;
    uint64_t used = 0;
    if (client.GetStorageInfo(total, used) && used > total) {
      std::fprintf(stderr, "storage: %llu bytes used of %llu\n", static_cast<unsigned long long>(used),
                   static_cast<unsigned long long>(total));
      std::abort();
    }
  });
  const auto shared = std::make_shared<JellyfinClient>(settings, clock);
  const auto loader = std::make_shared<tunora::jellyfin::JellyfinChannelLoader>(shared, settings);
  MustNotThrow("LoadChannels and LoadEpg", [&] { LoadChannelsAndGuide(*loader, settings); });
  MustNotThrow("stream resolution", [&] { ResolveStreams(settings, clock, answer); });
  tunora::jellyfin::JellyfinRecordingManager manager(shared, loader, settings, clock);
  RunRecordingOperations(manager);
  JellyfinAuth auth(settings, clock);
  // The connection test is the token check (Authenticate) of a new client.
  MustNotThrow("TestConnection", [&] { auth.TestConnection(); });
  MustNotThrow("RunLogin with a password", [&] { auth.RunLogin(); });
  MustNotThrow("RunLogin with Quick Connect", [&] { auth.RunLogin(); });
  MustNotThrow("FetchAndStoreServerName", [&] { auth.FetchAndStoreServerName(); });
  MustNotThrow("RunLogout", [&] { auth.RunLogout(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  Json::Value parsed;
  std::string errors;
  MustNotThrow("ParseJsonText", [&] { tunora::jellyfin::ParseJsonText(answer, parsed, errors); });

  // A host and a server of its own for every input: nothing one answer left
  // behind (settings, logs, requests) reaches the next.
  tunora::utilities::testing::InProcessHost host(QuickGiveUpConfig());
  fakejellyfin::FakeJellyfinServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "the fake server did not start\n");
    std::abort();
  }
  server.SetFault("*", fakejellyfin::Fault::Body(200, answer));
  PrepareHost(host.Host(), server.BaseUrl());
  RunOperations(answer);
  // The folder stays, so that its name is never free for another to take.
  for (const auto& entry : std::filesystem::directory_iterator(UserFolder())) {
    std::filesystem::remove_all(entry.path());
  }
  return 0;
}
