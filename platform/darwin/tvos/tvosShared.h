// The app group shared by the app and its extensions, and the app itself.
// Nothing is kept here: each call looks again.
#ifndef MIVU_DARWIN_TVOS_SHARED_H_
#define MIVU_DARWIN_TVOS_SHARED_H_

#include <optional>
#include <string>

#include "Bundle.h"
#include "DarwinEmbedUtils.h"
#include "ProcessEnvironment.h"
#include "Url.h"

namespace mivu::topshelf {

class tvosShared {
 public:
  // environment and embedUtils must outlive this object.
  tvosShared(const platform::ProcessEnvironment& environment, const CDarwinEmbedUtils& embedUtils)
      : environment_(environment), embedUtils_(embedUtils) {}

  // "group." followed by the main app bundle's identifier; empty when the
  // main app bundle or its identifier is missing.
  std::string getSharedID() const;
  // Directory URL of the folder shared by the app and the extension: the
  // app group container's "Library/Caches" when sandboxed, else
  // "/var/mobile/Library/Caches/<getSharedID>". nullopt when getSharedID is
  // empty or the app group has no container.
  std::optional<platform::Url> getSharedURL() const;
  // The process's main bundle, or, when that is an extension (".appex"),
  // the app bundle two folders above it that contains the extension.
  std::optional<platform::Bundle> mainAppBundle() const;

 private:
  const platform::ProcessEnvironment& environment_;
  const CDarwinEmbedUtils& embedUtils_;
};

}  // namespace mivu::topshelf

#endif  // MIVU_DARWIN_TVOS_SHARED_H_
