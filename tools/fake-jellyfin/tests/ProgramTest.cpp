// The fake-jellyfin program as a user runs it: arguments, fixture files,
// signals and its output.
#include <gtest/gtest.h>
#include <httplib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "TestPaths.h"

namespace {

using namespace std::chrono_literals;

// Runs the program with its standard output and error on pipes.
class Program {
 public:
  // Starts the program at once. If the pipes cannot be made, m_pid stays -1 and the streams stay
  // null, which the reading methods treat as empty output.
  explicit Program(const std::vector<std::string>& arguments) {
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    const std::string program = ::mivu::test_paths::BuildDir() + "/bin/fake-jellyfin";
    // The pointers borrow from program and arguments, which both live until execv. The list is
    // built before fork, so the child has nothing to allocate. execv takes non-const pointers,
    // hence the casts.
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      close(out[0]);
      close(err[0]);
      execv(program.c_str(), argv.data());
      // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
      // from the test process, which would otherwise run or be written twice; 127 is the shell's
      // status for a command that was not found.
      _exit(127);
    }
    // The parent has to close its writing ends: while one is open, reading never meets the end of
    // the output, and ReadAll would wait forever.
    close(out[1]);
    close(err[1]);
    m_output = fdopen(out[0], "r");
    m_errors = fdopen(err[0], "r");
  }

  ~Program() {
    // A test may leave early through an ASSERT, so a program still running is killed, and then
    // waited for so that no zombie is left. The check matters because kill with -1 addresses every
    // process the caller may signal.
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_output != nullptr) fclose(m_output);
    if (m_errors != nullptr) fclose(m_errors);
  }

  // One line of standard output; empty once it is closed.
  std::string ReadLine() {
    // The newline is kept, so expected lines end in "\n". A line longer than 4095 characters would
    // come in pieces.
    char line[4096] = {};
    if (m_output == nullptr || fgets(line, sizeof(line), m_output) == nullptr) return {};
    return line;
  }

  // The port of the "listening on" line.
  int AwaitListening() {
    // Blocks until the program prints its first line, so the server can be reached once this
    // returns. atoi stops at the newline after the port; another banner fails the test and gives
    // 0.
    const std::string banner = ReadLine();
    const std::string prefix = "fake-jellyfin listening on http://127.0.0.1:";
    EXPECT_TRUE(banner.starts_with(prefix)) << banner;
    return banner.starts_with(prefix) ? std::atoi(banner.c_str() + prefix.size()) : 0;
  }

  void Signal(int signal) { kill(m_pid, signal); }

  // Waits up to 60 s (only a hang takes that long) for the end: the exit
  // status, 128 + the signal that ended it, or -1 when it did not end (it
  // is then killed).
  int Wait() {
    int status = 0;
    for (int i = 0; i < 6000; ++i) {
      // WNOHANG returns 0 at once while the program runs, so the loop can give up: 6000 rounds of
      // 10 ms make the 60 s.
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        // The process is reaped and its id may be given to another one, so the destructor must not
        // signal it any more.
        m_pid = -1;
        // For example, a program ended by SIGTERM (15) gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    // m_pid is kept here, which is how the destructor knows that it still has to kill the program.
    return -1;
  }

  // Asks for an orderly end. A server that is already listening is expected to return 0, unlike
  // one stopped while loading.
  int Stop() {
    Signal(SIGTERM);
    return Wait();
  }

  // All of standard output or error, once the program has ended.
  std::string RestOfOutput() { return ReadAll(m_output); }
  std::string Errors() { return ReadAll(m_errors); }

 private:
  // Reads until the writing end is closed, so it would block on a running program. Lines already
  // taken by ReadLine are not returned again.
  static std::string ReadAll(FILE* stream) {
    std::string text;
    char block[4096];
    size_t count = 0;
    while (stream != nullptr && (count = fread(block, 1, sizeof(block), stream)) > 0) text.append(block, count);
    return text;
  }

  pid_t m_pid = -1;
  FILE* m_output = nullptr;
  FILE* m_errors = nullptr;
};

// A folder of its own for the files of one test, removed afterwards.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : m_folder(mivu::test_files::MakeTempFolder("fake-jellyfin")) {}
  // The Program objects are local to the test bodies, so they have ended before the folder is
  // removed.
  ~ProgramTest() override { std::filesystem::remove_all(m_folder); }

  // The temporary stream is closed at the end of its statement, so the file is complete before its
  // path is returned. An existing file of that name is overwritten.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = (m_folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path m_folder;
};

TEST_F(ProgramTest, ServesTheFixtureUntilStopped) {
  // Port 0 lets the system pick a free port, which is then read from the banner.
  Program program({"--port", "0", "--fixture", FAKE_JELLYFIN_DEMO_FIXTURE});
  httplib::Client client("127.0.0.1", program.AwaitListening());
  const auto answer = client.Get("/System/Info/Public");
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("\"ServerName\":\"Demo Jellyfin\""), std::string::npos);
  // The banner has been read already, so the next line is the log of the request above.
  EXPECT_EQ(program.ReadLine(), "GET /System/Info/Public -> 200\n");
  EXPECT_EQ(program.Stop(), 0);
}

TEST_F(ProgramTest, HelpGoesToStandardOutput) {
  Program program({"--help"});
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_TRUE(program.RestOfOutput().starts_with("usage: fake-jellyfin [--port N]"));
  EXPECT_EQ(program.Errors(), "");
}

TEST_F(ProgramTest, BadArgumentsSayWhatIsWrong) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--port"}, "--port needs a value"},
      {{"--port", "99999"}, "--port needs a number from 0 to 65535, not '99999'"},
      {{"--fault", "/System/Ping"}, "--fault needs PATH=FAULT, not '/System/Ping'"},
      {{"--fault", "/System/Ping=status:700"}, "--fault: status needs a status code from 100 to 599"},
  };
  for (const auto& [arguments, message] : cases) {
    Program program(arguments);
    // Bad arguments end with 2, while a refused fixture or a port in use ends with 1, so a script
    // can tell them apart.
    EXPECT_EQ(program.Wait(), 2) << message;
    const std::string errors = program.Errors();
    EXPECT_TRUE(errors.starts_with("fake-jellyfin: " + message)) << errors;
    EXPECT_NE(errors.find("\nusage: fake-jellyfin"), std::string::npos) << errors;
    EXPECT_EQ(program.RestOfOutput(), "");
  }
}

TEST_F(ProgramTest, RefusesABadFixtureSayingWhy) {
  // An empty text stands for a file that does not exist. The 100000 brackets go past the JSON
  // reader's nesting limit, which has to give an error and not a crash. In the third text the
  // column is that of the second "]": the first one, at 27, closes the array despite the comma
  // before it, and at 28 the object's "}" is due.
  const std::pair<std::string, std::string> cases[] = {
      {"", "cannot read " + (m_folder / "none" / "fixture.json").string() + ": No such file or directory"},
      {std::string(100000, '['), "not JSON: nested more deeply than the reader allows"},
      {R"({"Users": [{"Name": "u"}, ]])", "not JSON: Line 1, Column 28: "},
      {R"({"QuickConnect": {"ApproveAfterPolls": 2, "ApproveAs": "zed"}})", R"("ApproveAs" names no user)"},
  };
  for (const auto& [text, reason] : cases) {
    const std::string path =
        text.empty() ? (m_folder / "none" / "fixture.json").string() : WriteFile("fixture.json", text);
    Program program({"--fixture", path});
    EXPECT_EQ(program.Wait(), 1) << reason;
    const std::string errors = program.Errors();
    // Compares the start only, as the JSON reader's own explanation follows the position.
    EXPECT_TRUE(errors.starts_with("fake-jellyfin: fixture " + path + ": " + reason)) << errors;
    EXPECT_EQ(program.RestOfOutput(), "");
  }
}

TEST_F(ProgramTest, RefusesAPortInUse) {
  // Has to keep running until the second program has failed, since it holds the port.
  Program first({});
  const int port = first.AwaitListening();
  Program second({"--port", std::to_string(port)});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_EQ(second.Errors(),
            "fake-jellyfin: cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use\n");
  EXPECT_EQ(first.Stop(), 0);
}

// Opens the pipe's writing end once a reader has opened the other (up to
// 60 s, which only a hang takes); -1 when none did.
int OpenWhenRead(const std::string& fifo) {
  for (int i = 0; i < 6000; ++i) {
    // Opening a pipe for writing with O_NONBLOCK fails while it has no reader, so success means
    // the program has opened its fixture. Without the flag, open would block for as long as no
    // reader came.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) return writer;
    std::this_thread::sleep_for(10ms);
  }
  return -1;
}

TEST_F(ProgramTest, StopsWhileTheFixtureLoads) {
  // The fixture is a pipe that the test opens but never writes to: once the
  // program reads it, the load goes on until the program is stopped.
  const std::string fifo = (m_folder / "fixture.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The pipe is used for both signals: the first program has ended before the second starts, so a
  // reader found in the second round is the new program.
  for (const int signal : {SIGTERM, SIGINT}) {
    Program program({"--fixture", fifo});
    const int writer = OpenWhenRead(fifo);
    ASSERT_GE(writer, 0) << "the program never read its fixture";
    program.Signal(signal);
    // Gives 143 for SIGTERM and 130 for SIGINT, not the 0 of a server stopped after it has
    // started.
    EXPECT_EQ(program.Wait(), 128 + signal);
    // Closed only after the program has ended: closing it earlier would end the fixture file, and
    // the load would finish by itself.
    close(writer);
  }
}

TEST_F(ProgramTest, FaultsComeFromTheFixtureAndTheCommandLine) {
  const std::string fixture = WriteFile("fixture.json", R"({"Faults": {"/System/Info/Public": "status:503",
                                                                       "/System/Ping": "status:502"}})");
  Program program({"--fixture", fixture, "--fault", "/System/Ping=not-json,times=1"});
  httplib::Client client("127.0.0.1", program.AwaitListening());
  EXPECT_EQ(client.Get("/System/Info/Public")->status, 503);
  const auto ping = client.Get("/System/Ping");
  EXPECT_EQ(ping->status, 200) << "the command line's fault of a path replaces the fixture's";
  EXPECT_EQ(ping->body, "<html><body>Bad gateway</body></html>");
  // Once its single use is spent, the normal answer returns, not the fixture's status 502: the
  // replaced fault is gone for good.
  EXPECT_EQ(client.Get("/System/Ping")->body, "\"Jellyfin Server\"") << "worn off after one request";
  EXPECT_EQ(program.Stop(), 0);
}

TEST_F(ProgramTest, RequestLogHasALinePerRequestWithoutCredentials) {
  const std::string log = (m_folder / "requests.jsonl").string();
  Program program({"--fixture", FAKE_JELLYFIN_DEMO_FIXTURE, "--request-log", log});
  httplib::Client client("127.0.0.1", program.AwaitListening());
  // Names the client but carries no token, since the login request is what gets one.
  const httplib::Headers header = {{"Authorization", R"(MediaBrowser Client="t", Device="d", DeviceId="i", Version="1")"}};
  EXPECT_EQ(client.Post("/Users/AuthenticateByName", header, R"({"Username":"demo","Pw":"demo-password"})",
                        "application/json")->status, 200);
  EXPECT_EQ(client.Get("/System/Ping?api_key=abcdef123456")->status, 200);
  // The log is read after the program has ended, so both lines have been written.
  EXPECT_EQ(program.Stop(), 0);

  std::ifstream file(log);
  std::string login;
  std::string ping;
  std::string extra;
  std::getline(file, login);
  std::getline(file, ping);
  // A third line must not exist: two requests give exactly two lines.
  EXPECT_FALSE(std::getline(file, extra)) << extra;
  // The members come in alphabetical order, in the body too, where Pw was sent after Username. The
  // password's value is replaced but its name stays, and the same goes for api_key in the next
  // line.
  EXPECT_EQ(login, R"({"body":{"Pw":"REDACTED","Username":"demo"},"method":"POST",)"
                   R"("path":"/Users/AuthenticateByName","query":"","status":200})");
  EXPECT_EQ(ping, R"({"body":null,"method":"GET","path":"/System/Ping","query":"api_key=REDACTED","status":200})");
}

TEST_F(ProgramTest, SignalsTakeTheServerDownAndBackUp) {
  Program program({});
  const int port = program.AwaitListening();
  httplib::Client client("127.0.0.1", port);
  program.Signal(SIGUSR1);
  // A signal is handled at some later moment, so the test waits for this line before it expects
  // requests to fail; the same holds for the "up" line.
  EXPECT_EQ(program.ReadLine(), "fake-jellyfin down\n");
  EXPECT_FALSE(client.Get("/System/Ping"));
  program.Signal(SIGUSR2);
  // The port has to be the same as before, so the client made at the start can reach the server
  // again.
  EXPECT_EQ(program.ReadLine(), "fake-jellyfin up on http://127.0.0.1:" + std::to_string(port) + "\n");
  EXPECT_EQ(client.Get("/System/Ping")->status, 200);
  EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
