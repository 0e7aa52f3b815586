/*
 * Wraps the environment's app-group container path as a directory URL; the identifier's text does
 * not affect which path comes back.
 */
#include "FileManager.h"

namespace mivu::platform {

std::optional<Url> FileManager::containerURLForSecurityApplicationGroupIdentifier(
    const std::string& groupIdentifier) const {
  if (groupIdentifier.empty() || !environment_.appGroupContainer) {
    return std::nullopt;
  }
  return Url::fileURLWithPath(*environment_.appGroupContainer, true);
}

}  // namespace mivu::platform
