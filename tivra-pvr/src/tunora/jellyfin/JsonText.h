#pragma once

#include <json/value.h>

#include <string>

namespace tunora::jellyfin {

// A request body: compact JSON on one line.
std::string WriteCompactJson(const Json::Value& value);

// Reads a server's answer into `value`. False, with `errors` saying why, for
// text that is not one JSON document or that nests deeper than the reader
// allows; never throws for any text.
bool ParseJsonText(const std::string& text, Json::Value& value, std::string& errors);

}  // namespace tunora::jellyfin
