// The shelf as JSON, for people and for tests to read.
#ifndef MIVU_TOOLS_TOPSHELF_DUMP_SHELF_JSON_H_
#define MIVU_TOOLS_TOPSHELF_DUMP_SHELF_JSON_H_

#include <json/value.h>

#include <vector>

#include "ContentItem.h"
#include "TopShelfProvider.h"

namespace mivu::tools {

// {"style": "sectioned", "sections": [{"identifier", "title", "items": [
//   {"identifier", "container", "title", "imageURL", "imageTraits",
//    "imageShape", "displayURL", "playURL"}]}]}; absent values are null.
Json::Value ShelfToJson(platform::TopShelfContentStyle style, const std::vector<platform::ContentItem>& sections);

}  // namespace mivu::tools

#endif  // MIVU_TOOLS_TOPSHELF_DUMP_SHELF_JSON_H_
