/*
 * Turns the outcome of a failed worker request into one line of log text. The outcome's kind picks
 * the sentence, the activity word goes at its start or after "while", and the limits quoted come
 * from the settings. For a worker that stopped, WorkerEndText words the signal or exit status.
 */
#include "WorkerFailureText.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace svgimage {

namespace {

std::string Capitalised(const char* word) {
  std::string text = word;
  if (!text.empty()) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return text;
}

// "1 GiB", "768 MiB", else bytes.
std::string Amount(uint64_t bytes) {
  constexpr uint64_t kMebibyte = uint64_t{1} << 20;
  constexpr uint64_t kGibibyte = uint64_t{1} << 30;
  // Only exact multiples take a larger unit: 1.5 GiB gives "1536 MiB", and one byte more gives
  // plain bytes.
  if (bytes % kGibibyte == 0) {
    return std::to_string(bytes / kGibibyte) + " GiB";
  }
  if (bytes % kMebibyte == 0) {
    return std::to_string(bytes / kMebibyte) + " MiB";
  }
  return std::to_string(bytes) + " bytes";
}

std::string Seconds(std::chrono::milliseconds duration) {
  char text[32];
  // %g drops trailing zeros: 10000 ms gives "10 s", 1500 ms "1.5 s".
  std::snprintf(text, sizeof(text), "%g s", std::chrono::duration<double>(duration).count());
  return text;
}

// "6 (SIGABRT)".
std::string Signal(int signal) {
  // Null for a number without a known name; the number then stands alone.
  const char* name = sigabbrev_np(signal);
  return std::to_string(signal) + (name != nullptr ? std::string(" (SIG") + name + ")" : "");
}

}  // namespace

std::string WorkerFailureText(const WorkerProcess::Outcome& outcome, const char* activity,
                              const WorkerSettings& settings) {
  using Kind = WorkerProcess::Outcome::Kind;
  const std::string while_ = std::string(" while ") + activity + " the SVG";
  switch (outcome.kind) {
    case Kind::kPastTimeLimit:
      return Capitalised(activity) + " the SVG took longer than " + Seconds(settings.timeLimit) + "; giving up";
    case Kind::kOutOfMemory:
      // A memoryLimit of 0 means that none was set, so there is no amount to quote.
      return Capitalised(activity) + " the SVG needed more memory than " +
             (settings.memoryLimit != 0 ? "the limit of " + Amount(settings.memoryLimit) : "there was") +
             "; giving up";
    case Kind::kStopped:
      return (outcome.signal != 0 ? "librsvg " : "librsvg's worker ") + WorkerEndText(outcome) + while_;
    case Kind::kOutOfTurn:
      return "librsvg's worker answered out of turn" + while_ + "; ended it";
    default:
      return "librsvg failed" + while_;
  }
}

std::string WorkerEndText(const WorkerProcess::Outcome& outcome) {
  if (outcome.signal != 0) {
    return "stopped with signal " + Signal(outcome.signal);
  }
  // exitStatus is -1 when unknown, so an exit with status 0 is still reported as one.
  if (outcome.exitStatus >= 0) {
    return "exited with status " + std::to_string(outcome.exitStatus);
  }
  return "ended";
}

}  // namespace svgimage
