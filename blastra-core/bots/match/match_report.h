// The figures of the bots benchmark: results summed by pad kind and number
// of computer players, printed as a table and as JSON, and compared with the
// baseline file kept in the repository.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "match_observer.h"
#include "match_setup.h"

namespace blastra::bots {

// "KEY VALUE" lines, "#" comments; nullopt when the file cannot be read or a
// line is not of that form.
std::optional<std::map<std::string, double>> readBaseline(const std::string& path);

// Computer-player wins per round ended (0 when none ended).
double winRate(const MatchResult& result);

class Report {
 public:
  void add(const MatchSetup& setup, const MatchResult& result);

  void printTable(std::FILE* out) const;
  // One line of JSON.
  void printJson(std::FILE* out) const;

  // Compares each "<pad>-win-rate" of the baseline with that pad's total
  // and fails on any walk into flame; prints a line per check.
  bool meetsBaseline(const std::string& path, std::FILE* out) const;

 private:
  // Per pad kind and number of computer players.
  std::map<std::pair<PadKind, int>, MatchResult> rows_;
  std::map<PadKind, MatchResult> totals_;
};

}  // namespace blastra::bots
