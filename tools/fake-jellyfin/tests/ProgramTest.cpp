#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Runs the program with its output on a pipe; stops it with SIGTERM.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& fixture) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    const char* buildDir = std::getenv("MIVU_BUILD_DIR");
    const std::string program = std::string(buildDir != nullptr ? buildDir : ".") + "/bin/fake-jellyfin";
    m_pid = fork();
    if (m_pid == 0) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      execl(program.c_str(), program.c_str(), "--port", "0", "--fixture", fixture.c_str(), nullptr);
      _exit(127);
    }
    close(pipeEnds[1]);
    m_output = fdopen(pipeEnds[0], "r");
  }

  ~RunningProgram() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_output != nullptr) fclose(m_output);
  }

  std::string ReadLine() {
    char line[512] = {};
    if (m_output == nullptr || fgets(line, sizeof(line), m_output) == nullptr) return {};
    return line;
  }

  // Exit status after SIGTERM; -1 when it did not end normally.
  int Stop() {
    int status = 0;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid = -1;
  FILE* m_output = nullptr;
};

TEST(ProgramTest, ServesTheFixtureUntilStopped) {
  RunningProgram program(FAKE_JELLYFIN_DEMO_FIXTURE);
  const std::string banner = program.ReadLine();
  const std::string prefix = "fake-jellyfin listening on http://127.0.0.1:";
  ASSERT_TRUE(banner.starts_with(prefix)) << banner;
  const int port = std::atoi(banner.c_str() + prefix.size());

  httplib::Client client("127.0.0.1", port);
  const auto answer = client.Get("/System/Info/Public");
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("\"ServerName\":\"Demo Jellyfin\""), std::string::npos);
  EXPECT_EQ(program.ReadLine(), "GET /System/Info/Public -> 200\n");
  EXPECT_EQ(program.Stop(), 0);
}

TEST(ProgramTest, RefusesABadFixture) {
  RunningProgram program("/nonexistent/fixture.json");
  EXPECT_EQ(program.ReadLine(), "");
  EXPECT_EQ(program.Stop(), 1);
}

}  // namespace
