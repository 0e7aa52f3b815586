/*
 * Turns a proper answer into a faulty one in two steps: SpoilAnswer rewrites status and text, then
 * SetAnswerBody hands the text to httplib, streaming blanks behind it when a larger size is
 * wanted.
 */
#include "FaultEffects.h"

#include <httplib.h>

#include <algorithm>
#include <memory>

#include "JsonFields.h"

namespace fakejellyfin {

namespace {

constexpr const char* kNotJson = "<html><body>Bad gateway</body></html>";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr size_t kPaddingBlockBytes = 64 * 1024;

Json::Value WrongScalar(const Json::Value& value) {
  if (value.isString()) return 7;
  return "wrong type";
}

}  // namespace

// Only the top level is spoiled: {"Id":"a","Items":[1]} becomes {"Id":7,"Items":"wrong type"}, and
// a whole array becomes a single text.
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
      // The padding is added as the answer is sent (SetAnswerBody).
      if (body.empty()) body = "{}";
      // A 204 has no body, so the padded text needs a status that allows one.
      if (answer.status == 204) answer.status = 200;
      break;
    case Fault::Kind::CHOSEN_BODY:
      body = fault.body;
      break;
    case Fault::Kind::CHOSEN_STATUS:
    case Fault::Kind::SLOW:
      break;
  }
}

void SetAnswerBody(httplib::Response& response, std::string body, size_t paddedSize) {
  if (body.size() >= paddedSize) {
    response.set_content(body, kJsonType);
    return;
  }
  // Shared with the lambda, because httplib calls the provider after this function has returned.
  auto text = std::make_shared<const std::string>(std::move(body));
  response.set_content_provider(paddedSize, kJsonType, [text](size_t offset, size_t length, httplib::DataSink& sink) {
    static const std::string blanks(kPaddingBlockBytes, ' ');
    // httplib calls again with the advanced offset until paddedSize bytes are out. For the text
    // "{}" the first call writes 2 bytes and the next starts at offset 2 with up to 65536 blanks.
    if (offset < text->size()) return sink.write(text->data() + offset, std::min(length, text->size() - offset));
    return sink.write(blanks.data(), std::min(length, blanks.size()));
  });
}

}  // namespace fakejellyfin
