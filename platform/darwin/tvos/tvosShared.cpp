/*
 * Derives the app group's identifier and shared folder from the bundle of the running process. The
 * calls build on each other: getSharedURL needs getSharedID, which needs mainAppBundle, and a
 * missing result at one step passes on as an empty string or nullopt.
 */
#include "tvosShared.h"

#include "FileManager.h"

namespace mivu::topshelf {
namespace {

constexpr const char* kGroupPrefix = "group.";
constexpr const char* kDevelopmentCachesFolder = "/var/mobile/Library/Caches";
constexpr const char* kExtensionPathExtension = "appex";

}  // namespace

std::string tvosShared::getSharedID() const {
  std::optional<platform::Bundle> app = mainAppBundle();
  std::optional<std::string> identifier = app ? app->bundleIdentifier() : std::nullopt;
  if (!identifier || identifier->empty()) {
    return "";
  }
  return kGroupPrefix + *identifier;
}

std::optional<platform::Url> tvosShared::getSharedURL() const {
  std::string sharedID = getSharedID();
  if (sharedID.empty()) {
    return std::nullopt;
  }
  // Without a container a sandboxed process gets nullopt; it does not fall back to the development
  // folder.
  if (embedUtils_.IsIosSandboxed()) {
    std::optional<platform::Url> container =
        platform::FileManager(environment_).containerURLForSecurityApplicationGroupIdentifier(sharedID);
    if (!container) {
      return std::nullopt;
    }
    return container->URLByAppendingPathComponent("Library", true).URLByAppendingPathComponent("Caches", true);
  }
  return platform::Url::fileURLWithPath(kDevelopmentCachesFolder, true).URLByAppendingPathComponent(sharedID, true);
}

std::optional<platform::Bundle> tvosShared::mainAppBundle() const {
  std::optional<platform::Bundle> main = platform::Bundle::mainBundle(environment_);
  if (!main || main->bundleURL().pathExtension() != kExtensionPathExtension) {
    return main;
  }
  // From App.app/PlugIns/Shelf.appex the first step leaves App.app/PlugIns and the second App.app.
  platform::Url appURL = main->bundleURL().URLByDeletingLastPathComponent().URLByDeletingLastPathComponent();
  return platform::Bundle::bundleWithPath(environment_, appURL.path());
}

}  // namespace mivu::topshelf
