// What the home screen asks of a top-shelf extension's principal class.
// Requests may come from any thread.
#ifndef MIVU_PLATFORM_TOP_SHELF_PROVIDER_H_
#define MIVU_PLATFORM_TOP_SHELF_PROVIDER_H_

#include <vector>

#include "ContentItem.h"

namespace mivu::platform {

// The platform's number for the sectioned style, the one the shelf uses.
enum class TopShelfContentStyle : int32_t { kSectioned = 2 };

class TopShelfProvider {
 public:
  virtual ~TopShelfProvider() = default;

  virtual TopShelfContentStyle topShelfStyle() const = 0;
  // For the sectioned style: one item per section, each holding its
  // entries in topShelfItems().
  virtual std::vector<ContentItem> topShelfItems() = 0;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_TOP_SHELF_PROVIDER_H_
