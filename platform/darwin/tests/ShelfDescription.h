// One line of text per shelf section and per entry, so that tests compare
// whole shelves at a glance.
#ifndef MIVU_DARWIN_TESTS_SHELF_DESCRIPTION_H_
#define MIVU_DARWIN_TESTS_SHELF_DESCRIPTION_H_

#include <string>
#include <vector>

#include "ContentItem.h"

namespace mivu::testing {

// "section <title>\n" then "  <title> image=<url> display=<url> play=<url>\n"
// per entry; a missing value reads "-". Pictures are described by their
// path below the given resources folder URL text when they lie there.
std::string DescribeShelf(const std::vector<platform::ContentItem>& sections, const std::string& resourcesFolder);

}  // namespace mivu::testing

#endif  // MIVU_DARWIN_TESTS_SHELF_DESCRIPTION_H_
