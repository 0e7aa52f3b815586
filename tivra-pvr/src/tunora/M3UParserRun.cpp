// M3UParser::ParseText: the playlist's lines, one after another.
#include <algorithm>
#include <set>
#include <string_view>

#include "tunora/M3ULineFields.h"
#include "tunora/M3UParser.h"
#include "tunora/utilities/Logger.h"

namespace tunora {

using namespace m3u;
using utilities::Logger;
using utilities::LogLevel;

// The state of one parse: the pending entry, the sticky group list of the
// last "#EXTGRP:" line and the group names seen so far.
class M3UParser::Run {
 public:
  Run(M3UParser& parser, const Defaults& defaults) : m_parser(parser), m_defaults(defaults) {}

  void HandleLine(std::string_view line);
  void Commit();

 private:
  void StartEntry(std::string_view line);
  void ReadCatchup(std::string_view line);
  void HandleGroupLine(std::string_view line);
  void HandleProperty(std::string_view line, std::string_view marker);
  void SplitGroupNames(const std::string& text, std::vector<std::string>& names);

  // Results go straight into this parser's tables.
  M3UParser& m_parser;
  const Defaults m_defaults;
  M3UChannelInfo m_entry;
  // Kept beside the entry, which has no name field. If it is still empty at Commit, the entry is
  // dropped.
  std::string m_name;
  // True from an #EXTINF line until the next Commit; property lines outside that span are ignored.
  bool m_pending = false;
  // Commit leaves this list alone, so it serves later entries until another group line replaces
  // it.
  std::vector<std::string> m_stickyGroups;
  // Holds the same names as the parser's unique list, for quick lookup; the vector keeps the
  // first-seen order.
  std::set<std::string> m_seenGroups;
};

bool M3UParser::ParseText(const std::string& text, const Defaults& defaults) {
  m_entries.clear();
  m_uniqueGroupNames.clear();
  std::string_view rest(text);
  // A UTF-8 byte order mark would hide the '#' of the first line, and HandleLine would take that
  // line for a location.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

  Run run(*this, defaults);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline uses up the whole rest, which ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // HandleLine reads the first character, so it must not get an empty line.
    if (!line.empty()) run.HandleLine(line);
  }
  // An entry at the end of the text without a location line is still pending here.
  run.Commit();

  Logger::Log(LogLevel::LEVEL_INFO, "%s - Parsed %zu entries, %zu unique groups from reference playlist", "Parse",
              m_entries.size(), m_uniqueGroupNames.size());
  return !m_entries.empty();
}

void M3UParser::Run::HandleLine(std::string_view line) {
  if (line.starts_with(EXTINF_MARKER)) {
    // An entry whose location line never came is stored before the new one replaces it.
    Commit();
    StartEntry(line);
  } else if (m_pending && line.starts_with(MIVUPROP_MARKER)) {
    HandleProperty(line, MIVUPROP_MARKER);
  } else if (m_pending && line.starts_with(EXTVLCOPT_DASH_MARKER)) {
    HandleProperty(line, EXTVLCOPT_DASH_MARKER);
  } else if (m_pending && line.starts_with(EXTVLCOPT_MARKER)) {
    HandleProperty(line, EXTVLCOPT_MARKER);
  } else if (line.starts_with(EXTGRP)) {
    HandleGroupLine(line);
  } else if (line.front() != '#') {
    if (m_pending) {
      m_entry.url = line;
      TrimInPlace(m_entry.url);
    }
    Commit();
  }
}

// Ends the pending entry and resets the state for the next one. With nothing pending it stores
// nothing, so the call after a location line and the one at the following #EXTINF do not store an
// entry twice.
void M3UParser::Run::Commit() {
  if (m_pending && !m_name.empty()) {
    Logger::Log(LogLevel::LEVEL_DEBUG, "%s - Parsed '%s': groups=%zu mivuProps=%zu tivraProps=%zu catchup=%s url=%s",
                "Parse", m_name.c_str(), m_entry.groupNames.size(), m_entry.mivuProps.size(), m_entry.tivraProps.size(),
                m_entry.hasCatchup ? "yes" : "no", m_entry.url.empty() ? "no" : "yes");
    // The log call above reads m_entry and so has to come before this move.
    m_parser.m_entries.insert_or_assign(AsciiLower(m_name), std::move(m_entry));
  }
  m_pending = false;
  m_name.clear();
  // Gives the moved-from entry its default values again.
  m_entry = M3UChannelInfo();
}

void M3UParser::Run::StartEntry(std::string_view line) {
  m_entry = M3UChannelInfo();
  m_pending = true;
  const size_t comma = line.rfind(',');
  // For the line #EXTINF:-1 tvg-name="n1",News One the name is "News One"; with nothing behind the
  // comma it becomes "n1".
  m_name = comma == std::string_view::npos ? std::string() : std::string(line.substr(comma + 1));
  TrimInPlace(m_name);
  if (m_name.empty()) m_name = ReadMarkerValue(line, TVG_NAME);

  m_entry.logo = ReadMarkerValue(line, TVG_LOGO);
  const std::string groups = ReadMarkerValue(line, GROUP_NAME);
  if (!groups.empty()) {
    SplitGroupNames(groups, m_entry.groupNames);
  } else if (!m_stickyGroups.empty()) {
    m_entry.groupNames = m_stickyGroups;
  }
  ReadCatchup(line);
}

// An explicit mode wins over a timeshift of 1 or more, which wins over the setting for all
// channels. A word that names no mode still counts as explicit and blocks the fallbacks:
// catchup="none" timeshift="3" gives DISABLED. The days are chosen separately, so that entry still
// gets 3 days, while timeshift="3" alone gives SHIFT with 3 days.
void M3UParser::Run::ReadCatchup(std::string_view line) {
  std::string mode = ReadMarkerValue(line, CATCHUP);
  if (mode.empty()) mode = ReadMarkerValue(line, CATCHUP_TYPE);
  const std::string days = ReadMarkerValue(line, CATCHUP_DAYS);
  const std::string shiftDays = ReadMarkerValue(line, CATCHUP_SIPTV);
  const std::string correction = ReadMarkerValue(line, CATCHUP_CORRECTION);

  if (!mode.empty()) {
    m_entry.catchupMode = CatchupModeFromText(mode);
  } else if (!shiftDays.empty() && ParseInteger(shiftDays) >= 1) {
    m_entry.catchupMode = CatchupMode::SHIFT;
  } else if (m_defaults.allChannelsCatchupMode >= 1) {
    // The setting's number is taken as the value of the enum.
    m_entry.catchupMode = static_cast<CatchupMode>(m_defaults.allChannelsCatchupMode);
  }
  m_entry.hasCatchup = m_entry.catchupMode != CatchupMode::DISABLED;

  if (!days.empty()) {
    m_entry.catchupDays = ParseInteger(days);
  } else if (!shiftDays.empty()) {
    m_entry.catchupDays = ParseInteger(shiftDays);
  } else {
    m_entry.catchupDays = m_defaults.catchupDays;
  }
  m_entry.catchupSource = ReadMarkerValue(line, CATCHUP_SOURCE);
  if (!correction.empty()) m_entry.catchupCorrection = ParseCatchupCorrection(correction);
}

void M3UParser::Run::HandleGroupLine(std::string_view line) {
  // Clearing first lets a group line without a value end the sticky list.
  m_stickyGroups.clear();
  const std::string value = ReadMarkerValue(line, EXTGRP);
  if (!value.empty()) SplitGroupNames(value, m_stickyGroups);
  if (m_pending && m_entry.groupNames.empty()) m_entry.groupNames = m_stickyGroups;
}

void M3UParser::Run::SplitGroupNames(const std::string& text, std::vector<std::string>& names) {
  size_t start = 0;
  // The last piece sets start one past the size, which ends the loop. "News; Sport;;News" adds
  // "News" and "Sport": the blank is trimmed, the empty piece skipped and the repeat dropped.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    start = end + 1;
    TrimInPlace(name);
    if (name.empty()) continue;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    // Names are recorded as soon as they are met, even if the entry they belong to is later
    // dropped for want of a name.
    if (m_seenGroups.insert(name).second) m_parser.m_uniqueGroupNames.push_back(name);
  }
}

void M3UParser::Run::HandleProperty(std::string_view line, std::string_view marker) {
  // The host property marker takes the whole rest of the line, so blanks and quotes in its value
  // survive.
  const std::string raw = marker == MIVUPROP_MARKER ? std::string(line.substr(line.find(marker) + marker.size()))
                                                    : ReadMarkerValue(line, marker);
  // Splitting at the first '=' lets the value contain further ones.
  const size_t equals = raw.find('=');
  if (raw.empty() || equals == std::string::npos) return;
  std::string key = raw.substr(0, equals);
  std::string value = raw.substr(equals + 1);
  TrimInPlace(key);
  TrimInPlace(value);
  key = AsciiLower(key);

  // Each marker has its own list of accepted keys, and other keys are dropped. The branches from
  // "inputstreamaddon" on are reached only for the host property marker. A repeated key overwrites
  // the earlier value.
  if (marker == EXTVLCOPT_MARKER) {
    if (key == "http-user-agent" || key == "http-referrer" || key == "program") m_entry.mivuProps[key] = value;
  } else if (marker == EXTVLCOPT_DASH_MARKER) {
    if (key == "http-reconnect") m_entry.mivuProps[key] = value;
  } else if (key == "inputstreamaddon" || key == "inputstreamclass") {
    // Both older spellings are stored under the one key "inputstream", so whichever line comes
    // last decides.
    m_entry.mivuProps["inputstream"] = value;
  } else if (key.starts_with("tivra-")) {
    m_entry.tivraProps[key] = value;
  } else if (key == "inputstream" || key == "mimetype" || key.starts_with("inputstream.")) {
    m_entry.mivuProps[key] = value;
  }
}

}  // namespace tunora
