#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace mivu::host {

using SettingValue = std::variant<bool, int, std::string>;

// One write the add-on made: the name and the value as text ("true"/"false"
// for booleans).
struct SettingWrite {
  std::string name;
  std::string value;
};

// The add-on's settings as the host keeps them: typed values, seeded from a
// file, every write recorded. A read answers only for a known key of the same
// type; a key made unreadable answers no read at all. Thread-safe.
class SettingsStore {
 public:
  // Reads "TYPE NAME VALUE" lines (TYPE bool, int or string; VALUE is the
  // rest of the line, possibly empty; "#" starts a comment line). Returns
  // false with a message in `error` on the first bad line; lines before it
  // are kept.
  bool LoadFile(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, std::string& error);

  void Set(const std::string& name, SettingValue value);
  void MakeUnreadable(const std::string& name);

  std::optional<bool> ReadBool(const std::string& name) const;
  std::optional<int> ReadInt(const std::string& name) const;
  std::optional<std::string> ReadString(const std::string& name) const;

  // Writes from the add-on: stored and recorded.
  void Write(const std::string& name, SettingValue value);

  std::optional<SettingValue> Get(const std::string& name) const;
  std::vector<SettingWrite> Writes() const;

  // Stores the current value of every key the add-on wrote in the settings
  // file `path` (SettingsWriteBack.cpp): a key's line is replaced where the
  // file has one, else appended; other lines and comments stay. The file is
  // replaced whole, readable by its owner only (it may hold a login token):
  // one that was there keeps its owner's permission bits.
  // False with the reason in `error`; the file is then unchanged.
  bool SaveWrites(const std::string& path, std::string& error) const;

  static std::string ToText(const SettingValue& value);

 private:
  template <class T>
  std::optional<T> Read(const std::string& name) const;

  mutable std::mutex m_mutex;
  std::map<std::string, SettingValue> m_values;
  std::set<std::string> m_unreadable;
  std::vector<SettingWrite> m_writes;
};

}  // namespace mivu::host
