// blastra-bots-match: plays the seeded matches of the bots benchmark and
// prints, as a table and as JSON, how the computer players did, with the
// time of their step per frame when eight of them play.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "match_report.h"
#include "match_runner.h"

namespace {

using namespace blastra::bots;

constexpr const char* kUsage =
    "Usage: blastra-bots-match [--quick] [--baseline FILE]\n"
    "Plays seeded one-round matches of the bomber core: 1..7 computer players\n"
    "against an idle pad and against a pad pressing random buttons, on several\n"
    "arenas, then rounds of eight computer players with their step timed.\n"
    "Prints a table, then the figures as JSON on one line. With --baseline the\n"
    "win rates are compared with the file's (lines \"KEY VALUE\") and the exit\n"
    "status is 1 when one falls below it or a computer player walked into flame.\n"
    "  --quick     fewer arenas and seeds\n";

struct Options {
  bool quick = false;
  std::string baseline;
};

bool parse(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options->quick = true;
    } else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) {
      options->baseline = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!parse(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::vector<int> levels = options.quick ? std::vector<int>{0, 3} : std::vector<int>{0, 2, 3, 5, 7};
  const std::vector<uint32_t> seeds = options.quick ? std::vector<uint32_t>{1} : std::vector<uint32_t>{1, 2};
  Report report;
  for (PadKind pad : {PadKind::idle, PadKind::random}) {
    for (int bots = 1; bots <= 7; ++bots) {
      for (int level : levels) {
        for (uint32_t seed : seeds) {
          MatchSetup setup;
          setup.level = level;
          setup.computerPlayers = bots;
          setup.pad = pad;
          setup.seed = seed;
          report.add(setup, playMatch(setup));
        }
      }
      std::fprintf(stderr, "bots: %s pad, %d computer players done\n", padKindName(pad), bots);
    }
  }
  for (int level : levels) {
    MatchSetup setup;
    setup.level = level;
    setup.computerPlayers = 8;
    setup.pad = PadKind::none;
    setup.timeComputerStep = true;
    report.add(setup, playMatch(setup));
  }
  report.printTable(stdout);
  report.printJson(stdout);
  if (options.baseline.empty()) return 0;
  return report.meetsBaseline(options.baseline, stdout) ? 0 : 1;
}
