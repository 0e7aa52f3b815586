/*
 * Reads the short text form of a fault, such as "slow:2000,times=3", into a Fault. ParseFaultSpec
 * cuts off the count and splits the rest at its first colon; ParseKind then finds the kind, checks
 * its number against a table and makes the fault. A failure returns false with a message and
 * leaves the caller's fault as it was.
 */
#include "fakejellyfin/FaultSpec.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace fakejellyfin {

namespace {

constexpr int64_t kMaxDelayMs = 600000;
constexpr int64_t kMaxOversizedBytes = int64_t{1} << 30;
constexpr int64_t kMaxTimes = 1000000000;

// Both bounds are included, and the whole text must be the number. from_chars skips no blanks and
// takes no plus sign, so " 5", "+5" and "5s" are refused, and an overflow shows in ec.
std::optional<int64_t> WholeNumber(const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The kinds that take a number, its bounds and how it reads.
struct ValuedKind {
  const char* name;
  int64_t low;
  int64_t high;
  const char* needs;  // for the message: "needs <this>"
  Fault (*make)(int64_t value);
};

// The messages repeat the bounds as text, so the two must change together.
constexpr ValuedKind kValuedKinds[] = {
    {"status", 100, 599, "a status code from 100 to 599, as in status:503",
     [](int64_t code) { return Fault::Status(static_cast<int>(code), true); }},
    {"slow", 0, kMaxDelayMs, "a delay of 0 to 600000 milliseconds, as in slow:2000",
     [](int64_t delay) { return Fault::Slow(std::chrono::milliseconds(delay)); }},
    {"oversized", 1, kMaxOversizedBytes, "a size of 1 to 1073741824 bytes, as in oversized:33554433",
     [](int64_t size) { return Fault::Oversized(static_cast<size_t>(size)); }},
};

bool ParseKind(const std::string& kind, const std::string& value, bool hasValue, Fault& fault, std::string& error) {
  if (kind == "not-json" || kind == "wrong-types") {
    if (hasValue) {
      error = kind + " takes no value";
      return false;
    }
    fault = kind == "not-json" ? Fault::NotJson() : Fault::WrongTypes();
    return true;
  }
  // A missing number arrives as an empty text, which WholeNumber refuses, so "slow" and "slow:"
  // get the same message.
  for (const ValuedKind& valued : kValuedKinds) {
    if (kind != valued.name) continue;
    const auto number = WholeNumber(value, valued.low, valued.high);
    if (!number) {
      error = kind + " needs " + valued.needs;
      return false;
    }
    fault = valued.make(*number);
    return true;
  }
  error = "unknown fault '" + kind + "' (status, slow, not-json, wrong-types or oversized)";
  return false;
}

}  // namespace

bool ParseFaultSpec(const std::string& spec, Fault& fault, std::string& error) {
  std::string head = spec;
  std::optional<int64_t> times;
  if (const size_t comma = spec.find(','); comma != std::string::npos) {
    head = spec.substr(0, comma);
    const std::string tail = spec.substr(comma + 1);
    // "times=" is 6 characters long, so "times=3" leaves "3" to read.
    times = tail.starts_with("times=") ? WholeNumber(tail.substr(6), 1, kMaxTimes) : std::nullopt;
    if (!times) {
      error = "'" + tail + "' after the fault should be times=N with N at least 1";
      return false;
    }
  }
  const size_t colon = head.find(':');
  // Kept apart from the value itself, so that "not-json:" is refused although nothing follows its
  // colon.
  const bool hasValue = colon != std::string::npos;
  if (!ParseKind(head.substr(0, colon), hasValue ? head.substr(colon + 1) : std::string(), hasValue, fault, error))
    return false;
  if (times) fault.times = static_cast<int>(*times);
  return true;
}

}  // namespace fakejellyfin
