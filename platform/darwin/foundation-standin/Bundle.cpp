/*
 * Makes a bundle from a folder by reading its Info.plist once, after which look-ups use the
 * dictionary in memory and do not see later changes on disk. The device path is turned into a disk
 * path only for reading; the bundle's URL, and the executable path built from it, keep the device
 * form.
 */
#include "Bundle.h"

#include <filesystem>

#include "PropertyListReader.h"

namespace mivu::platform {
namespace {

// Gives a copy of the text, and nullopt both for a missing key and for a value of another type.
std::optional<std::string> TextForKey(const PropertyDictionary& info, const std::string& key) {
  const PropertyValue* value = info.Find(key);
  const std::string* text = value != nullptr ? value->AsString() : nullptr;
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::optional<Bundle> Bundle::bundleWithPath(const ProcessEnvironment& environment, const std::string& devicePath) {
  std::filesystem::path folder = DiskPath(environment, devicePath);
  std::error_code code;
  // With an error code the test does not throw; a folder that cannot be examined counts as
  // missing.
  if (!std::filesystem::is_directory(folder, code)) {
    return std::nullopt;
  }
  PropertyDictionary info;
  std::optional<PropertyValue> read = ReadPropertyListFile(folder / "Info.plist");
  // A list whose root is not a dictionary is treated like an unreadable one, leaving info empty.
  if (read && read->AsDictionary() != nullptr) {
    info = *read->AsDictionary();
  }
  return Bundle(Url::fileURLWithPath(devicePath, true), std::move(info));
}

std::optional<Bundle> Bundle::mainBundle(const ProcessEnvironment& environment) {
  return bundleWithPath(environment, environment.mainBundlePath);
}

std::optional<std::string> Bundle::bundleIdentifier() const {
  return TextForKey(info_, "CFBundleIdentifier");
}

std::optional<std::string> Bundle::executablePath() const {
  std::optional<std::string> name = TextForKey(info_, "CFBundleExecutable");
  if (!name) {
    return std::nullopt;
  }
  // Joins the names only; whether the executable exists is not checked.
  return url_.URLByAppendingPathComponent(*name, false).path();
}

const PropertyValue* Bundle::objectForInfoDictionaryKey(const std::string& key) const {
  return info_.Find(key);
}

}  // namespace mivu::platform
