// pvr-load-bench [ROUNDS]: the channel loader against the raw transfer.
// A fake server in a child process holds 5000 channels, 200 of them with
// seven days of guide (336 programmes each). Each round loads the channels
// and the guide of those 200 channels through the client in this process
// (the test host's HTTP, JSON parsing, tables, guide entries handed to a
// host stand-in), then curl fetches the same 201 answers from the same
// server with the same headers, in one process. Prints the best round of
// each, their ratio, the peak memory of this process over those rounds,
// and the least processor time jsoncpp alone takes over the same answers
// against the loader's, in as many further rounds of each, alternating.
// A first, untimed load checks the loaded records against a hash taken
// from a loader known to be right.
// scripts/bench.d/pvr-load.sh runs it.

#include <mivu/Log.h>
#include <mivu/pvr/ResultSets.h>
#include <mivu/vfs/File.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RecordHash.h"
#include "ServerProcess.h"
#include "fakejellyfin/FakeJellyfinServer.h"
#include "tunora/ChannelGroups.h"
#include "tunora/Channels.h"
#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/tests/InProcessHost.h"

namespace {

using Seconds = std::chrono::duration<double>;

constexpr int kChannels = 5000;
constexpr int kGuideChannels = 200;
constexpr std::time_t kGuideStart = 1704153600;  // 2024-01-02T00:00:00Z
constexpr std::time_t kGuideLength = 7 * 24 * 3600;
constexpr std::time_t kProgrammeLength = 30 * 60;
constexpr const char* kDeviceId = "pvr-load-bench";
// The records of the check load: channels, groups, guide entries and the
// loader's id look-ups, in order (see RecordHash).
constexpr uint64_t kExpectedRecordHash = 0x42598c7862abe98e;

std::string Numbered(const char* prefix, int number) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s %04d", prefix, number);
  return text;
}

// Channels named so that the 200 with a guide sort first.
void FillGuide(fakejellyfin::LiveTvGuide& guide) {
  for (int i = 1; i <= kChannels; ++i) {
    const bool withGuide = i <= kGuideChannels;
    const std::string id = guide.AddChannel(
        {"", Numbered(withGuide ? "Guide" : "Other", i), std::to_string(i), "tag-" + std::to_string(i)});
    if (!withGuide) continue;
    for (std::time_t start = kGuideStart; start < kGuideStart + kGuideLength; start += kProgrammeLength) {
      fakejellyfin::LiveTvProgram program;
      program.channelId = id;
      program.name = "Programme at " + std::to_string(start);
      program.start = start;
      program.end = start + kProgrammeLength;
      program.episodeTitle = "Episode " + std::to_string(start % 97);
      program.overview = "An overview of the programme that runs here, about as long as a real guide's text.";
      program.genres = {"Documentary", "Nature"};
      program.productionYear = 2023;
      program.indexNumber = static_cast<int>(start % 13);
      program.parentIndexNumber = 2;
      program.imageTag = "img-" + std::to_string(start);
      guide.AddProgram(program);
    }
  }
}

// Takes guide entries as a host would: reads the texts it copies. With a
// hash, it adds each entry to it and keeps its broadcast id.
struct GuideSink {
  explicit GuideSink(tunora::bench::RecordHash* recordHash) : hash(recordHash) {
    callbacks.host_instance = this;
    callbacks.transfer_epg_entry = [](void* self, PVR_HANDLE, const EPG_TAG* tag) {
      auto* sink = static_cast<GuideSink*>(self);
      ++sink->entries;
      sink->textBytes += std::strlen(tag->title) + (tag->plot != nullptr ? std::strlen(tag->plot) : 0);
      if (sink->hash == nullptr) return;
      sink->hash->AddGuideEntry(*tag);
      sink->broadcastIds.push_back(tag->unique_broadcast_id);
    };
    instance.to_host = &callbacks;
  }
  PVR_HOST_CALLBACKS callbacks{};
  AddonInstance_PVR instance{};
  size_t entries = 0;
  size_t textBytes = 0;
  tunora::bench::RecordHash* hash;
  std::vector<uint32_t> broadcastIds;
};

// The processor time of this process (RUSAGE_SELF) or of its children
// that have ended (RUSAGE_CHILDREN: curl).
Seconds ProcessorTime(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return Seconds(seconds(usage.ru_utime) + seconds(usage.ru_stime));
}

// One side's round: how long it took, the processor time that side used
// and the processor time the server used meanwhile.
struct RoundTime {
  Seconds elapsed{1e9};
  Seconds processor{};
  Seconds server{};
};

// Runs `run` (true when it succeeded) and times it into `time`.
template <typename Run>
bool TimeRound(const tunora::bench::ServerProcess& server, int who, RoundTime& time, Run run) {
  const Seconds processorStart = ProcessorTime(who);
  const double serverStart = server.ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  if (!run()) return false;
  time.elapsed = std::chrono::steady_clock::now() - start;
  time.processor = ProcessorTime(who) - processorStart;
  time.server = Seconds(server.ProcessorSeconds() - serverStart);
  return true;
}

// The loader's id look-ups of the loaded channels and guide entries.
void HashLookups(const tunora::jellyfin::JellyfinChannelLoader& loader, const tunora::Channels& channels,
                 const std::vector<uint32_t>& broadcastIds, tunora::bench::RecordHash& hash) {
  for (const tunora::data::Channel& channel : channels.GetChannelsList()) {
    hash.AddText(loader.GetJellyfinId(channel.uniqueId));
    hash.AddNumber(loader.GetChannelUid(channel.jellyfinId) == channel.uniqueId);
  }
  for (const uint32_t broadcastId : broadcastIds) hash.AddText(loader.GetJellyfinProgramId(broadcastId));
}

// One load as the add-on does it at a connection: channels, then the guide
// of every channel that has one. False when something did not load. With a
// hash, the loaded records and the look-ups go into it.
bool LoadOnce(tunora::jellyfin::JellyfinChannelLoader& loader, const std::shared_ptr<tunora::InstanceSettings>& settings,
              tunora::bench::RecordHash* hash = nullptr) {
  tunora::Channels channels(settings);
  tunora::ChannelGroups groups(channels, settings);
  if (!loader.LoadChannels(channels, groups) || channels.GetChannelsAmount() != kChannels) return false;
  if (hash != nullptr) hash->AddTables(channels, groups);
  GuideSink sink(hash);
  mivu::addon::PVREPGTagsResultSet results(&sink.instance, nullptr);
  for (int i = 0; i < kGuideChannels; ++i) {
    const tunora::data::Channel& channel = channels.GetChannelsList()[i];
    if (loader.LoadEpg(channel.uniqueId, kGuideStart, kGuideStart + kGuideLength, results) != PVR_ERROR_NONE)
      return false;
  }
  if (hash != nullptr) HashLookups(loader, channels, sink.broadcastIds, *hash);
  return sink.entries == static_cast<size_t>(kGuideChannels) * (kGuideLength / kProgrammeLength);
}

// The server's content: the channels, their guide and the bench's account.
tunora::bench::ServedAccount FillServer(fakejellyfin::FakeJellyfinServer& server) {
  FillGuide(server.State().Guide());
  const std::string userId = server.State().AddUser("bench", "bench-password", false);
  return {userId, server.State().IssueToken(userId, {"Tivra PVR", "Mivu", kDeviceId, "23.0.0"}).token};
}

// A double-quoted value of curl's configuration.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The requests of a round, as curl's configuration: same URLs, same
// authorization, compression and connection headers, answers discarded;
// curl writes how long it waited for each answer's first byte.
void WriteCurlConfig(const std::vector<tunora::bench::ReceivedRequest>& requests, const std::string& path) {
  std::ofstream config(path);
  config << "silent\nfail\ncompressed\nheader = \"Connection: close\"\n";
  config << "write-out = \"%{time_starttransfer}\\n\"\n";
  config << "header = " << Quoted("Authorization: " + requests.back().authorization) << "\n";
  for (const tunora::bench::ReceivedRequest& request : requests)
    config << "url = " << Quoted(request.url) << "\noutput = \"/dev/null\"\n";
}

// The answers of a round, fetched once more through the host.
std::vector<std::string> FetchAnswers(const std::vector<tunora::bench::ReceivedRequest>& requests) {
  std::vector<std::string> answers;
  for (const tunora::bench::ReceivedRequest& received : requests) {
    mivu::vfs::CFile request;
    request.CURLCreate(received.url);
    request.CURLAddOption(mivu::vfs::CURLOptionType::Header, "Authorization", received.authorization);
    request.CURLAddOption(mivu::vfs::CURLOptionType::Protocol, "acceptencoding", "gzip, deflate");
    std::string answer;
    if (request.CURLOpen(ADDON_READ_NO_CACHE)) request.ReadAll(answer);
    answers.push_back(std::move(answer));
  }
  return answers;
}

// The processor time jsoncpp alone takes over the answers once.
Seconds ParseProcessorTime(const std::vector<std::string>& answers) {
  const Seconds start = ProcessorTime(RUSAGE_SELF);
  for (const std::string& answer : answers) {
    Json::Value value;
    std::string errors;
    tunora::jellyfin::ParseJsonText(answer, value, errors);
  }
  return ProcessorTime(RUSAGE_SELF) - start;
}

// The least processor time of the loader and of jsoncpp alone over the
// answers, in `rounds` rounds of each that alternate: on a busy machine
// the processor time a pass needs swings with what else runs, and rounds
// taken apart in time would compare different machines.
struct ProcessorTimes {
  Seconds loader{1e9};
  Seconds parse{1e9};
};

bool LeastProcessorTimes(tunora::jellyfin::JellyfinChannelLoader& loader,
                         const std::shared_ptr<tunora::InstanceSettings>& settings,
                         const std::vector<std::string>& answers, int rounds, ProcessorTimes& times) {
  for (int round = 0; round < rounds; ++round) {
    const Seconds start = ProcessorTime(RUSAGE_SELF);
    if (!LoadOnce(loader, settings)) return false;
    times.loader = std::min(times.loader, ProcessorTime(RUSAGE_SELF) - start);
    times.parse = std::min(times.parse, ParseProcessorTime(answers));
  }
  return true;
}

// The sum of the first-byte waits curl wrote, one a line.
Seconds FirstByteWaits(const std::string& path) {
  std::ifstream lines(path);
  double total = 0;
  for (double wait = 0; lines >> wait;) total += wait;
  return Seconds(total);
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  // Before any thread of this process: the server's child is forked.
  tunora::bench::ServerProcess server(FillServer);
  if (!server.Started()) {
    std::fprintf(stderr, "pvr-load-bench: the fake server did not start\n");
    return 1;
  }

  tunora::utilities::testing::InProcessHost host;
  // A media center keeps its log at info level by default.
  tunora::utilities::Logger::GetInstance().SetImplementation([](tunora::utilities::LogLevel level, const char* line) {
    if (level >= tunora::utilities::LogLevel::LEVEL_INFO) mivu::Log(static_cast<ADDON_LOG>(level), "%s", line);
  });
  host.Host().Settings().Set("jellyfinServerAddress", server.BaseUrl());
  host.Host().Settings().Set("deviceId", std::string(kDeviceId));
  host.Host().Settings().Set("jellyfinAccessToken", server.Account().token);
  host.Host().Settings().Set("jellyfinUserId", server.Account().userId);
  const auto settings = std::make_shared<tunora::InstanceSettings>();
  tunora::jellyfin::JellyfinChannelLoader loader(std::make_shared<tunora::jellyfin::JellyfinClient>(settings), settings);

  const long memoryBefore = PeakResidentKilobytes();
  tunora::bench::RecordHash hash(server.BaseUrl());
  if (!LoadOnce(loader, settings, &hash)) {
    std::fprintf(stderr, "pvr-load-bench: the check load failed\n");
    return 1;
  }
  if (hash.Value() != kExpectedRecordHash) {
    std::fprintf(stderr, "pvr-load-bench: the loaded records changed: hash %016llx, expected %016llx\n",
                 static_cast<unsigned long long>(hash.Value()), static_cast<unsigned long long>(kExpectedRecordHash));
    return 1;
  }

  // Rounds of the loader and of curl alternate, so that a busy machine
  // slows both alike; the best round of each counts, for the loader's
  // processor time the round that used least.
  std::vector<tunora::bench::ReceivedRequest> requests;
  // curl's files in a folder of this process's own, named so that nobody
  // can plant anything there in advance.
  std::string folder = (std::filesystem::temp_directory_path() / "pvr-load-curl-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::fprintf(stderr, "pvr-load-bench: no folder for curl's files\n");
    return 1;
  }
  const std::string config = folder + "/config";
  const std::string waits = folder + "/waits";
  const std::string command = "curl -K '" + config + "' > '" + waits + "'";
  RoundTime bestClient;
  RoundTime bestCurl;
  Seconds bestCurlWaits{};
  for (int round = 0; round < rounds; ++round) {
    RoundTime clientRound;
    if (!TimeRound(server, RUSAGE_SELF, clientRound, [&] { return LoadOnce(loader, settings); })) {
      std::fprintf(stderr, "pvr-load-bench: a load failed\n");
      return 1;
    }
    if (clientRound.elapsed < bestClient.elapsed) bestClient = clientRound;
    if (round == 0) {
      requests = server.LastRequests(1 + kGuideChannels);
      if (requests.size() != 1 + kGuideChannels) {
        std::fprintf(stderr, "pvr-load-bench: the server's request log did not arrive\n");
        std::filesystem::remove_all(folder);
        return 1;
      }
      WriteCurlConfig(requests, config);
    }
    RoundTime curlRound;
    if (!TimeRound(server, RUSAGE_CHILDREN, curlRound, [&] { return std::system(command.c_str()) == 0; })) {
      std::filesystem::remove_all(folder);
      std::fprintf(stderr, "pvr-load-bench: curl failed\n");
      return 1;
    }
    if (curlRound.elapsed < bestCurl.elapsed) {
      bestCurl = curlRound;
      bestCurlWaits = FirstByteWaits(waits);
    }
  }
  std::filesystem::remove_all(folder);
  const long memoryAfter = PeakResidentKilobytes();

  std::printf("pvr-load: %d channels, guide of %d channels over 7 days (%ld programmes), best of %d rounds\n",
              kChannels, kGuideChannels, static_cast<long>(kGuideChannels * (kGuideLength / kProgrammeLength)), rounds);
  std::printf("  channel loader (requests, JSON, tables, guide entries)  %8.3f s\n", bestClient.elapsed.count());
  std::printf("  curl, the same %d answers                               %8.3f s (%.3f s of it waiting for first bytes)\n",
              1 + kGuideChannels, bestCurl.elapsed.count(), bestCurlWaits.count());
  std::printf("  ratio loader / curl: %.2f (goal: at most 1.2)\n", bestClient.elapsed.count() / bestCurl.elapsed.count());
  const Seconds clientWork = bestClient.processor + bestClient.server;
  const Seconds curlWork = bestCurl.processor + bestCurl.server;
  std::printf("  processor time: loader %.3f s + server %.3f s; curl %.3f s + server %.3f s (ratio %.2f)\n",
              bestClient.processor.count(), bestClient.server.count(), bestCurl.processor.count(),
              bestCurl.server.count(), clientWork.count() / curlWork.count());
  // After the peak memory is taken: the answers are held from here on.
  ProcessorTimes least;
  if (!LeastProcessorTimes(loader, settings, FetchAnswers(requests), rounds, least)) {
    std::fprintf(stderr, "pvr-load-bench: a load failed\n");
    return 1;
  }
  std::printf("  processor time of the loader %.3f s, of jsoncpp alone over the same answers %.3f s (rounds alternating)\n",
              least.loader.count(), least.parse.count());
  std::printf("  ratio loader / jsoncpp, processor time: %.2f (goal: at most 1.25)\n",
              least.loader.count() / least.parse.count());
  std::printf("  peak memory of the process: %.1f MB (%.1f MB before the loads)\n",
              memoryAfter / 1024.0, memoryBefore / 1024.0);
  std::printf("  records loaded: hash %016llx, as expected\n", static_cast<unsigned long long>(hash.Value()));
  return 0;
}
