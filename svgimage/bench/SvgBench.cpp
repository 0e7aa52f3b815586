// svgimage-bench ROUNDS OUTDIR FILE WxH [FILE WxH ...]: runs the test host's
// svg job (add-on load, file test, load, decode, PNG) in this one process
// for every file at the given size, ROUNDS times, and prints the seconds it
// took. scripts/bench.d/svg.sh sets it beside rsvg-convert.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mivuhost/Job.h"

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 3) % 2 != 0) {
    std::cerr << "usage: svgimage-bench ROUNDS OUTDIR FILE WxH [FILE WxH ...]\n";
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  const std::string png = std::string(argv[2]) + "/bench.png";
  const mivu::host::Job* job = mivu::host::FindJob("svg");
  if (job == nullptr) {
    std::cerr << "svgimage-bench: the test host has no svg job\n";
    return 1;
  }
  std::ostringstream sink;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) {
    for (int i = 3; i + 1 < argc; i += 2) {
      const std::vector<std::string> words = {"--quiet", argv[i], png, "--size", argv[i + 1]};
      sink.str("");
      if (job->run({words, sink, sink}) != 0) {
        std::cerr << "svgimage-bench: " << argv[i] << " failed: " << sink.str();
        return 1;
      }
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", elapsed.count());
  return 0;
}
