#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fakejellyfin {

// Lenient member reads, as the real server binds JSON: unknown members are
// ignored, a number may be written as a string, and anything that is not
// an object simply has no members. A member of a type the read cannot use
// counts as missing, and is noted when a MemberTypeCheck is alive.
std::string TextMember(const Json::Value& object, const char* name);
std::optional<int64_t> IntegerMember(const Json::Value& object, const char* name);
// The same within int's range; a number outside it counts as missing.
std::optional<int> IntMember(const Json::Value& object, const char* name);
std::optional<bool> BooleanMember(const Json::Value& object, const char* name);
// A text, or a whole number written as a number, as text.
std::string TextOrNumberMember(const Json::Value& object, const char* name);
// The member when it is an array (an object), else an empty one.
const Json::Value& ArrayMember(const Json::Value& object, const char* name);
const Json::Value& ObjectMember(const Json::Value& object, const char* name);
// The texts of an array, skipping entries that are not text; none for a
// value that is not an array.
std::vector<std::string> Texts(const Json::Value& array);

// Strict reading for a while (the fixture): as long as one is alive, the
// member reads above on its thread note the first member whose type they
// cannot use. Requests stay lenient, as the real server is.
class MemberTypeCheck {
 public:
  MemberTypeCheck();
  ~MemberTypeCheck();
  MemberTypeCheck(const MemberTypeCheck&) = delete;
  MemberTypeCheck& operator=(const MemberTypeCheck&) = delete;

  // Empty while every member read had a usable type, else what was wrong.
  const std::string& FirstMismatch() const { return m_firstMismatch; }
  // Notes `member` of that name, which is not `expected`.
  static void Note(const char* name, const Json::Value& member, const char* expected);

 private:
  MemberTypeCheck* m_outer;
  std::string m_firstMismatch;
};

// "an array", "text", "a number", ...: what a value is, for messages.
const char* DescribeType(const Json::Value& value);

// Parses a whole text as JSON. False with the reason in `error`: where the
// first syntax error is, or a nesting deeper than the reader allows.
bool ParseJson(const std::string& text, Json::Value& value, std::string& error);
// The same; null when the text is not JSON.
Json::Value ParseJson(const std::string& text);
// Compact, one line.
std::string WriteJson(const Json::Value& value);

}  // namespace fakejellyfin
