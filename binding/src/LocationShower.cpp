#include "LocationShower.h"

#include <algorithm>
#include <array>

#include "mivu/tools/LocationReading.h"
#include "mivu/tools/PercentDecoding.h"
#include "mivu/tools/SecretNames.h"

namespace mivu::tools {

namespace {

constexpr std::string_view kRedacted = "REDACTED";

// The first path segments of the provider path form "/live/USER/PASS/...".
constexpr std::array<std::string_view, 4> kAccountPaths = {"live", "movie", "series", "timeshift"};

// Bytes behind which a parameter starts, and at which a value ends, in
// text that holds no '|': a scanned text ends in front of its first one,
// where the header list starts.
constexpr std::string_view kParameterStarts = "?&;#=";
constexpr std::string_view kValueEnds = "&#";

bool IsUserAgent(std::string_view name) { return ComparedName(name) == "user-agent"; }

// A header's name: letters, digits and !#$%&'*+-.^_`|~ (HTTP's token).
bool IsHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("!#$%&'*+-.^_`|~").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// The two account segments of the provider path form in `path` (behind
// the host), from the first byte of USER to the '/' behind PASS; empty when
// the path has none.
struct AccountSegments {
  size_t begin = std::string_view::npos;
  size_t end = std::string_view::npos;
};

AccountSegments FindAccountSegments(std::string_view rest) {
  const std::string_view path = rest.substr(0, rest.find_first_of("?#"));
  if (!path.starts_with('/')) return {};
  const size_t first = path.find('/', 1);
  if (first == std::string_view::npos) return {};
  const std::string name = ComparedName(path.substr(1, first - 1));
  if (std::find(kAccountPaths.begin(), kAccountPaths.end(), name) == kAccountPaths.end()) return {};
  const size_t second = path.find('/', first + 1);
  const size_t third = second == std::string_view::npos ? second : path.find('/', second + 1);
  if (third == std::string_view::npos) return {};
  return {first + 1, third};
}

}  // namespace

// Writes the parameters of one text without a '|' (Rest and HeaderList
// cut it there), left to right: each position is passed once, and each
// search for what lies ahead goes on from where it ended (NextOf), so a
// text is read in time in proportion to its length.
class LocationShower::Scan {
 public:
  Scan(LocationShower& shower, std::string_view text)
      : m_shower(shower),
        m_text(text),
        m_names(text, kParameterStarts),
        m_valueEnds(text, kValueEnds),
        m_segmentEnds(text, "/?#"),
        m_atSigns(text, "@"),
        m_colons(text, ":"),
        m_percents(text, "%") {}

  void Run(Start start) {
    const AccountSegments account = start == Start::kBehindHost ? FindAccountSegments(m_text) : AccountSegments{};
    size_t i = start == Start::kBehindHost ? 0 : AtParameter(0, start == Start::kValue);
    while (i < m_text.size()) {
      if (i == account.begin) {
        m_shower.m_shown.append(kRedacted).append("/").append(kRedacted);
        i = account.end;
        continue;
      }
      const char c = m_text[i++];
      m_shower.m_shown += c;
      if (i == account.begin) continue;
      if (kParameterStarts.find(c) != std::string_view::npos) {
        i = AtParameter(i, true);
      } else if (SchemeStartsAt(m_text, i)) {
        i = AtNestedLocation(i);
      }
    }
  }

 private:
  // The first of `bytes` at or behind a position (the text's size when there
  // is none). Asked for positions that never go back, it reads the text once.
  class NextOf {
   public:
    NextOf(std::string_view text, std::string_view bytes) : m_text(text), m_bytes(bytes) {}

    size_t From(size_t position) {
      if (!m_found || m_at < position) {
        m_at = std::min(m_text.find_first_of(m_bytes, position), m_text.size());
        m_found = true;
      }
      return m_at;
    }

   private:
    std::string_view m_text;
    std::string_view m_bytes;
    size_t m_at = 0;
    bool m_found = false;
  };

  // At a parameter's start: writes a secret value, or in a value (`inValue`,
  // where the text is not itself the location) a nested location or a value
  // whose decoded text needs a change, and returns where the scan goes on;
  // returns `at` where none of them stands there. A value behind a name's
  // '=' is looked at there.
  size_t AtParameter(size_t at, bool inValue) {
    const size_t valueEnd = m_valueEnds.From(at);
    const size_t nameEnd = m_names.From(at);
    const bool named = nameEnd < valueEnd && m_text[nameEnd] == '=';
    if (named && IsSecretName(m_text.substr(at, nameEnd - at))) {
      m_shower.m_shown.append(m_text.substr(at, nameEnd + 1 - at)).append(kRedacted);
      return valueEnd;
    }
    if (!inValue) return at;
    if (StartsAsUrl(m_text.substr(at)) || HoldsPassword(at, named ? nameEnd : valueEnd)) return AtNestedLocation(at);
    // Decoding changes a value exactly when it holds a "%XX" escape. One
    // without is not decoded: values run on over ';', '=' and '?', so
    // decoding each that holds a stray '%' would read the rest of the text
    // once for every parameter in it.
    if (named || NextEscape(at) >= valueEnd) return at;
    const std::string_view value = m_text.substr(at, valueEnd - at);
    m_shower.m_shown.append(m_shower.DecodedValueUnchanged(PercentDecoded(value)) ? value : kRedacted);
    return valueEnd;
  }

  // The first "%XX" escape at or behind a position (the text's size when
  // there is none); like NextOf, it reads the text once.
  size_t NextEscape(size_t position) {
    size_t percent = m_percents.From(position);
    while (percent < m_text.size() && !IsPercentEscapeAt(m_text, percent)) percent = m_percents.From(percent + 1);
    return percent;
  }

  // The text at `at` starts with "user:password@": an '@' in front of `end`
  // and of the first segment's end, and a ':' in front of it.
  bool HoldsPassword(size_t at, size_t end) {
    const size_t atSign = m_atSigns.From(at);
    return atSign < std::min(m_segmentEnds.From(at), end) && m_colons.From(at) < atSign;
  }

  size_t AtNestedLocation(size_t at) {
    const size_t valueEnd = m_valueEnds.From(at);
    m_shower.NestedLocation(m_text.substr(at, valueEnd - at));
    return valueEnd;
  }

  LocationShower& m_shower;
  std::string_view m_text;
  NextOf m_names;
  NextOf m_valueEnds;
  NextOf m_segmentEnds;
  NextOf m_atSigns;
  NextOf m_colons;
  NextOf m_percents;
};

void LocationShower::Location(std::string_view location) {
  const LocationReading reading = ReadLocation(location);
  switch (reading.form) {
    case LocationReading::Form::kUnreadable:
      m_shown.append(location.substr(0, reading.shownLength)).append(kRedacted);
      return;
    case LocationReading::Form::kHost:
      m_shown.append(location.substr(0, reading.userPartBegin));
      m_shown.append(location.substr(reading.hostBegin, reading.authorityEnd - reading.hostBegin));
      Rest(location.substr(reading.authorityEnd), Start::kBehindHost);
      return;
    case LocationReading::Form::kPath:
      Rest(location, Start::kParameter);
      return;
  }
}

void LocationShower::HeaderList(std::string_view list) {
  // A further '|' ends the headers, as in a license key's
  // "URL|HEADERS|BODY|RESPONSE"; what follows is no header.
  const size_t bar = list.find('|');
  const std::string_view headers = list.substr(0, bar);
  size_t begin = 0;
  while (begin <= headers.size()) {
    const size_t end = std::min(headers.find('&', begin), headers.size());
    const std::string_view entry = headers.substr(begin, end - begin);
    const size_t equals = entry.find('=');
    if (equals == std::string_view::npos || !IsHeaderName(entry.substr(0, equals))) {
      if (!entry.empty()) m_shown.append(kRedacted);
    } else {
      m_shown.append(entry.substr(0, equals + 1));
      if (IsUserAgent(entry.substr(0, equals))) {
        Scan(*this, entry.substr(equals + 1)).Run(Start::kValue);
      } else {
        m_shown.append(kRedacted);
      }
    }
    if (end == headers.size()) break;
    m_shown += '&';
    begin = end + 1;
  }
  if (bar != std::string_view::npos) m_shown.append("|").append(kRedacted);
}

void LocationShower::Rest(std::string_view rest, Start start) {
  const size_t bar = rest.find('|');
  Scan(*this, rest.substr(0, bar)).Run(start);
  if (bar == std::string_view::npos) return;
  m_shown += '|';
  HeaderList(rest.substr(bar + 1));
}

void LocationShower::NestedLocation(std::string_view location) {
  if (m_depth >= kDeepestNesting) {
    m_shown.append(kRedacted);
    return;
  }
  LocationShower nested(m_depth + 1);
  nested.Location(location);
  m_shown.append(nested.Take());
}

bool LocationShower::DecodedValueUnchanged(const std::string& decoded) const {
  if (m_depth >= kDeepestNesting) return false;
  LocationShower nested(m_depth + 1);
  nested.Rest(decoded, Start::kValue);
  return nested.Take() == decoded;
}

}  // namespace mivu::tools
