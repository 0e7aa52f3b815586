// fake-jellyfin --port N --fixture FILE
// Serves a fake Jellyfin server on 127.0.0.1 until interrupted, printing
// one line per request (method, path, status; never headers or bodies).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "fakejellyfin/Fixture.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: fake-jellyfin [--port N] [--fixture FILE]\n");
  return 2;
}

bool ParsePort(const std::string& text, int& port) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string fixture;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--port" && i + 1 < argc) {
      if (!ParsePort(argv[++i], port)) return Usage();
    } else if (argument == "--fixture" && i + 1 < argc) {
      fixture = argv[++i];
    } else {
      return Usage();
    }
  }

  // Blocked before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  fakejellyfin::FakeJellyfinServer server;
  std::string error;
  if (!fixture.empty() && !fakejellyfin::LoadFixtureFile(fixture, server.State(), error)) {
    std::fprintf(stderr, "fake-jellyfin: %s\n", error.c_str());
    return 1;
  }
  server.SetRequestObserver([](const fakejellyfin::LoggedRequest& request) {
    std::printf("%s %s -> %d\n", request.method.c_str(), request.path.c_str(), request.status);
    std::fflush(stdout);
  });
  if (!server.Start(port)) {
    std::fprintf(stderr, "fake-jellyfin: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("fake-jellyfin listening on %s\n", server.BaseUrl().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
