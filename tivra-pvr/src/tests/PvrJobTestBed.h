#pragma once

// `mivu-host pvr` with the add-on file against the fake server, run as a
// user runs it: the settings file, the user folder and what it printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::testing {

using jellyfin::testing::JellyfinTestBed;
using jellyfin::testing::kUserName;
using jellyfin::testing::kUserPassword;

struct HostRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

using ::mivu::test_paths::BuildDir;
using ::mivu::test_paths::SourceDir;

class PvrJobTest : public JellyfinTestBed {
 protected:
  PvrJobTest() : m_folder(UserFolder() + "job/") {
    std::filesystem::create_directories(m_folder + "user/");
    const std::time_t now = std::time(nullptr);
    auto& guide = Server().State().Guide();
    m_newsId = guide.AddChannel({"", "Demo News", "1", ""});
    guide.AddChannel({"", "Demo Sports", "2.1", ""});
    guide.AddProgram({"", m_newsId, "Morning News", now - 600, now + 3000, "", "", {}, {}, {}, {}, false, ""});
    guide.AddProgram({"", m_newsId, "Nature Hour", now + 3000, now + 6600, "Rivers", "", {}, {}, 3, 1, false, ""});
    m_lateFilmId =
        guide.AddProgram({"", m_newsId, "Late Film", now + 30 * 3600, now + 32 * 3600, "", "", {}, {}, {}, {}, false, ""});
    fakejellyfin::LiveTvRecording film;
    film.name = "Old Film";
    film.dateCreated = now - 86400;
    film.runTimeTicks = 72000000000;  // two hours
    Server().State().Recordings().AddRecording(film);
    WriteSettings("string jellyfinServerAddress " + Server().BaseUrl() + "\n");
  }

  void WriteSettings(const std::string& text) { WriteFile(m_folder + "pvr.settings", text); }
  std::string Settings() { return ReadFile(m_folder + "pvr.settings"); }

  // mivu-host pvr with a wait for the connection that only a hang reaches.
  HostRun Pvr(const std::vector<std::string>& words, const std::string& input = "") {
    std::vector<std::string> options = {"--timeout", "60"};
    options.insert(options.end(), words.begin(), words.end());
    return Job("pvr", options, input);
  }

  // mivu-host JOB with the settings file, the add-on's folder and user
  // folder, then `words`; `input` on standard input.
  HostRun Job(const std::string& job, const std::vector<std::string>& words, const std::string& input = "") {
    std::vector<std::string> arguments = {BuildDir() + "/bin/mivu-host", job, "--settings", m_folder + "pvr.settings",
                                          "--user-dir", m_folder + "user/", "--addon-dir", SourceDir() + "/tivra-pvr"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    WriteFile(m_folder + "stdin", input);
    HostRun run;
    // Everything the child needs is made before the fork: the fake server's
    // threads may hold the allocator's lock at that moment, and a child that
    // allocated would then wait for it forever.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string stdinPath = m_folder + "stdin";
    const std::string stdoutPath = m_folder + "stdout";
    const std::string stderrPath = m_folder + "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      Redirect(stdinPath.c_str(), STDIN_FILENO, O_RDONLY);
      Redirect(stdoutPath.c_str(), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
      Redirect(stderrPath.c_str(), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(m_folder + "stdout");
    run.err = ReadFile(m_folder + "stderr");
    m_printed += run.out + run.err;
    return run;
  }

  HostRun PvrAddon(std::vector<std::string> words, const std::string& input = "") {
    words.insert(words.begin(), BuildDir() + "/lib/tivra-pvr.so");
    return Pvr(words, input);
  }

  void TearDown() override {
    // Nothing printed may show a credential; the settings file is the
    // host's store of the login and holds the token by design.
    const std::string token = CurrentToken();
    for (const std::string& secret : {std::string(kUserPassword), token}) {
      if (secret.empty()) continue;
      EXPECT_EQ(m_printed.find(secret), std::string::npos) << "a secret was printed";
      for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder + "user/")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos) << entry.path();
      }
    }
    JellyfinTestBed::TearDown();
  }

  std::string CurrentToken() {
    const std::string settings = Settings();
    const std::string key = "string jellyfinAccessToken ";
    const size_t start = settings.find(key);
    if (start == std::string::npos) return {};
    return settings.substr(start + key.size(), settings.find('\n', start) - start - key.size());
  }

  static void WriteFile(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }

  static void Redirect(const char* path, int target, int flags) {
    const int fd = open(path, flags, 0600);
    if (fd < 0 || dup2(fd, target) < 0) _exit(126);
    close(fd);
  }

  std::string m_folder;
  std::string m_newsId;
  std::string m_lateFilmId;
  std::string m_printed;
};

}  // namespace tunora::testing
