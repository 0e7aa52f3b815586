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

// The processor time `pid` has used (user and system); 0 once it has gone.
std::chrono::milliseconds ProcessorTime(pid_t pid);

// The descriptors `pid` holds, each with what it leads to ("/dev/null",
// "socket:[123]").
std::map<int, std::string> OpenDescriptors(pid_t pid);

// The line of /proc/PID/limits that starts with `name` ("Max data size").
std::string LimitLine(pid_t pid, const std::string& name);

// The children of `parent`, of all its threads.
std::vector<pid_t> ChildrenOf(pid_t parent);

// A line of /proc/PID/status in bytes: "VmRSS:" (resident memory) or
// "RssAnon:" (anonymous resident memory, what a data-segment limit bounds
// besides the little that is not resident); 0 once the process has gone.
uint64_t StatusBytes(pid_t pid, const char* field);

// While it lives, a thread samples every few milliseconds the memory
// (`field`) of a process and of its children together, and keeps the most
// of each.
class TreeMemoryWatch {
 public:
  explicit TreeMemoryWatch(pid_t root, const char* field = "RssAnon:");
  ~TreeMemoryWatch();
  TreeMemoryWatch(const TreeMemoryWatch&) = delete;
  TreeMemoryWatch& operator=(const TreeMemoryWatch&) = delete;

  // The process's own memory when the watch started.
  uint64_t RootAtStart() const { return m_rootAtStart; }
  // Stops the watch (if it runs); the most the process held alone, and the
  // most it and its children held at once.
  uint64_t RootPeak();
  uint64_t TreePeak();

 private:
  void Stop();

  const pid_t m_root;
  const char* const m_field;
  uint64_t m_rootAtStart;
  std::atomic<bool> m_stop{false};
  std::atomic<uint64_t> m_rootPeak{0};
  std::atomic<uint64_t> m_treePeak{0};
  std::thread m_thread;
};

}  // namespace svgimage_test
