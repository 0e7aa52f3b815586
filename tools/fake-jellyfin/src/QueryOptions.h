#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Router.h"

namespace fakejellyfin {

// How the server reads the list options of a query.

// The pieces of a comma-separated list; empty pieces dropped.
std::vector<std::string> SplitList(const std::string& text);
// Whether "Fields" names the field (letter case ignored).
bool HasField(const Call& call, const std::string& field);
// Images come unless the request turns them off.
bool ImagesWanted(const Call& call);
// An item's primary image tag, when it has one and images are wanted.
void AddImageTag(Json::Value& item, const std::string& tag, bool wanted);
// The query's "Limit"; no limit when absent or not a number.
size_t Limit(const Call& call);

}  // namespace fakejellyfin
