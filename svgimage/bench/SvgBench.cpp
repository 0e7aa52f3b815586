// svgimage-bench COMMAND [ARGUMENTS...]: runs the command and samples, every
// few milliseconds, the resident memory of its process and of its children
// (the test host and its workers, or rsvg-convert), then prints the most
// each held, in MiB: "PROCESS TREE EXIT" on one line. scripts/bench.d/svg.sh
// sets the test host beside rsvg-convert with it.

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <iostream>

#include "WorkerProcesses.h"

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: svgimage-bench COMMAND [ARGUMENTS...]\n";
    return 2;
  }
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::cerr << "svgimage-bench: cannot run " << argv[1] << "\n";
    return 1;
  }
  svgimage_test::TreeMemoryWatch watch(pid, "VmRSS:");
  int status = 0;
  waitpid(pid, &status, 0);
  constexpr double kMebibyte = 1 << 20;
  std::printf("%.1f %.1f %d\n", watch.RootPeak() / kMebibyte, watch.TreePeak() / kMebibyte,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
