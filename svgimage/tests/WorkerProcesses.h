#pragma once

// What the system shows of the add-on's worker processes: which run, what
// they hold open, their limits and their memory.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace svgimage_test {

// Children of this process that run `program` (a zombie runs nothing).
std::vector<pid_t> ChildrenRunning(const std::string& program);
// Processes of the machine that run `program`.
std::vector<pid_t> ProcessesRunning(const std::string& program);
// Waits until no process runs `program`, at most `limit`; whether none does.
bool WaitUntilNoneRuns(const std::string& program, std::chrono::seconds limit);

// The descriptors `pid` holds, each with what it leads to ("/dev/null",
// "socket:[123]").
std::map<int, std::string> OpenDescriptors(pid_t pid);

// The line of /proc/PID/limits that starts with `name` ("Max data size").
std::string LimitLine(pid_t pid, const std::string& name);

// A process's anonymous resident memory in bytes (what a data-segment limit
// bounds, besides the little that is not resident); 0 once it has gone.
uint64_t AnonymousMemory(pid_t pid);

// While it lives, a thread samples every few milliseconds the anonymous
// memory of this process and of its children together, and keeps the most.
class TreeMemoryWatch {
 public:
  TreeMemoryWatch();
  ~TreeMemoryWatch();
  TreeMemoryWatch(const TreeMemoryWatch&) = delete;
  TreeMemoryWatch& operator=(const TreeMemoryWatch&) = delete;

  // This process's memory when the watch started.
  uint64_t HostAtStart() const { return m_hostAtStart; }
  // Stops the watch: the most the tree held at once.
  uint64_t StopAndGetPeak();

 private:
  uint64_t m_hostAtStart;
  std::atomic<bool> m_stop{false};
  std::atomic<uint64_t> m_peak{0};
  std::thread m_thread;
};

}  // namespace svgimage_test
