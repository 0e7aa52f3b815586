// SettingsStore: the add-on's writes stored back into the settings file, so
// that the next run starts where this one ended (a login, a device id).

#include <mivu/tools/ShownLocation.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "ReplacingFile.h"
#include "SettingsLine.h"
#include "TextFile.h"
#include "mivuhost/SettingsStore.h"

namespace mivu::host {

namespace {

const char* TypeName(const SettingValue& value) {
  if (std::holds_alternative<bool>(value)) {
    return "bool";
  }
  return std::holds_alternative<int>(value) ? "int" : "string";
}

// The NAME of a "TYPE NAME VALUE" line; empty for comments and blank lines.
std::string LineName(const std::string& line) {
  if (line.empty() || line.front() == '#') {
    return {};
  }
  SettingsLine parts;
  return SplitSettingsLine(line, parts) ? parts.name : std::string();
}

}  // namespace

bool SettingsStore::SaveWrites(const std::string& path, std::string& error) const {
  std::map<std::string, SettingValue> written;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const SettingWrite& write : m_writes) {
      written[write.name] = m_values.at(write.name);
    }
  }
  if (written.empty()) {
    return true;
  }
  for (const auto& [name, value] : written) {
    if (ToText(value).find_first_of("\r\n") != std::string::npos) {
      error = "the value of " + name + " has a line break, which a settings file cannot hold";
      return false;
    }
  }
  std::string text;
  std::error_code ignored;
  // A missing file is an empty one; one that cannot be read is not replaced.
  if (std::filesystem::exists(path, ignored) && !ReadTextFile(path, text, error)) {
    error = "cannot read settings file " + tools::ShownPath(path) + ": " + error;
    return false;
  }
  std::istringstream lines(text);
  std::ostringstream updated;
  std::string line;
  std::set<std::string> stored;
  const auto store = [&](const std::string& name, const SettingValue& value) {
    updated << TypeName(value) << " " << name << " " << ToText(value) << "\n";
    stored.insert(name);
  };
  while (std::getline(lines, line)) {
    const std::string name = LineName(line);
    const auto found = written.find(name);
    if (found == written.end()) {
      updated << line << "\n";
    } else if (stored.count(name) == 0) {
      // A later line of the same key would win on reading: it goes.
      store(name, found->second);
    }
  }
  for (const auto& [name, value] : written) {
    if (stored.count(name) == 0) {
      store(name, value);
    }
  }
  // Readable by its owner only: it may hold a login.
  const std::string content = updated.str();
  return mivu::tools::WriteWholeFile(path, content.data(), content.size(), error, mivu::tools::FileAccess::kOwnerOnly);
}

}  // namespace mivu::host
