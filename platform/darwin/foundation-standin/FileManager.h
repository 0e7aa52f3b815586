// The file manager's app-group lookup.
#ifndef MIVU_PLATFORM_FILE_MANAGER_H_
#define MIVU_PLATFORM_FILE_MANAGER_H_

#include <optional>
#include <string>

#include "ProcessEnvironment.h"
#include "Url.h"

namespace mivu::platform {

class FileManager {
 public:
  // environment must outlive this object.
  explicit FileManager(const ProcessEnvironment& environment) : environment_(environment) {}

  // Directory file URL of the app group's shared container; nullopt when
  // the process has no app group or the identifier is empty.
  std::optional<Url> containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) const;

 private:
  const ProcessEnvironment& environment_;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_FILE_MANAGER_H_
