// SettingsStore: the add-on's writes stored back into the settings file, so
// that the next run starts where this one ended (a login, a device id).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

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
  const size_t typeEnd = line.find(' ');
  if (typeEnd == std::string::npos) {
    return {};
  }
  const size_t nameEnd = line.find(' ', typeEnd + 1);
  return line.substr(typeEnd + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - typeEnd - 1);
}

// Writes `text` beside `path` with mode 0600 and renames it over `path`.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string interim = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(interim.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + interim + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      error = "cannot write " + interim + ": " + std::strerror(errno);
      ::close(fd);
      std::remove(interim.c_str());
      return false;
    }
    done += static_cast<size_t>(written);
  }
  if (::close(fd) != 0 || std::rename(interim.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(interim.c_str());
    return false;
  }
  return true;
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
  ReadTextFile(path, text);  // a missing file is an empty one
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
  return ReplaceFile(path, updated.str(), error);
}

}  // namespace mivu::host
