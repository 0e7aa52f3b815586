// Where the app is installed. Both answers are worked out on the first call
// and then kept for the life of this object (one per process).
#ifndef MIVU_DARWIN_DARWIN_EMBED_UTILS_H_
#define MIVU_DARWIN_DARWIN_EMBED_UTILS_H_

#include <mutex>
#include <string>

#include "ProcessEnvironment.h"

namespace mivu::topshelf {

class CDarwinEmbedUtils {
 public:
  // environment must outlive this object.
  explicit CDarwinEmbedUtils(const platform::ProcessEnvironment& environment) : environment_(environment) {}
  CDarwinEmbedUtils(const CDarwinEmbedUtils&) = delete;
  CDarwinEmbedUtils& operator=(const CDarwinEmbedUtils&) = delete;

  // Whether the main bundle's executable lies in the system's sandboxed
  // container folder (an install by the system, not a development install).
  bool IsIosSandboxed() const;
  // "Library/Caches" when sandboxed, "Library/Preferences" otherwise.
  const std::string& GetAppRootFolder() const;

 private:
  const platform::ProcessEnvironment& environment_;
  mutable std::once_flag sandboxedOnce_;
  mutable bool sandboxed_ = false;
  mutable std::once_flag appRootFolderOnce_;
  mutable std::string appRootFolder_;
};

}  // namespace mivu::topshelf

#endif  // MIVU_DARWIN_DARWIN_EMBED_UTILS_H_
