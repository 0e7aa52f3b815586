/*
 * Forks a child that runs the fake server and talks to it over two pipes, one for commands and one
 * for replies. The constructor waits for three lines (base URL, user id, token), and LastRequests
 * then sends a command and reads line pairs up to "end". Closing the command pipe is what tells
 * the child to finish.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tunora::bench {

namespace {

// One line without its end; false at the end of the stream.
bool ReadLine(FILE* stream, std::string& line) {
  line.clear();
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
    if (c == '\n') return true;
    line += static_cast<char>(c);
  }
  // Characters before a missing last newline stay in line, but the result is still false.
  return false;
}

// The child's side: fills and starts the server, says where it listens,
// then answers "requests N" commands until the parent closes the pipe.
[[noreturn]] void Serve(const ServerProcess::Fill& fill, FILE* commands, FILE* replies) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  fakejellyfin::FakeJellyfinServer server;
  const ServedAccount account = fill(server);
  if (!server.Start()) {
    std::fprintf(stderr, "pvr-load-bench: the fake server did not start: %s\n", server.StartError().c_str());
    // Exiting closes the reply pipe, so the parent's first ReadLine fails and Started() stays
    // false.
    std::_Exit(1);
  }
  std::fprintf(replies, "%s\n%s\n%s\n", server.BaseUrl().c_str(), account.userId.c_str(), account.token.c_str());
  // A stream on a pipe is buffered in full; without the flush the parent would wait for lines
  // still held here.
  std::fflush(replies);
  std::string command;
  while (ReadLine(commands, command)) {
    const size_t count = std::strtoul(command.c_str() + command.find(' ') + 1, nullptr, 10);
    const auto requests = server.Requests().All();
    // The min keeps the unsigned subtraction from wrapping: of 5 requests, a count of 3 starts at
    // index 2 and a count of 9 at 0.
    for (size_t i = requests.size() - std::min(count, requests.size()); i < requests.size(); ++i)
      std::fprintf(replies, "%s%s?%s\n%s\n", server.BaseUrl().c_str(), requests[i].path.c_str(),
                   requests[i].rawQuery.c_str(), requests[i].Header("Authorization").c_str());
    // A request's first line contains a '?', so it cannot be mistaken for this one.
    std::fprintf(replies, "end\n");
    std::fflush(replies);
  }
  server.Stop();
  std::_Exit(0);
}

}  // namespace

ServerProcess::ServerProcess(const Fill& fill) {
  int toChild[2];
  int toParent[2];
  // Close-on-exec keeps programs started later from inheriting a pipe end, which would hold back
  // the end of file.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(toParent, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  // Otherwise the child would inherit unwritten output and could write it a second time.
  std::fflush(nullptr);
  m_child = fork();
  if (m_child == 0) {
    // If the child kept this write end, its own read would never see the end of the commands.
    close(toChild[1]);
    close(toParent[0]);
    Serve(fill, fdopen(toChild[0], "r"), fdopen(toParent[1], "w"));
  }
  close(toChild[0]);
  close(toParent[1]);
  if (m_child < 0) {
    close(toChild[1]);
    close(toParent[0]);
    return;
  }
  m_commands = fdopen(toChild[1], "w");
  m_replies = fdopen(toParent[0], "r");
  m_started = ReadLine(m_replies, m_baseUrl) && ReadLine(m_replies, m_account.userId) &&
              ReadLine(m_replies, m_account.token);
}

ServerProcess::~ServerProcess() {
  // This must come before waitpid: the child leaves its loop only when the command pipe ends.
  if (m_commands != nullptr) std::fclose(m_commands);
  if (m_replies != nullptr) std::fclose(m_replies);
  if (m_child > 0) waitpid(m_child, nullptr, 0);
}

double ServerProcess::ProcessorSeconds() const {
  std::ifstream file("/proc/" + std::to_string(m_child) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The process name may itself contain spaces or ')', so the fields are counted from the last
  // one.
  const size_t nameEnd = stat.rfind(')');
  if (m_child <= 0 || nameEnd == std::string::npos) return -1;
  // After the name: state, then ten numbers, then user and system ticks.
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  for (int i = 0; i < 11; ++i) fields >> field;
  long userTicks = 0;
  long systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return -1;
  // At 100 ticks a second, 120 user and 30 system ticks give 1.5 seconds.
  return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<ReceivedRequest> ServerProcess::LastRequests(size_t count) {
  std::vector<ReceivedRequest> requests;
  if (!m_started) return requests;
  std::fprintf(m_commands, "requests %zu\n", count);
  std::fflush(m_commands);
  ReceivedRequest request;
  for (;;) {
    // A reply cut short yields nothing, not the part already read.
    if (!ReadLine(m_replies, request.url)) return {};
    if (request.url == "end") return requests;
    if (!ReadLine(m_replies, request.authorization)) return {};
    requests.push_back(request);
  }
}

}  // namespace tunora::bench
