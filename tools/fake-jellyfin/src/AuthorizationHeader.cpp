#include "fakejellyfin/AuthorizationHeader.h"

#include <strings.h>

#include <algorithm>

#include "mivu/tools/PercentDecoding.h"

namespace fakejellyfin {

namespace {

std::string_view Trim(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}

bool IsScheme(std::string_view name) {
  const std::string scheme(name);
  return strcasecmp(scheme.c_str(), "MediaBrowser") == 0 || strcasecmp(scheme.c_str(), "Emby") == 0;
}

// Form decoding as the real server applies it to header values: each '+'
// is a space, then each "%XX" escape its byte ("%2B" stays a '+').
std::string FormDecode(std::string_view text) {
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return mivu::tools::PercentDecoded(spaced);
}

}  // namespace

// A quote toggles "inside a value"; a comma outside one ends the field; an
// '=' outside one ends the name.
std::optional<std::map<std::string, std::string>> ParseAuthorizationHeader(std::string_view header) {
  const size_t blank = header.find(' ');
  if (blank == std::string_view::npos || !IsScheme(header.substr(0, blank))) return std::nullopt;
  const std::string_view fields = header.substr(blank + 1);

  std::map<std::string, std::string> result;
  bool quoted = false;
  size_t start = 0;
  std::string name;
  size_t i = 0;
  for (; i < fields.size(); ++i) {
    const char c = fields[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      if (start < i) {
        result[name] = FormDecode(Trim(fields.substr(start, i - start), "\""));
        name.clear();
      }
      start = i + 1;
    } else if (c == '=' && !quoted) {
      name = std::string(Trim(fields.substr(start, i - start), " \t"));
      start = i + 1;
    }
  }
  if (start < i) result[name] = FormDecode(Trim(fields.substr(start, i - start), "\""));
  return result;
}

}  // namespace fakejellyfin
