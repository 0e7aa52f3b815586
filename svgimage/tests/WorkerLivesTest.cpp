// The add-on's worker processes: how many run, how long they live, what
// they hold and how they end. Through the add-on file where its own
// settings are what is tested; through the code linked into the test where a
// test gives settings of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "InProcessPicture.h"
#include "RsvgConvertComparison.h"
#include "SvgDecoderFixture.h"
#include "SvgLimits.h"
#include "WorkerProcesses.h"
#include "WorkerProgram.h"

extern char** environ;

namespace svgimage_test {
namespace {

using std::chrono::milliseconds;

// Blurred at 256 x 256: librsvg takes a moment, and some processor time.
const std::string kBlurred = Svg(R"(width="256" height="256")",
                                 R"(<filter id="b"><feGaussianBlur stdDeviation="8"/></filter>)"
                                 R"svg(<rect x="20" y="20" width="200" height="200" fill="red" filter="url(#b)"/>)svg");

mivu::host::DecodedImage DecodeWith(mivu::host::ImageDecoderClient& client, const std::string& svg) {
  uint32_t width = 0, height = 0;
  mivu::host::DecodedImage image;
  EXPECT_TRUE(client.LoadImageFromMemory(std::vector<uint8_t>(svg.begin(), svg.end()), width, height));
  EXPECT_TRUE(client.Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, image));
  return image;
}

// One worker reads and draws picture after picture: none starts anew.
TEST_F(SvgDecoderTest, AWorkerIsKeptBetweenDecodes) {
  DecodeWith(Client(), kHalfRed);
  const std::vector<pid_t> first = ChildrenRunning(BuiltWorkerProgram());
  ASSERT_EQ(first.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    DecodeWith(Client(), kBlurred);
    EXPECT_EQ(ChildrenRunning(BuiltWorkerProgram()), first);
  }
}

// Twice as many threads as the pool holds decode at once, each through an
// instance of its own: at no time do more workers run than the pool holds,
// and all decode.
TEST_F(SvgDecoderTest, NoMoreWorkersRunThanThePoolHoldsHoweverManyThreadsDecode) {
  const size_t poolSize = svgimage::WorkerSettings::DefaultPoolSize();
  std::vector<std::unique_ptr<mivu::host::AddonInstance>> instances;
  std::vector<std::unique_ptr<mivu::host::ImageDecoderClient>> clients;
  for (size_t i = 0; i < 2 * poolSize; ++i) {
    ADDON_STATUS status = ADDON_STATUS_FAILED;
    instances.push_back(Addon().CreateInstance(ADDON_INSTANCE_IMAGEDECODER, "svg-" + std::to_string(i + 2), status));
    ASSERT_TRUE(instances.back());
    clients.push_back(std::make_unique<mivu::host::ImageDecoderClient>(*instances.back(), GetHost()));
  }
  std::atomic<bool> done{false};
  size_t most = 0;
  std::thread counting([&] {
    while (!done.load()) {
      most = std::max(most, ChildrenRunning(BuiltWorkerProgram()).size());
      std::this_thread::sleep_for(milliseconds(1));
    }
  });
  std::atomic<int> decoded{0};
  std::vector<std::thread> decoding;
  for (auto& client : clients) {
    decoding.emplace_back([&client, &decoded] {
      for (int i = 0; i < 3; ++i) {
        decoded += DecodeWith(*client, kBlurred).pixels.empty() ? 0 : 1;
      }
    });
  }
  for (std::thread& thread : decoding) {
    thread.join();
  }
  done.store(true);
  counting.join();
  EXPECT_EQ(decoded.load(), static_cast<int>(3 * clients.size()));
  EXPECT_GE(most, 1u);
  EXPECT_LE(most, poolSize);
  EXPECT_LE(ChildrenRunning(BuiltWorkerProgram()).size(), poolSize);
  EXPECT_FALSE(GetHost().Log().Contains(ADDON_LOG_ERROR, ""));
}

// A worker that has used the processor time it may before it is replaced
// is let go when its request ends and a new one serves the next request, so
// that no request meets its processor limit; one that has not is kept.
TEST(WorkerLives, AWorkerIsReplacedOnceItHasUsedItsProcessorTime) {
  for (const auto retireAfter : {std::chrono::microseconds(1), std::chrono::microseconds(std::chrono::hours(1))}) {
    svgimage::WorkerSettings settings = TestWorkerSettings(kOnlyAHangReaches);
    settings.retireAfter = retireAfter;
    InProcessPicture picture(settings);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(picture.LoadAndDecode(kBlurred, 256, 256, pixels)) << picture.LastLogLine();
      EXPECT_EQ(ChildrenRunning(settings.program).size(), retireAfter == std::chrono::microseconds(1) ? 0u : 1u)
          << "retired after " << retireAfter.count() << " us";
    }
  }
}

// Whether the host reaps its children itself (SIGCHLD ignored), restored
// when this goes.
class ChildrenReapedByTheHost {
 public:
  explicit ChildrenReapedByTheHost(bool reaped) {
    struct sigaction ignored {};
    ignored.sa_handler = reaped ? SIG_IGN : SIG_DFL;
    sigaction(SIGCHLD, &ignored, &m_before);
  }
  ~ChildrenReapedByTheHost() { sigaction(SIGCHLD, &m_before, nullptr); }
  ChildrenReapedByTheHost(const ChildrenReapedByTheHost&) = delete;
  ChildrenReapedByTheHost& operator=(const ChildrenReapedByTheHost&) = delete;

 private:
  struct sigaction m_before {};
};

// A worker program that cannot start, ends as it starts or speaks no worker's
// language fails the load with the reason, and starts nothing that runs on.
// A host that reaps its children itself leaves the worker's end unknown.
TEST(WorkerLives, AWorkerThatDoesNotStartIsReportedWithItsReason) {
  TempFolder folder;
  const struct {
    const char* name;
    const char* script;  // null: no such file
    std::string reason;
    bool reapedByTheHost;
  } cases[] = {
      {"missing", nullptr, ": No such file or directory", false},
      {"exiting", "#!/bin/sh\nexit 3\n", " exited with status 3 as it started", false},
      {"killed", "#!/bin/sh\nkill -9 $$\n", " stopped with signal 9 (SIGKILL) as it started", false},
      {"reaped", "#!/bin/sh\nexit 3\n", " ended as it started", true},
      {"chattering", "#!/bin/sh\nprintf 'not a record of any worker, not at all' >&3\nexec cat <&3\n",
       " does not speak this add-on's protocol", false},
  };
  for (const auto& c : cases) {
    const ChildrenReapedByTheHost reaping(c.reapedByTheHost);
    svgimage::WorkerSettings settings = TestWorkerSettings(kOnlyAHangReaches);
    settings.program = (folder.Path() / c.name).string();
    if (c.script != nullptr) {
      folder.Write(c.name, c.script);
      std::filesystem::permissions(settings.program, std::filesystem::perms::owner_all);
    }
    InProcessPicture picture(settings);
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(picture.Load(kHalfRed, width, height)) << c.name;
    EXPECT_NE(picture.LastLogLine().find(settings.program + c.reason), std::string::npos) << picture.LastLogLine();
    EXPECT_EQ(ChildrenRunning(settings.program), std::vector<pid_t>()) << c.name;
  }
}

// A worker runs under its limits: its data segment (none in sanitizer
// builds), its processor time, no core file.
TEST_F(SvgDecoderTest, AWorkerRunsUnderItsLimits) {
  DecodeWith(Client(), kHalfRed);
  const std::vector<pid_t> workers = ChildrenRunning(BuiltWorkerProgram());
  ASSERT_EQ(workers.size(), 1u);
  const std::string data = svgimage::WorkerSettings::kSanitizedBuild ? "unlimited            unlimited"
                                                                     : "1073741824           1073741824";
  EXPECT_NE(LimitLine(workers[0], "Max data size").find(data), std::string::npos)
      << LimitLine(workers[0], "Max data size");
  EXPECT_NE(LimitLine(workers[0], "Max cpu time").find("600                  600"), std::string::npos)
      << LimitLine(workers[0], "Max cpu time");
  EXPECT_NE(LimitLine(workers[0], "Max core file size").find("0                    0"), std::string::npos)
      << LimitLine(workers[0], "Max core file size");
}

// A worker holds its channel, its standard streams on /dev/null, and none
// of the host's descriptors, even those the host leaves open across exec;
// every descriptor the add-on makes is closed on exec.
TEST_F(SvgDecoderTest, AWorkerKeepsOnlyItsChannel) {
  TempFolder folder;
  const std::string leaked = folder.Write("leaked.txt", "the host's");
  const int open = ::open(leaked.c_str(), O_RDONLY);
  ASSERT_GE(open, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::map<int, std::string> hostBefore = OpenDescriptors(getpid());

  DecodeWith(Client(), kHalfRed);
  const std::vector<pid_t> workers = ChildrenRunning(BuiltWorkerProgram());
  ASSERT_EQ(workers.size(), 1u);
  const std::map<int, std::string> held = OpenDescriptors(workers[0]);
  ASSERT_GE(held.size(), 4u);
  EXPECT_EQ(held.at(0), "/dev/null");
  EXPECT_EQ(held.at(1), "/dev/null");
  EXPECT_EQ(held.at(2), "/dev/null");
  EXPECT_EQ(held.at(3).rfind("socket:", 0), 0u) << held.at(3);
  std::set<std::string> hosts;
  for (const auto& [descriptor, target] : OpenDescriptors(getpid())) {
    hosts.insert(target);
  }
  for (const auto& [descriptor, target] : held) {
    EXPECT_TRUE(descriptor <= 2 || hosts.count(target) == 0) << descriptor << " leads to the host's " << target;
  }
  for (const auto& [descriptor, target] : OpenDescriptors(getpid())) {
    if (hostBefore.count(descriptor) == 0) {
      EXPECT_NE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0) << descriptor << " (" << target << ") is left open on exec";
    }
  }
  close(open);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

// Destroying the add-on ends its workers before it returns, busy or not.
TEST(WorkerLives, NoWorkerOutlivesTheAddon) {
  {
    mivu::host::Host host;
    std::string error;
    auto addon = mivu::host::LoadedAddon::Load(LibraryPath("svgimage"), host, error);
    ASSERT_TRUE(addon) << error;
    ASSERT_EQ(addon->Create(), ADDON_STATUS_SUCCESS);
    std::vector<std::unique_ptr<mivu::host::AddonInstance>> instances;
    std::vector<std::thread> decoding;
    for (int i = 0; i < 3; ++i) {
      ADDON_STATUS status = ADDON_STATUS_FAILED;
      instances.push_back(addon->CreateInstance(ADDON_INSTANCE_IMAGEDECODER, "svg-" + std::to_string(i), status));
      ASSERT_TRUE(instances.back());
    }
    for (auto& instance : instances) {
      decoding.emplace_back([&instance, &host] {
        mivu::host::ImageDecoderClient client(*instance, host);
        DecodeWith(client, kBlurred);
      });
    }
    for (std::thread& thread : decoding) {
      thread.join();
    }
    EXPECT_FALSE(ChildrenRunning(BuiltWorkerProgram()).empty());
  }
  EXPECT_EQ(ChildrenRunning(BuiltWorkerProgram()), std::vector<pid_t>());
}

// The add-on and its worker copied into a folder of the test's own, so
// that their processes are told from those of other tests.
struct CopiedAddon {
  TempFolder folder;
  std::string addon = (folder.Path() / "svgimage.so").string();
  std::string worker = (folder.Path() / svgimage::kWorkerProgramName).string();

  CopiedAddon() {
    std::filesystem::copy_file(LibraryPath("svgimage"), addon);
    std::filesystem::copy_file(BuiltWorkerProgram(), worker);
  }
};

// Starts the test host with `words`; what it writes goes to `output`.
pid_t StartHost(const std::vector<std::string>& words, const std::string& output) {
  std::vector<char*> arguments;
  const std::string program = ProgramPath("mivu-host");
  arguments.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& word : words) {
    arguments.push_back(const_cast<char*>(word.c_str()));
  }
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// When the host ends, its workers end: after a host that exits, and after
// one killed in the middle of a drawing that would last for weeks.
TEST(WorkerLives, NoWorkerOutlivesTheHost) {
  CopiedAddon copied;
  const std::string svg = copied.folder.Write("bands.svg", kBlurred);
  const std::string endless = copied.folder.Write(
      "endless.svg", Svg(R"(width="500" height="500")",
                         R"(<filter id="t"><feTurbulence baseFrequency="0.05" numOctaves="100000000"/></filter>)"
                         R"svg(<rect width="500" height="500" filter="url(#t)"/>)svg"));
  const std::string png = (copied.folder.Path() / "out.png").string();
  const std::string output = (copied.folder.Path() / "output.txt").string();

  const pid_t exiting = StartHost({"svg", "--addon", copied.addon, svg, png}, output);
  int status = 0;
  ASSERT_EQ(waitpid(exiting, &status, 0), exiting);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ": " << ReadAll(output);
  EXPECT_TRUE(WaitUntilNoneRuns(copied.worker, std::chrono::seconds(60)));

  const pid_t killed = StartHost({"svg", "--addon", copied.addon, endless, png}, output);
  // Killed once its worker is drawing: it has used more processor time than
  // starting and reading the picture take.
  for (;;) {
    const std::vector<pid_t> workers = ProcessesRunning(copied.worker);
    if (waitpid(killed, &status, WNOHANG) != 0 || (!workers.empty() && ProcessorTime(workers[0]) > milliseconds(500))) {
      break;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  kill(killed, SIGKILL);
  waitpid(killed, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the host ended before it was killed: " << status;
  EXPECT_TRUE(WaitUntilNoneRuns(copied.worker, std::chrono::seconds(60)));
}

}  // namespace
}  // namespace svgimage_test
