/*
 * Reads the list options of a query into values for the route handlers, leaning to the permissive
 * side: an odd "EnableImages" still gives images, an odd "Limit" gives no limit.
 */
#include "QueryOptions.h"

#include <cstdlib>
#include <limits>
#include <sstream>

#include "AsciiCase.h"

namespace fakejellyfin {

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, ',');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

bool HasField(const Call& call, const std::string& field) {
  for (const std::string& name : SplitList(call.Query("Fields")))
    if (AsciiLower(name) == AsciiLower(field)) return true;
  return false;
}

bool ImagesWanted(const Call& call) { return AsciiLower(call.Query("EnableImages")) != "false"; }

void AddImageTag(Json::Value& item, const std::string& tag, bool wanted) {
  if (wanted && !tag.empty()) item["ImageTags"]["Primary"] = tag;
}

size_t Limit(const Call& call) {
  const std::string text = call.Query("Limit");
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be a number: "20x" leaves end on the 'x' and means no limit, as does "-1",
  // while "0" is a real limit of zero.
  if (text.empty() || *end != '\0' || value < 0) return std::numeric_limits<size_t>::max();
  return static_cast<size_t>(value);
}

}  // namespace fakejellyfin
