/*
 * Decides from the path of the main bundle's executable whether the app is sandboxed, and derives
 * the root folder from that answer.
 */
#include "DarwinEmbedUtils.h"

#include <optional>

#include "Bundle.h"

namespace mivu::topshelf {
namespace {

constexpr const char* kSandboxedBundleFolder = "/private/var/containers/Bundle/";

}  // namespace

bool CDarwinEmbedUtils::IsIosSandboxed() const {
  std::call_once(sandboxedOnce_, [this] {
    std::optional<platform::Bundle> mainBundle = platform::Bundle::mainBundle(environment_);
    std::optional<std::string> executable = mainBundle ? mainBundle->executablePath() : std::nullopt;
    sandboxed_ = executable && executable->starts_with(kSandboxedBundleFolder);
  });
  return sandboxed_;
}

const std::string& CDarwinEmbedUtils::GetAppRootFolder() const {
  // The two answers need separate flags: this callable enters IsIosSandboxed, and a nested
  // call_once on the same flag would deadlock.
  std::call_once(appRootFolderOnce_,
                 [this] { appRootFolder_ = IsIosSandboxed() ? "Library/Caches" : "Library/Preferences"; });
  return appRootFolder_;
}

}  // namespace mivu::topshelf
