// Turning the published category dictionary into the shelf's sections.
// The dictionary is outside input: values of unexpected types are skipped.
#ifndef MIVU_DARWIN_SHELF_SECTIONS_H_
#define MIVU_DARWIN_SHELF_SECTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "ContentItem.h"
#include "PropertyValue.h"
#include "Url.h"

namespace mivu::topshelf {

// One section per category that is a dictionary, in the dictionary's
// order; its entries in the order of its "categoryItems". Pictures are
// looked for in resourcesFolder/<category key>/<thumb>; without a
// resources folder, or when the key or thumb holds a ".." part, an entry
// has no picture.
std::vector<platform::ContentItem> BuildShelfSections(const platform::PropertyDictionary& categories,
                                                      const std::string& scheme,
                                                      const std::optional<platform::Url>& resourcesFolder);

}  // namespace mivu::topshelf

#endif  // MIVU_DARWIN_SHELF_SECTIONS_H_
