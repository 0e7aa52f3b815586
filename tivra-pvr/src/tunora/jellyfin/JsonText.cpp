#include "tunora/jellyfin/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <sstream>

namespace tunora::jellyfin {

std::string WriteCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

bool ParseJsonText(const std::string& text, Json::Value& value, std::string& errors) {
  Json::CharReaderBuilder reader;
  std::istringstream stream(text);
  // The reader reports most faults through `errors`, but throws when the
  // text nests deeper than its stack limit.
  try {
    return Json::parseFromStream(reader, stream, &value, &errors);
  } catch (const Json::Exception& e) {
    errors = e.what();
    value = Json::Value();
    return false;
  }
}

std::string ItemIdText(const Json::Value& object, const char* name) {
  const Json::Value& member = object[name];
  if (member.isNull()) return {};
  std::string text = member.asString();
  size_t zeros = 0;
  for (const char c : text) {
    if (c == '0') {
      ++zeros;
    } else if (c != '-') {
      return text;
    }
  }
  return zeros == 32 ? std::string() : text;
}

std::string PrimaryImageTag(const Json::Value& item) {
  const Json::Value& tags = item["ImageTags"];
  if (!tags.isObject() || !tags.isMember("Primary")) return {};
  return tags["Primary"].asString();
}

}  // namespace tunora::jellyfin
