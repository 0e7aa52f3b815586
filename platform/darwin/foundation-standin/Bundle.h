// A bundle folder and the property list "Info.plist" at its top (the flat
// layout of tvOS bundles), read once when the bundle is made.
#ifndef MIVU_PLATFORM_BUNDLE_H_
#define MIVU_PLATFORM_BUNDLE_H_

#include <optional>
#include <string>

#include "ProcessEnvironment.h"
#include "PropertyValue.h"
#include "Url.h"

namespace mivu::platform {

class Bundle {
 public:
  // Returns nullopt when there is no folder at the device path. A missing
  // or unreadable Info.plist gives a bundle with an empty info dictionary.
  static std::optional<Bundle> bundleWithPath(const ProcessEnvironment& environment, const std::string& devicePath);
  // The bundle of the process's own executable.
  static std::optional<Bundle> mainBundle(const ProcessEnvironment& environment);

  // Directory file URL of the bundle folder.
  const Url& bundleURL() const { return url_; }
  // "CFBundleIdentifier", when it is text.
  std::optional<std::string> bundleIdentifier() const;
  // Device path of the executable named by "CFBundleExecutable", when that
  // is text.
  std::optional<std::string> executablePath() const;
  // Returns null when Info.plist has no such key. The pointer lives as long
  // as this bundle.
  const PropertyValue* objectForInfoDictionaryKey(const std::string& key) const;

 private:
  Bundle(Url url, PropertyDictionary info) : url_(std::move(url)), info_(std::move(info)) {}

  Url url_;
  PropertyDictionary info_;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_BUNDLE_H_
