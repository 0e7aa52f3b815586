/*
 * Answers questions about processes from Linux's /proc, so it works on a process without its
 * cooperation. Programs are matched by the file behind the exe link, and the two listing functions
 * differ only in where they take their candidates from. One that ends between being listed and
 * being read yields an empty string or zero. The memory watch repeats the same reads on a thread
 * of its own and shares its peaks through atomics.
 */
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

// The kernel's link names the resolved file, so the given path is resolved as well before the two
// are compared.
bool Runs(pid_t pid, const std::string& program) {
  std::error_code error;
  return Link("/proc/" + std::to_string(pid) + "/exe") == fs::weakly_canonical(program, error).string();
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code error;
  // The kernel lists children under the thread that started them, so one thread's list could miss
  // some.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task", error)) {
    std::ifstream list(task.path() / "children");
    for (pid_t pid; list >> pid;) {
      children.push_back(pid);
    }
  }
  return children;
}

std::vector<pid_t> ChildrenRunning(const std::string& program) {
  std::vector<pid_t> running;
  for (const pid_t pid : ChildrenOf(getpid())) {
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
    // Names such as "self" are passed over here, since stoi would throw on them.
    if (!name.empty() && std::all_of(name.begin(), name.end(), ::isdigit) && Runs(std::stoi(name), program)) {
      running.push_back(std::stoi(name));
    }
  }
  return running;
}

bool WaitUntilNoneRuns(const std::string& program, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ProcessesRunning(program).empty()) {
    // Checked after a look at the processes, so even a limit of zero gets one look.
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::chrono::milliseconds ProcessorTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  // For a process that has gone the line stays empty: rfind gives npos, adding 1 wraps to 0, and
  // no field is read.
  std::getline(stat, line);
  // The fields after the command's name in parentheses: state is the
  // first, user and system time in clock ticks the 12th and 13th.
  std::istringstream fields(line.substr(std::min(line.size(), line.rfind(')') + 1)));
  std::string field;
  uint64_t user = 0, system = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i == 12) {
      user = std::stoull(field);
    } else if (i == 13) {
      system = std::stoull(field);
    }
  }
  // Multiplied before dividing to keep fractions of a second: 50 ticks at 100 a second give 500
  // ms.
  return std::chrono::milliseconds((user + system) * 1000 / static_cast<uint64_t>(sysconf(_SC_CLK_TCK)));
}

std::map<int, std::string> OpenDescriptors(pid_t pid) {
  std::map<int, std::string> open;
  std::error_code error;
  const fs::path folder = "/proc/" + std::to_string(pid) + "/fd";
  // For the calling process this also lists the descriptor the iteration itself holds open.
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

uint64_t StatusBytes(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string name = field;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name, 0) == 0) {
      std::istringstream fields(line.substr(name.size()));
      uint64_t kilobytes = 0;
      fields >> kilobytes;
      // The kernel writes kB: "VmRSS: 2048 kB" gives 2097152.
      return kilobytes * 1024;
    }
  }
  return 0;
}

// The field's text is not copied, so it must outlive the watch.
TreeMemoryWatch::TreeMemoryWatch(pid_t root, const char* field)
    : m_root(root), m_field(field), m_rootAtStart(StatusBytes(root, field)) {
  m_thread = std::thread([this] {
    while (!m_stop.load()) {
      const uint64_t root = StatusBytes(m_root, m_field);
      uint64_t tree = root;
      // Direct children only; their own children are not counted.
      for (const pid_t child : ChildrenOf(m_root)) {
        tree += StatusBytes(child, m_field);
      }
      // Only this thread writes the peaks, so a separate load and store lose nothing.
      m_rootPeak.store(std::max(m_rootPeak.load(), root));
      m_treePeak.store(std::max(m_treePeak.load(), tree));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
}

TreeMemoryWatch::~TreeMemoryWatch() { Stop(); }

void TreeMemoryWatch::Stop() {
  m_stop.store(true);
  // False after the first join, so both peaks can be asked for and the destructor can still
  // follow.
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

uint64_t TreeMemoryWatch::RootPeak() {
  Stop();
  return m_rootPeak.load();
}

uint64_t TreeMemoryWatch::TreePeak() {
  Stop();
  return m_treePeak.load();
}

}  // namespace svgimage_test
