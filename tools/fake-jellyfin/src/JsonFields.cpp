#include "JsonFields.h"

#include <json/reader.h>
#include <json/writer.h>

#include <charconv>
#include <memory>

namespace fakejellyfin {

namespace {

const Json::Value* Member(const Json::Value& object, const char* name) {
  if (!object.isObject()) return nullptr;
  return object.find(name, name + std::char_traits<char>::length(name));
}

}  // namespace

std::string TextMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  return member != nullptr && member->isString() ? member->asString() : std::string();
}

std::optional<int64_t> IntegerMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  if (member == nullptr) return std::nullopt;
  if (member->isInt64()) return member->asInt64();
  if (!member->isString()) return std::nullopt;
  const std::string text = member->asString();
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> BooleanMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  if (member == nullptr) return std::nullopt;
  if (member->isBool()) return member->asBool();
  if (member->isString() && (member->asString() == "true" || member->asString() == "false"))
    return member->asString() == "true";
  return std::nullopt;
}

Json::Value ParseJson(const std::string& text) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return Json::Value();
  return value;
}

std::string WriteJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

}  // namespace fakejellyfin
