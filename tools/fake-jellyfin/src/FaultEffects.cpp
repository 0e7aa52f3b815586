#include "FaultEffects.h"

#include "JsonFields.h"

namespace fakejellyfin {

namespace {

constexpr const char* kNotJson = "<html><body>Bad gateway</body></html>";

Json::Value WrongScalar(const Json::Value& value) {
  if (value.isString()) return 7;
  return "wrong type";
}

}  // namespace

Json::Value WithWrongTypes(const Json::Value& value) {
  if (!value.isObject()) return WrongScalar(value);
  Json::Value spoiled(Json::objectValue);
  for (const std::string& name : value.getMemberNames()) spoiled[name] = WrongScalar(value[name]);
  return spoiled;
}

void SpoilAnswer(const Fault& fault, Answer& answer, std::string& body) {
  switch (fault.kind) {
    case Fault::Kind::NOT_JSON:
      answer.status = 200;
      body = kNotJson;
      break;
    case Fault::Kind::WRONG_TYPES:
      if (answer.json) {
        answer.json = WithWrongTypes(*answer.json);
        body = WriteJson(*answer.json);
      }
      break;
    case Fault::Kind::OVERSIZED:
      if (body.empty()) body = "{}";
      if (answer.status == 204) answer.status = 200;
      if (body.size() < fault.size) body.append(fault.size - body.size(), ' ');
      break;
    case Fault::Kind::CHOSEN_BODY:
      body = fault.body;
      break;
    case Fault::Kind::CHOSEN_STATUS:
    case Fault::Kind::SLOW:
      break;
  }
}

}  // namespace fakejellyfin
