// Feeds outside text to the URL matchers and checks what they promise.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <mivu/tools/UrlUserPart.h>

#include "tunora/utilities/WebUtils.h"

using tunora::utilities::WebUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // A URL usable as a server address is usable as any URL; one that is not
  // is never split.
  const std::string unusable = mivu::tools::UnusableUrlCharacters(text);
  if (mivu::tools::UnusableServerAddressCharacters(text).empty() && !unusable.empty()) std::abort();
  WebUtils::UrlAuthority authority;
  if (WebUtils::SplitAuthority(text, authority)) {
    if (authority.hostStart > authority.hostEnd || authority.hostEnd > authority.authorityEnd ||
        authority.authorityEnd > text.size() || !unusable.empty())
      std::abort();
    // The authority ends at its first '/', '?' or '#', the host behind its
    // last '@'.
    const size_t authorityEnd = text.find_first_of("/?#", text.find("://") + 3);
    if (std::min(authorityEnd, text.size()) != authority.authorityEnd ||
        text.find('@', authority.hostStart) < authority.authorityEnd)
      std::abort();
  }

  WebUtils::IsLoopbackHost(text);

  // How a URL is logged is the shared rule's (mivu-binding-text-fuzzer
  // checks what it hides); it must take any text.
  (void)WebUtils::RedactUrl(text);
  return 0;
}
