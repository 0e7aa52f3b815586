#pragma once

#include <json/value.h>

#include <string>

namespace tunora::jellyfin {

// A request body: compact JSON on one line.
std::string WriteCompactJson(const Json::Value& value);

}  // namespace tunora::jellyfin
