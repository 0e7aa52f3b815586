#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace fakejellyfin {

// Lenient member reads, as the real server binds JSON: unknown members are
// ignored, a number may be written as a string, and anything that is not
// an object simply has no members.
std::string TextMember(const Json::Value& object, const char* name);
std::optional<int64_t> IntegerMember(const Json::Value& object, const char* name);
std::optional<bool> BooleanMember(const Json::Value& object, const char* name);

// Parses a whole text as JSON; null when it is not JSON.
Json::Value ParseJson(const std::string& text);
// Compact, one line.
std::string WriteJson(const Json::Value& value);

}  // namespace fakejellyfin
