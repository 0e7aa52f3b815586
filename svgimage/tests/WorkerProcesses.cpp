#include "WorkerProcesses.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace svgimage_test {

namespace {

namespace fs = std::filesystem;

std::string Link(const fs::path& link) {
  std::error_code error;
  const fs::path target = fs::read_symlink(link, error);
  return error ? "" : target.string();
}

bool Runs(pid_t pid, const std::string& program) {
  std::error_code error;
  return Link("/proc/" + std::to_string(pid) + "/exe") == fs::weakly_canonical(program, error).string();
}

// The children of this process, of all its threads.
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
    std::ifstream list(task.path() / "children");
    for (pid_t pid; list >> pid;) {
      children.push_back(pid);
    }
  }
  return children;
}

}  // namespace

std::vector<pid_t> ChildrenRunning(const std::string& program) {
  std::vector<pid_t> running;
  for (const pid_t pid : Children()) {
    if (Runs(pid, program)) {
      running.push_back(pid);
    }
  }
  return running;
}

std::vector<pid_t> ProcessesRunning(const std::string& program) {
  std::vector<pid_t> running;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit) && Runs(std::stoi(name), program)) {
      running.push_back(std::stoi(name));
    }
  }
  return running;
}

bool WaitUntilNoneRuns(const std::string& program, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ProcessesRunning(program).empty()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::map<int, std::string> OpenDescriptors(pid_t pid) {
  std::map<int, std::string> open;
  std::error_code error;
  const fs::path folder = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    open[std::stoi(entry.path().filename().string())] = Link(entry.path());
  }
  return open;
}

std::string LimitLine(pid_t pid, const std::string& name) {
  std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (line.rfind(name, 0) == 0) {
      return line;
    }
  }
  return "";
}

uint64_t AnonymousMemory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) {
      std::istringstream fields(line.substr(8));
      uint64_t kilobytes = 0;
      fields >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

TreeMemoryWatch::TreeMemoryWatch() : m_hostAtStart(AnonymousMemory(getpid())) {
  m_thread = std::thread([this] {
    while (!m_stop.load()) {
      uint64_t tree = AnonymousMemory(getpid());
      for (const pid_t child : Children()) {
        tree += AnonymousMemory(child);
      }
      m_peak.store(std::max(m_peak.load(), tree));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
}

TreeMemoryWatch::~TreeMemoryWatch() { StopAndGetPeak(); }

uint64_t TreeMemoryWatch::StopAndGetPeak() {
  m_stop.store(true);
  if (m_thread.joinable()) {
    m_thread.join();
  }
  return m_peak.load();
}

}  // namespace svgimage_test
