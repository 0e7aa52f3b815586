// Reads bytes as the published category dictionary and builds the shelf
// from it, the way a request does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PropertyListReader.h"
#include "ShelfSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<mivu::platform::PropertyValue> published =
      mivu::platform::ParsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), nullptr);
  // Input that does not parse, or whose root is no dictionary, ends here, just as
  // readPublishedCategories gives up on it.
  if (!published || published->AsDictionary() == nullptr) {
    return 0;
  }
  // Being static, the URL is built on the first input and reused for later ones.
  static const mivu::platform::Url kResources =
      mivu::platform::Url::fileURLWithPath("/var/mobile/Library/Caches/group.tv.mivu.app/RA", true);
  for (const mivu::platform::ContentItem& section :
       mivu::topshelf::BuildShelfSections(*published->AsDictionary(), "mivu", kResources)) {
    for (const mivu::platform::ContentItem& entry : section.topShelfItems()) {
      if (entry.imageURL()) {
        // The text is thrown away; asking for it runs the URL code on paths made from the input's
        // keys and thumbs.
        entry.imageURL()->absoluteString();
      }
    }
  }
  return 0;
}
