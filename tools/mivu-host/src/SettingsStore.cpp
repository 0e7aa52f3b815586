/*
 * Keeps named settings as bool, int or string values and answers typed reads of them. Loading
 * splits text into lines, parses each into a typed value and stores it through Set, so a later
 * line replaces an earlier one of the same name. Write stores a value too, but also logs it as
 * text, and that log tells SaveWrites which names to put back into the file. One mutex guards the
 * values, the unreadable names and the log; it is taken per call, so another thread can see a
 * half-loaded file.
 */
#include "mivuhost/SettingsStore.h"

#include <mivu/tools/ShownLocation.h>

#include <charconv>
#include <sstream>

#include "SettingsLine.h"
#include "TextFile.h"

namespace mivu::host {

namespace {

bool ParseBool(const std::string& text, bool& value) {
  if (text == "true" || text == "1") {
    value = true;
    return true;
  }
  if (text == "false" || text == "0") {
    value = false;
    return true;
  }
  return false;
}

// The whole text must be one decimal int: "-5" passes, while "12x" stops before the end, and "+5",
// " 5" and a number too large for an int are refused.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// One "TYPE NAME VALUE" line (SettingsLine.h).
bool ParseLine(const std::string& line, std::string& name, SettingValue& value, std::string& reason) {
  SettingsLine parts;
  if (!SplitSettingsLine(line, parts)) {
    reason = "expected TYPE NAME VALUE";
    return false;
  }
  const std::string& type = parts.type;
  const std::string& text = parts.value;
  name = parts.name;
  // Two spaces after the type give this: "bool  x true" splits into type "bool", an empty name and
  // value "x true".
  if (name.empty()) {
    reason = "missing setting name";
    return false;
  }
  if (type == "string") {
    value = text;
    return true;
  }
  if (type == "bool") {
    bool flag = false;
    if (!ParseBool(text, flag)) {
      reason = "bad boolean '" + text + "'";
      return false;
    }
    value = flag;
    return true;
  }
  if (type == "int") {
    int number = 0;
    if (!ParseInt(text, number)) {
      reason = "bad integer '" + text + "'";
      return false;
    }
    value = number;
    return true;
  }
  reason = "unknown type '" + type + "'";
  return false;
}

}  // namespace

bool SettingsStore::LoadFile(const std::string& path, std::string& error) {
  std::string text;
  std::string reason;
  if (!ReadTextFile(path, text, reason)) {
    error = "cannot read settings file " + tools::ShownPath(path) + ": " + reason;
    return false;
  }
  if (!LoadText(text, error)) {
    error = tools::ShownPath(path) + ": " + error;
    return false;
  }
  return true;
}

// Stops at the first bad line, but the settings of the lines before it stay stored.
bool SettingsStore::LoadText(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // getline cuts at the line feed only, so a CRLF file would otherwise leave "true\r", which is
    // no boolean.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    std::string name;
    SettingValue value;
    std::string reason;
    if (!ParseLine(line, name, value, reason)) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    // Set, not Write: loaded values must not count as the add-on's writes.
    Set(name, std::move(value));
  }
  return true;
}

void SettingsStore::Set(const std::string& name, SettingValue value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_values[name] = std::move(value);
}

// Typed reads of the name then fail even after a later Set or Write, while Get still returns its
// value.
void SettingsStore::MakeUnreadable(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_unreadable.insert(name);
}

// No conversion between types: an int setting read as a bool gives nullopt, just as a missing one
// does.
template <class T>
std::optional<T> SettingsStore::Read(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_unreadable.count(name) != 0) {
    return std::nullopt;
  }
  const auto found = m_values.find(name);
  if (found == m_values.end() || !std::holds_alternative<T>(found->second)) {
    return std::nullopt;
  }
  return std::get<T>(found->second);
}

std::optional<bool> SettingsStore::ReadBool(const std::string& name) const { return Read<bool>(name); }

std::optional<int> SettingsStore::ReadInt(const std::string& name) const { return Read<int>(name); }

std::optional<std::string> SettingsStore::ReadString(const std::string& name) const {
  return Read<std::string>(name);
}

void SettingsStore::Write(const std::string& name, SettingValue value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The text is made before the move empties `value`. Logging and storing under one lock keeps a
  // value behind each logged name, which SaveWrites relies on.
  m_writes.push_back({name, ToText(value)});
  m_values[name] = std::move(value);
}

std::optional<SettingValue> SettingsStore::Get(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_values.find(name);
  if (found == m_values.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::vector<SettingWrite> SettingsStore::Writes() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_writes;
}

// Gives the spelling that ParseBool and ParseInt read back, so a saved value loads as the same
// one.
std::string SettingsStore::ToText(const SettingValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) {
    return *flag ? "true" : "false";
  }
  if (const int* number = std::get_if<int>(&value)) {
    return std::to_string(*number);
  }
  return std::get<std::string>(value);
}

}  // namespace mivu::host
