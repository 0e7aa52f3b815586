#pragma once

#include <string>

#include "Router.h"
#include "fakejellyfin/Fault.h"

namespace httplib {
struct Response;
}  // namespace httplib

namespace fakejellyfin {

// Spoils the answer a route gave, for the fault kinds that let the route
// run (not-JSON, wrong types, oversized), and puts a chosen body in place;
// `body` is the answer's text and is rewritten with it. Other kinds leave
// both alone.
void SpoilAnswer(const Fault& fault, Answer& answer, std::string& body);

// Puts the answer's text into the response, padded with blanks up to
// `paddedSize` bytes (an oversized answer). The padding is streamed, never
// held in memory, so even a 32 MiB answer starts at once.
void SetAnswerBody(httplib::Response& response, std::string body, size_t paddedSize);

// Every member of an object (or the value itself) turned into a value of
// another type: texts become numbers, scalars become texts, objects and
// arrays become texts.
Json::Value WithWrongTypes(const Json::Value& value);

}  // namespace fakejellyfin
