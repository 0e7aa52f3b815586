#include "tunora/jellyfin/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <string_view>

namespace tunora::jellyfin {

std::string WriteCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

bool ParseJsonText(const std::string& text, Json::Value& value, std::string& errors) {
  // Parsed in place, without a copy through a stream; an answer has no
  // comments worth keeping.
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // What `value` held goes first: jsoncpp would release it only after
  // building the new tree, holding both at once.
  value = Json::Value();
  // The reader reports most faults through `errors`, but throws when the
  // text nests deeper than its stack limit.
  try {
    return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
  } catch (const Json::Exception& e) {
    errors = e.what();
    value = Json::Value();
    return false;
  }
}

std::string ItemIdText(const Json::Value& object, const char* name) { return ItemIdText(object[name]); }

std::string ItemIdText(const Json::Value& member) {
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

std::string PrimaryImageTag(const Json::Value& item) { return PrimaryImageTagIn(item["ImageTags"]); }

std::string PrimaryImageTagIn(const Json::Value& imageTags) {
  static constexpr std::string_view kPrimary = "Primary";
  const Json::Value* primary =
      imageTags.isObject() ? imageTags.find(kPrimary.data(), kPrimary.data() + kPrimary.size()) : nullptr;
  return primary != nullptr ? primary->asString() : std::string();
}

std::string TextMember(const Json::Value& object, const char* name) { return object.get(name, "").asString(); }

int IntegerOrZero(const Json::Value& member) { return member.isInt() ? member.asInt() : 0; }

bool HasItemList(const Json::Value& answer) { return answer.isObject() && answer["Items"].isArray(); }

}  // namespace tunora::jellyfin
