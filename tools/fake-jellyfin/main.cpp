// fake-jellyfin: serves a fake Jellyfin server on 127.0.0.1 until
// interrupted, printing one line per request (method, path, status; never
// headers or bodies). See Usage.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "fakejellyfin/FaultSpec.h"
#include "fakejellyfin/Fixture.h"
#include "fakejellyfin/RequestLogFile.h"

namespace {

constexpr const char* kUsage =
    "usage: fake-jellyfin [--port N] [--fixture FILE] [--fault PATH=FAULT]... [--request-log FILE]\n"
    "Serves a fake Jellyfin server on 127.0.0.1 until SIGINT or SIGTERM, one output line per request.\n"
    "  --port N            port to listen on (0, the default: a free one); a port in use is refused\n"
    "  --fixture FILE      users, Quick Connect, libraries, live TV and faults from a JSON file\n"
    "  --fault PATH=FAULT  misbehave on PATH (\"*\": every path); FAULT is status:CODE, slow:MS,\n"
    "                      not-json, wrong-types or oversized:BYTES, each optionally followed by\n"
    "                      ,times=N; a later fault of the same path replaces an earlier one\n"
    "  --request-log FILE  one JSON line per request: method, path, query, body (credentials\n"
    "                      redacted) and status\n"
    "SIGUSR1 takes the server down (connections are refused), SIGUSR2 brings it back on its port.\n";

struct Options {
  int port = 0;
  std::string fixture;
  // Held here until main appends them behind the fixture's faults, in the order given, so that a
  // later fault of a path replaces an earlier one in SetFault.
  std::vector<fakejellyfin::FixtureFault> faults;
  std::string requestLog;
};

// Returns 2, which main passes on as the exit status; failures after the arguments have been read
// exit with 1 instead.
int BadArguments(const std::string& what) {
  std::fprintf(stderr, "fake-jellyfin: %s\n%s", what.c_str(), kUsage);
  return 2;
}

// Sets port only when the whole text is a number in range: "8080" reads as 8080, "80x" stops at
// the x and is refused, "-1" and "65536" fall outside the bounds.
bool ParsePort(const std::string& text, int& port) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The empty text needs its own test: strtol leaves end on the terminating zero there, which
  // would pass as port 0. A number too large for a long comes back as LONG_MAX and fails the upper
  // bound.
  if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// Empty when the arguments read; else what was wrong with them.
std::optional<std::string> ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool takesValue = argument == "--port" || argument == "--fixture" || argument == "--fault" ||
                            argument == "--request-log";
    if (!takesValue) return "unknown argument '" + argument + "'";
    if (i + 1 >= argc) return argument + " needs a value";
    // Steps over the value so that the loop does not read it as an option of its own.
    const std::string value = argv[++i];
    // A port that parses makes this condition false as well; control then passes the other
    // branches, none of which matches "--port".
    if (argument == "--port" && !ParsePort(value, options.port)) {
      return "--port needs a number from 0 to 65535, not '" + value + "'";
    } else if (argument == "--fixture") {
      options.fixture = value;
    } else if (argument == "--request-log") {
      options.requestLog = value;
    } else if (argument == "--fault") {
      // The first '=' splits, because the fault may contain one too: "/Users=status:503,times=2"
      // gives the path "/Users" and the spec "status:503,times=2".
      const size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) return "--fault needs PATH=FAULT, not '" + value + "'";
      fakejellyfin::FixtureFault fault{value.substr(0, equals), {}};
      std::string error;
      if (!fakejellyfin::ParseFaultSpec(value.substr(equals + 1), fault.fault, error)) return "--fault: " + error;
      options.faults.push_back(fault);
    }
  }
  return std::nullopt;
}

// Blocks the signals the program answers, before any thread starts, so that
// only the sigwait in main receives them. Until then SIGINT and SIGTERM keep
// their default effect: a long fixture load can be interrupted.
sigset_t BlockControlSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2}) sigaddset(&signals, signal);
  // Threads created later inherit this mask, the server's among them, so a signal stays pending
  // until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

// Flushed at once, because stdout into a pipe or file is block-buffered and a script waiting for
// the listening line would not see it.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Goes through all arguments before any is parsed, so help wins over a mistake elsewhere on the
  // line, and even "--fixture -h" prints the usage.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  Options options;
  if (const std::optional<std::string> wrong = ParseArguments(argc, argv, options)) return BadArguments(*wrong);

  // Declared first, so it outlives the server whose answers it logs.
  fakejellyfin::RequestLogFile requestLog;
  fakejellyfin::FakeJellyfinServer server;
  std::string error;
  std::vector<fakejellyfin::FixtureFault> faults;
  if (!options.fixture.empty() && !fakejellyfin::LoadFixtureFile(options.fixture, server.State(), error, &faults)) {
    std::fprintf(stderr, "fake-jellyfin: fixture %s: %s\n", options.fixture.c_str(), error.c_str());
    return 1;
  }
  // The command line's faults come after the fixture's, so they win.
  faults.insert(faults.end(), options.faults.begin(), options.faults.end());
  for (const fakejellyfin::FixtureFault& fault : faults) server.SetFault(fault.path, fault.fault);

  if (!options.requestLog.empty() && !requestLog.Open(options.requestLog, error)) {
    std::fprintf(stderr, "fake-jellyfin: %s\n", error.c_str());
    return 1;
  }
  const bool logRequests = !options.requestLog.empty();
  // Set before Start, so the first request is reported too. It runs on httplib's worker threads,
  // possibly several at once; one printf for the whole line keeps lines from mixing, since stdio
  // locks the stream for each call.
  server.SetRequestObserver([&requestLog, logRequests](const fakejellyfin::LoggedRequest& request) {
    std::printf("%s %s -> %d\n", request.method.c_str(), request.path.c_str(), request.status);
    std::fflush(stdout);
    if (logRequests) requestLog.Write(request);
  });

  const sigset_t signals = BlockControlSignals();
  if (!server.Start(options.port)) {
    std::fprintf(stderr, "fake-jellyfin: cannot listen on 127.0.0.1:%d: %s\n", options.port,
                 server.StartError().c_str());
    return 1;
  }
  // BaseUrl holds the port that was really bound, so with port 0 this line tells the caller which
  // one it is.
  Say("fake-jellyfin listening on " + server.BaseUrl());

  // The signals are handled in ordinary thread context, not in a signal handler, so SetDown may
  // lock mutexes and join threads. Equal signals do not queue: two SIGUSR1 sent in quick
  // succession can arrive as one.
  for (;;) {
    int received = 0;
    sigwait(&signals, &received);
    if (received == SIGUSR1) {
      server.SetDown(true);
      Say("fake-jellyfin down");
    } else if (received == SIGUSR2) {
      // A failed restart does not end the program; the loop waits on, and another SIGUSR2 tries
      // again.
      Say(server.SetDown(false) ? "fake-jellyfin up on " + server.BaseUrl()
                                : "fake-jellyfin cannot come back up: " + server.StartError());
    } else {
      break;
    }
  }
  server.Stop();
  return 0;
}
