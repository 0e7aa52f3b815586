// Feeds outside text to the URL matchers and checks what they promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tunora/utilities/WebUtils.h"

using tunora::utilities::WebUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  WebUtils::UrlAuthority authority;
  if (WebUtils::SplitAuthority(text, authority)) {
    if (authority.hostStart > authority.hostEnd || authority.hostEnd > authority.authorityEnd ||
        authority.authorityEnd > text.size())
      std::abort();
  }

  WebUtils::IsLoopbackHost(text);

  WebUtils::RedactUrl(text);
  // A secret parameter appended to any text outside a fragment is hidden.
  if (text.find('#') == std::string::npos) {
    const std::string redacted = WebUtils::RedactUrl(text + "&token=K7Q");
    if (!redacted.ends_with("&token=REDACTED")) std::abort();
  }
  return 0;
}
