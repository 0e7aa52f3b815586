/*
 * Takes stream URLs apart by plain scanning instead of std::regex. Each URL matcher first splits
 * off the host, then tries to divide the rest into fields. The two Flussonic matchers walk the
 * candidate slashes from last to first, as a greedy group would, and ask a tail test prepared once
 * per URL whether the remaining query fits. The result structure is written only on success, so a
 * failed match leaves the caller's values alone.
 */
#include "tunora/data/CatchupSourcePatterns.h"

#include <string_view>
#include <vector>

namespace tunora::data::catchup_patterns {

namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Splits "http[s]?://[^/]+/" off the front; `rest` starts behind that '/'.
bool SplitHost(std::string_view url, std::string_view& host, std::string_view& rest) {
  size_t start;
  if (url.starts_with("http://")) {
    start = 7;
  } else if (url.starts_with("https://")) {
    start = 8;
  } else {
    return false;
  }
  const size_t slash = url.find('/', start);
  if (slash == std::string_view::npos || slash == start) return false;
  host = url.substr(0, slash);
  rest = url.substr(slash + 1);
  return true;
}

// Answers, for each start position, whether the text from there to the end
// matches "\?.+=.+".
class QueryTailTest {
 public:
  // One pass from the back records for each position whether a line break follows. The extra last
  // element stands for the empty tail and starts the chain, so each later query takes constant
  // time.
  explicit QueryTailTest(std::string_view text) : m_text(text), m_breakFree(text.size() + 1, true) {
    for (size_t i = text.size(); i-- > 0;) m_breakFree[i] = m_breakFree[i + 1] && !IsLineBreak(text[i]);
    if (text.size() >= 2) {
      // The final character is left out because ".+" needs at least one character behind the '='.
      // The size check above keeps the subtraction from wrapping on empty text.
      const size_t equals = text.substr(0, text.size() - 1).rfind('=');
      m_lastEquals = equals == std::string_view::npos ? -1 : static_cast<long long>(equals);
    }
  }

  // Empty tails are the absent group and pass too.
  bool Accepts(size_t start) const {
    if (start == m_text.size()) return true;
    // The '=' must lie two or more places behind the '?' to leave room for a name. In "?a=1" it is
    // at 2 and passes; in "?=1" it is at 1 and fails. The last '=' is enough to test, since an
    // earlier one would lie closer to the '?'.
    return m_text[start] == '?' && m_breakFree[start] && m_lastEquals >= static_cast<long long>(start) + 2;
  }

 private:
  // Only a view: the URL string must outlive this object.
  std::string_view m_text;
  std::vector<bool> m_breakFree;
  long long m_lastEquals = -1;
};

// Positions of '/' in `rest` that may end the greedy "(.*)" (no line break
// before them), last first.
std::vector<size_t> ChannelIdEnds(std::string_view rest) {
  std::vector<size_t> ends;
  const size_t lineBreak = rest.find_first_of("\r\n");
  for (size_t i = 0; i < rest.size() && i < lineBreak; ++i)
    if (rest[i] == '/') ends.push_back(i);
  return {ends.rbegin(), ends.rend()};
}

}  // namespace

bool MatchFlussonicStream(const std::string& url, FlussonicStreamMatch& out) {
  std::string_view host, rest;
  if (!SplitHost(url, host, rest)) return false;
  const QueryTailTest tail(rest);
  for (const size_t slash : ChannelIdEnds(rest)) {
    const size_t segmentStart = slash + 1;
    size_t segmentEnd = rest.find('/', segmentStart);
    if (segmentEnd == std::string_view::npos) segmentEnd = rest.size();
    // "([^/]*)" greedy: the list type's end moves left from the segment end.
    for (size_t typeStart = segmentEnd + 1; typeStart-- > segmentStart;) {
      for (const std::string_view type : {std::string_view("mpegts"), std::string_view(".m3u8")}) {
        if (rest.substr(typeStart, type.size()) != type) continue;
        const size_t queryStart = typeStart + type.size();
        if (!tail.Accepts(queryStart)) continue;
        out.host = host;
        out.channelId = rest.substr(0, slash);
        out.listType = rest.substr(segmentStart, typeStart - segmentStart);
        out.streamType = type;
        out.urlAppend = rest.substr(queryStart);
        return true;
      }
    }
  }
  return false;
}

bool MatchFlussonicGeneric(const std::string& url, FlussonicGenericMatch& out) {
  std::string_view host, rest;
  if (!SplitHost(url, host, rest)) return false;
  const QueryTailTest tail(rest);
  for (const size_t slash : ChannelIdEnds(rest)) {
    // "([^\?]*)" greedy runs to the first '?'; a shorter name would leave a
    // tail that does not start with '?'.
    size_t queryStart = rest.find('?', slash + 1);
    if (queryStart == std::string_view::npos) queryStart = rest.size();
    if (!tail.Accepts(queryStart)) continue;
    out.host = host;
    out.channelId = rest.substr(0, slash);
    out.streamName = rest.substr(slash + 1, queryStart - slash - 1);
    out.urlAppend = rest.substr(queryStart);
    return true;
  }
  return false;
}

namespace {

// Accepts exactly three non-empty segments, the last with an optional playlist extension:
// "user/pass/12.m3u8" gives channel id "12" and extension ".m3u8", while "user/pass/12.ts" is
// refused. It writes to out only once all checks have passed.
bool MatchXtreamCodesPath(std::string_view path, XtreamCodesMatch& out) {
  const size_t first = path.find('/');
  if (first == std::string_view::npos || first == 0) return false;
  const size_t second = path.find('/', first + 1);
  if (second == std::string_view::npos || second == first + 1) return false;
  const std::string_view last = path.substr(second + 1);
  if (last.find('/') != std::string_view::npos) return false;
  const size_t dot = last.find('.');
  const std::string_view channelId = last.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : last.substr(dot);
  if (channelId.empty()) return false;
  if (!extension.empty() && extension != ".m3u" && extension != ".m3u8") return false;
  out.userName = path.substr(0, first);
  out.password = path.substr(first + 1, second - first - 1);
  out.channelId = channelId;
  out.extension = extension;
  return true;
}

}  // namespace

bool MatchXtreamCodes(const std::string& url, XtreamCodesMatch& out) {
  std::string_view host, rest;
  if (!SplitHost(url, host, rest)) return false;
  XtreamCodesMatch match;
  // The prefix is optional, so the whole path is tried when the shorter one fails. In "live/p/1"
  // the remainder "p/1" has too few segments, and "live" becomes the user name.
  if (!(rest.starts_with("live/") && MatchXtreamCodesPath(rest.substr(5), match)) && !MatchXtreamCodesPath(rest, match))
    return false;
  match.host = host;
  out = std::move(match);
  return true;
}

size_t CountPlaceholders(const std::string& text) {
  size_t count = 0;
  size_t position = 0;
  while (true) {
    const size_t open = text.find('{', position);
    if (open == std::string::npos) return count;
    const size_t nextOpen = text.find('{', open + 1);
    const size_t runEnd = nextOpen == std::string::npos ? text.size() : nextOpen;
    // "[^{]+" greedy, then '}': the last '}' of the run, at least one
    // character behind the '{'.
    const size_t close = runEnd - open >= 3 ? text.rfind('}', runEnd - 1) : std::string::npos;
    if (close != std::string::npos && close >= open + 2) {
      ++count;
      position = close + 1;
    } else {
      // No match starts at this '{', so the search resumes just behind it; in "{{a}" the second
      // brace still counts.
      position = open + 1;
    }
  }
}

}  // namespace tunora::data::catchup_patterns
