/*
 * Sums match results twice, per pad kind with its number of computer players and per pad kind
 * alone, and writes both sums as a table or as JSON. Results go in through Report::add first; the
 * printing and checking methods only read. The baseline check uses the per-pad totals, so its win
 * rates weigh each round equally, whatever the number of bots.
 */
#include "match_report.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace blastra::bots {
namespace {

// The value below which `share` of the sorted values lie.
double percentile(std::vector<double> values, double share) {
  // Without this, size() - 1 would wrap around for an empty vector.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Picks the nearest rank and never averages: of 4 values the median is index 0.5 * 3 + 0.5 = 2,
  // the third; of 100 values the 99th percentile is index 98.
  const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// The column widths have to match those of the heading in printTable.
void printRow(std::FILE* out, const char* pad, const std::string& bots, const MatchResult& r) {
  std::fprintf(out, "%-7s %5s %7d %9.2f %7d %10d %12d %12d %6d %11d %6d\n", pad, bots.c_str(), r.rounds,
               winRate(r), r.computerDeaths, r.selfInflictedDeaths, r.flameWalks, r.flameJumps, r.stuckPlayers,
               r.sharedCellPairs, r.clockRounds);
}

// Writes the members without braces, so that the caller can put its own keys into the same object.
void printFigures(std::FILE* out, const MatchResult& r) {
  std::fprintf(out,
               "\"rounds\":%d,\"win_rate\":%.3f,\"computer_wins\":%d,\"human_wins\":%d,\"draws\":%d,"
               "\"computer_deaths\":%d,\"self_inflicted_deaths\":%d,\"flame_walks\":%d,\"flame_jumps\":%d,"
               "\"stuck_players\":%d,\"shared_cell_pairs\":%d,"
               "\"clock_rounds\":%d,\"frames\":%llu",
               r.rounds, winRate(r), r.computerWins, r.humanWins, r.draws, r.computerDeaths, r.selfInflictedDeaths,
               r.flameWalks, r.flameJumps, r.stuckPlayers, r.sharedCellPairs, r.clockRounds,
               static_cast<unsigned long long>(r.frames));
}

}  // namespace

std::optional<std::map<std::string, double>> readBaseline(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::map<std::string, double> values;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string key;
    double value = 0;
    std::string rest;
    // Reading a third word must fail: "idle-win-rate 0.5" passes, while a missing number or
    // trailing text rejects the whole file. A key given twice keeps its last value.
    if (!(fields >> key >> value) || (fields >> rest)) return std::nullopt;
    values[key] = value;
  }
  return values;
}

// Draws and human wins stay in the divisor: 3 computer wins in 4 rounds give 0.75.
double winRate(const MatchResult& result) {
  return result.rounds == 0 ? 0 : static_cast<double>(result.computerWins) / result.rounds;
}

void Report::add(const MatchSetup& setup, const MatchResult& result) {
  rows_[{setup.pad, setup.computerPlayers}].add(result);
  totals_[setup.pad].add(result);
}

void Report::printTable(std::FILE* out) const {
  std::fprintf(out, "%-7s %5s %7s %9s %7s %10s %12s %12s %6s %11s %6s\n", "pad", "bots", "rounds", "win rate",
               "deaths", "own bombs", "flame walks", "flame jumps", "stuck", "shared cell", "clock");
  for (const auto& [key, result] : rows_) printRow(out, padKindName(key.first), std::to_string(key.second), result);
  for (const auto& [pad, result] : totals_) printRow(out, padKindName(pad), "all", result);
  // These samples come from every timed match without a pad, whatever its computerPlayers, so the
  // label below holds only if the caller times 8-player matches alone.
  const auto timed = totals_.find(PadKind::none);
  if (timed == totals_.end()) return;
  const std::vector<double>& times = timed->second.computerStepMicroseconds;
  std::fprintf(out, "computer players' step with 8 players: median %.1f us, 99th percentile %.1f us (%zu frames)\n",
               percentile(times, 0.5), percentile(times, 0.99), times.size());
}

void Report::printJson(std::FILE* out) const {
  std::fprintf(out, "{\"rows\":[");
  bool first = true;
  for (const auto& [key, result] : rows_) {
    std::fprintf(out, "%s{\"pad\":\"%s\",\"bots\":%d,", first ? "" : ",", padKindName(key.first), key.second);
    printFigures(out, result);
    std::fprintf(out, "}");
    first = false;
  }
  std::fprintf(out, "],\"totals\":{");
  first = true;
  for (const auto& [pad, result] : totals_) {
    std::fprintf(out, "%s\"%s\":{", first ? "" : ",", padKindName(pad));
    printFigures(out, result);
    std::fprintf(out, "}");
    first = false;
  }
  // Stays empty when no match ran without a pad; percentile then gives 0 and the JSON keeps its
  // keys.
  std::vector<double> times;
  if (const auto timed = totals_.find(PadKind::none); timed != totals_.end())
    times = timed->second.computerStepMicroseconds;
  std::fprintf(out, "},\"step_us_8_players\":{\"median\":%.2f,\"p99\":%.2f,\"frames\":%zu}}\n", percentile(times, 0.5),
               percentile(times, 0.99), times.size());
}

// An unreadable baseline fails the check. A pad without an entry skips only the win-rate
// comparison, and entries for pads that did not play are ignored. Failures do not end the loop, so
// every pad gets its lines.
bool Report::meetsBaseline(const std::string& path, std::FILE* out) const {
  const auto baseline = readBaseline(path);
  if (!baseline) {
    std::fprintf(out, "baseline: cannot read %s\n", path.c_str());
    return false;
  }
  bool met = true;
  for (const auto& [pad, result] : totals_) {
    const auto wanted = baseline->find(std::string(padKindName(pad)) + "-win-rate");
    if (wanted != baseline->end()) {
      // Compares unrounded values: 1 win in 3 against 0.3334 prints 0.333 twice and is still
      // BELOW.
      const bool ok = winRate(result) >= wanted->second;
      std::fprintf(out, "baseline: %s pad win rate %.3f, baseline %.3f: %s\n", padKindName(pad), winRate(result),
                   wanted->second, ok ? "ok" : "BELOW");
      met &= ok;
    }
    if (result.flameWalks != 0) {
      std::fprintf(out, "baseline: %s pad: %d walks into flame\n", padKindName(pad), result.flameWalks);
      met = false;
    }
  }
  return met;
}

}  // namespace blastra::bots
