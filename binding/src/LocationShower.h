#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace mivu::tools {

// Writes a location, or a header list, as ShownLocation shows it, before
// its control characters are escaped. One shower writes one text; a
// location nested in it, or a value's percent-decoded text, is written by
// a shower one level deeper, and past kDeepestNesting levels such a value
// shows as REDACTED, so that no text is read more than a few times.
class LocationShower {
 public:
  explicit LocationShower(int depth = 0) : m_depth(depth) {}

  LocationShower(const LocationShower&) = delete;
  LocationShower& operator=(const LocationShower&) = delete;

  void Location(std::string_view location);
  void HeaderList(std::string_view list);

  // What was written so far.
  std::string Take() { return std::move(m_shown); }

 private:
  static constexpr int kDeepestNesting = 4;

  // Where a text stands, and so what its start may be: behind a host, no
  // parameter, but the provider path form may stand there; text without a
  // host, a parameter; a value, a parameter or a location of its own.
  enum class Start { kBehindHost, kParameter, kValue };

  class Scan;

  // The text behind the host, or all of it: parameters, then the header
  // list behind the first '|'.
  void Rest(std::string_view rest, Start start);
  // A value read one level deeper: `location` written as this rule shows
  // it; or whether this rule shows `decoded`, a value's percent-decoded
  // text, as it is, so that the value may show as it is written.
  void NestedLocation(std::string_view location);
  bool DecodedValueUnchanged(const std::string& decoded) const;

  std::string m_shown;
  int m_depth;
};

}  // namespace mivu::tools
