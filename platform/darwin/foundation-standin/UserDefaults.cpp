/*
 * Reads a suite's property list once, in the constructor, and answers lookups from that copy.
 * Without a folder, a usable name or a readable list whose root is a dictionary, the copy stays
 * empty.
 */
#include "UserDefaults.h"

#include <optional>

#include "PropertyListReader.h"

namespace mivu::platform {
namespace {

// Keeps a suite name holding '/' from leading to another folder.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

UserDefaults::UserDefaults(const ProcessEnvironment& environment, const std::string& suiteName) {
  std::optional<std::string> folder = PreferencesFolder(environment);
  if (!folder || !IsPlainFileName(suiteName)) {
    return;
  }
  std::optional<PropertyValue> read = ReadPropertyListFile(DiskPath(environment, *folder + "/" + suiteName + ".plist"));
  if (read && read->AsDictionary() != nullptr) {
    values_ = *read->AsDictionary();
  }
}

const PropertyValue* UserDefaults::objectForKey(const std::string& key) const {
  return values_.Find(key);
}

}  // namespace mivu::platform
