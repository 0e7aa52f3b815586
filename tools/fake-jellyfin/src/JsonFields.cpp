/*
 * Reads typed members out of jsoncpp values without failing on a wrong shape, and converts between
 * JSON and text. The readers look members up through Member, so absent and null look alike, and
 * they report an unusable type to MemberTypeCheck::Note. That keeps the first complaint in the
 * innermost check alive on the thread, or drops it when there is none. Code that wants strict
 * reading therefore creates a check, reads, and then asks it for FirstMismatch.
 */
#include "JsonFields.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>

namespace fakejellyfin {

namespace {

// The innermost check alive on this thread; while it is null, mismatches go unrecorded.
thread_local MemberTypeCheck* t_typeCheck = nullptr;

// The member, or null when absent or JSON null (a null counts as absent).
const Json::Value* Member(const Json::Value& object, const char* name) {
  // jsoncpp's find accepts only an object or null, so other values are turned away first.
  if (!object.isObject()) return nullptr;
  const Json::Value* member = object.find(name, name + std::char_traits<char>::length(name));
  return member != nullptr && !member->isNull() ? member : nullptr;
}

// Accepts a text only if all of it is one int64: "12" and "-5" pass, while "", "12a", " 12", "+12"
// and digits that overflow give nothing.
std::optional<int64_t> ParseInteger(const std::string& text) {
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// jsoncpp's "* Line 1, Column 5\n  Missing ...\n..." as "Line 1, Column 5: Missing ...".
std::string FirstError(std::string_view errors) {
  if (errors.starts_with("* ")) errors.remove_prefix(2);
  const size_t lineEnd = errors.find('\n');
  if (lineEnd == std::string_view::npos) return std::string(errors);
  std::string_view reason = errors.substr(lineEnd + 1);
  while (reason.starts_with(' ')) reason.remove_prefix(1);
  std::string first(errors.substr(0, lineEnd));
  first += ": ";
  first += reason.substr(0, reason.find('\n'));
  return first;
}

// The member when it has `type`, else `empty`; another type is noted.
const Json::Value& ContainerMember(const Json::Value& object, const char* name, Json::ValueType type,
                                   const Json::Value& empty) {
  // The result is a reference, so `empty` must outlive the call; the callers pass function-local
  // statics. Its type also supplies the "not an array" or "not an object" wording of the note.
  const Json::Value* member = Member(object, name);
  if (member != nullptr && member->type() == type) return *member;
  if (member != nullptr) MemberTypeCheck::Note(name, *member, DescribeType(empty));
  return empty;
}

}  // namespace

// Checks form a stack through m_outer, so they must end in reverse order of creation, on the
// thread that made them. While an inner one is alive, the outer one records nothing.
MemberTypeCheck::MemberTypeCheck() : m_outer(t_typeCheck) { t_typeCheck = this; }

MemberTypeCheck::~MemberTypeCheck() { t_typeCheck = m_outer; }

void MemberTypeCheck::Note(const char* name, const Json::Value& member, const char* expected) {
  if (t_typeCheck == nullptr || !t_typeCheck->m_firstMismatch.empty()) return;
  const std::string written = WriteJson(member);
  std::string message = "\"";
  message += name;
  message += "\" is ";
  message += DescribeType(member);
  message += " (";
  // Quotes at most 40 bytes of the value. A text read as a number gives, for example: "Minutes" is
  // text ("abc"), not a whole number.
  message.append(written, 0, std::min<size_t>(written.size(), 40));
  message += written.size() > 40 ? "...), not " : "), not ";
  message += expected;
  t_typeCheck->m_firstMismatch = std::move(message);
}

const char* DescribeType(const Json::Value& value) {
  switch (value.type()) {
    case Json::nullValue:
      return "null";
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
      return "a number";
    case Json::stringValue:
      return "text";
    case Json::booleanValue:
      return "a boolean";
    case Json::arrayValue:
      return "an array";
    case Json::objectValue:
      return "an object";
  }
  return "unknown";
}

std::string TextMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  if (member == nullptr) return {};
  if (member->isString()) return member->asString();
  MemberTypeCheck::Note(name, *member, "text");
  return {};
}

// The number 7 becomes "7". Everything else goes to TextMember, so the text "7.1" stays as
// written, while the number 7.5 is noted and comes back empty.
std::string TextOrNumberMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  if (member != nullptr && member->isInt64()) return std::to_string(member->asInt64());
  return TextMember(object, name);
}

std::optional<int64_t> IntegerMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  if (member == nullptr) return std::nullopt;
  if (member->isInt64()) return member->asInt64();
  // A number with a fraction or beyond int64 also ends up here, without a value, and is noted.
  const std::optional<int64_t> value = member->isString() ? ParseInteger(member->asString()) : std::nullopt;
  if (!value) MemberTypeCheck::Note(name, *member, "a whole number");
  return value;
}

std::optional<int> IntMember(const Json::Value& object, const char* name) {
  const std::optional<int64_t> value = IntegerMember(object, name);
  // Being out of range is not a type mismatch: 3000000000 comes back as missing and nothing is
  // noted.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<bool> BooleanMember(const Json::Value& object, const char* name) {
  const Json::Value* member = Member(object, name);
  if (member == nullptr) return std::nullopt;
  if (member->isBool()) return member->asBool();
  // Only these exact lower-case spellings count; "True" is noted as a mismatch.
  if (member->isString() && (member->asString() == "true" || member->asString() == "false"))
    return member->asString() == "true";
  MemberTypeCheck::Note(name, *member, "a boolean");
  return std::nullopt;
}

const Json::Value& ArrayMember(const Json::Value& object, const char* name) {
  static const Json::Value empty(Json::arrayValue);
  return ContainerMember(object, name, Json::arrayValue, empty);
}

const Json::Value& ObjectMember(const Json::Value& object, const char* name) {
  static const Json::Value empty(Json::objectValue);
  return ContainerMember(object, name, Json::objectValue, empty);
}

std::vector<std::string> Texts(const Json::Value& array) {
  std::vector<std::string> texts;
  if (array.isArray())
    for (const Json::Value& entry : array)
      if (entry.isString()) texts.push_back(entry.asString());
  return texts;
}

bool ParseJson(const std::string& text, Json::Value& value, std::string& error) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    if (reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return true;
    error = FirstError(errors);
  } catch (const Json::Exception& exception) {
    // The reader throws, rather than fails, past its nesting limit.
    error = std::string("nested more deeply than the reader allows (") + exception.what() + ")";
  }
  // Both ways of failing arrive here; the reset drops whatever the reader had stored before it
  // gave up.
  value = Json::Value();
  return false;
}

Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  std::string error;
  // A failure leaves null, which is also the result for the JSON text null; only the other
  // overload tells the two apart.
  ParseJson(text, value, error);
  return value;
}

std::string WriteJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  // With an empty indentation jsoncpp writes no line breaks.
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

}  // namespace fakejellyfin
