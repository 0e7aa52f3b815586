#pragma once

#include <json/value.h>

#include <string>

namespace tunora::jellyfin {

// A request body: compact JSON on one line.
std::string WriteCompactJson(const Json::Value& value);

// Reads a server's answer into `value`, releasing what it held first.
// False, with `errors` saying why, for text that is not one JSON document
// or that nests deeper than the reader allows; never throws for any text.
bool ParseJsonText(const std::string& text, Json::Value& value, std::string& errors);

// The text of a member that holds a server item id. Empty when the member
// is missing, null or the all-zero GUID, which the server writes for "no
// item"; throws like jsoncpp's text conversion for an object or array.
std::string ItemIdText(const Json::Value& object, const char* name);
// The same for the member itself, found already.
std::string ItemIdText(const Json::Value& member);
// The tag of an item's primary image ("ImageTags" "Primary"), or empty.
std::string PrimaryImageTag(const Json::Value& item);
// The same for the item's "ImageTags" member, found already.
std::string PrimaryImageTagIn(const Json::Value& imageTags);
// The text of a member, empty when it is missing; throws like jsoncpp's
// text conversion for an object or array.
std::string TextMember(const Json::Value& object, const char* name);
// A member that the server writes as an integer; another value (null
// included) counts as 0.
int IntegerOrZero(const Json::Value& member);
// Whether a list answer has an "Items" array to read.
bool HasItemList(const Json::Value& answer);

}  // namespace tunora::jellyfin
