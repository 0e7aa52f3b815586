// blastra-bots-match: plays the seeded matches of the bots benchmark and
// prints, as a table and as JSON, how the computer players did, with the
// time of their step per frame when eight of them play.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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
    "  --quick     fewer arenas and seeds\n"
    "  --one LEVEL BOTS PAD SEED\n"
    "              play only that match (PAD none, idle or random) and print its figures\n";

// When `one` is set, main plays that match alone and ignores the other two options.
struct Options {
  bool quick = false;
  std::string baseline;
  std::optional<MatchSetup> one;
};

// Compares with padKindName, so the words accepted here are the same ones used for naming pads in
// the output.
std::optional<PadKind> padKind(const char* name) {
  for (PadKind kind : {PadKind::none, PadKind::idle, PadKind::random}) {
    if (std::strcmp(name, padKindName(kind)) == 0) return kind;
  }
  return std::nullopt;
}

// Reads four consecutive words: level 0..7, computer players 1..8, pad name, seed. The caller must
// make sure that all four exist.
std::optional<MatchSetup> oneMatch(char** words) {
  MatchSetup setup;
  char* end = nullptr;
  setup.level = static_cast<int>(std::strtol(words[0], &end, 10));
  // `end` must have reached the end of the word, so "3x" is refused instead of being read as 3.
  if (*end != 0 || setup.level < 0 || setup.level > 7) return std::nullopt;
  setup.computerPlayers = static_cast<int>(std::strtol(words[1], &end, 10));
  if (*end != 0 || setup.computerPlayers < 1 || setup.computerPlayers > 8) return std::nullopt;
  const auto pad = padKind(words[2]);
  if (!pad) return std::nullopt;
  setup.pad = *pad;
  setup.seed = static_cast<uint32_t>(std::strtoul(words[3], &end, 10));
  if (*end != 0) return std::nullopt;
  return setup;
}

// An option lacking its values fails the bounds test beside its name and ends in the final branch,
// which refuses it like an unknown word. If an option is repeated, the last one wins.
bool parse(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options->quick = true;
    } else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) {
      options->baseline = argv[++i];
    } else if (std::strcmp(argv[i], "--one") == 0 && i + 4 < argc) {
      options->one = oneMatch(argv + i + 1);
      if (!options->one) return false;
      // Skips the four words just read; the loop's own increment then passes the last. With --one
      // at index 1 the words are 2..5, and parsing resumes at 6.
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Help is recognised only as the first argument and must be tested before parse, which would
  // refuse it.
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!parse(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // A single match prints its table only: no JSON, no baseline comparison, and status 0 however it
  // went.
  if (options.one) {
    Report report;
    report.add(*options.one, playMatch(*options.one));
    report.printTable(stdout);
    return 0;
  }
  // The full run plays 2 pads x 7 player counts x 5 levels x 2 seeds = 140 matches before the
  // timed ones; the quick run plays 2 x 7 x 2 x 1 = 28.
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
      // Progress goes to stderr, which keeps stdout to the table, the JSON and the baseline
      // result.
      std::fprintf(stderr, "bots: %s pad, %d computer players done\n", padKindName(pad), bots);
    }
  }
  std::fprintf(stderr, "bots: eight computer players, their step timed\n");
  // One timed match per level, with the seed left at MatchSetup's default. These join the same
  // report as the matches above.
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
  // Without a baseline the status is 0 whatever the figures say. With one, a failed comparison
  // gives 1, distinct from the 2 returned for bad arguments.
  if (options.baseline.empty()) return 0;
  return report.meetsBaseline(options.baseline, stdout) ? 0 : 1;
}
