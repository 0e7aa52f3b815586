#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

namespace fakejellyfin {

// A misbehaviour the server shows on one route. A chosen status or a chosen
// body replaces the route: nothing it would have done happens. The other
// kinds let the route do its work and then spoil the answer, so a test can
// tell "the server acted but the client never heard" from "the server
// refused".
struct Fault {
  enum class Kind {
    CHOSEN_STATUS,  // answer `status`, with a problem-details JSON body when `jsonBody`
    SLOW,         // answer only after `delay`
    NOT_JSON,     // answer 200 with a body that is not JSON
    WRONG_TYPES,  // every member of the JSON answer gets a value of another type
    OVERSIZED,    // the JSON answer padded with blanks to exactly `size` bytes
    CHOSEN_BODY,  // answer `status` with exactly the bytes of `body`
  };

  Kind kind = Kind::CHOSEN_STATUS;
  int status = 500;
  bool jsonBody = true;
  std::chrono::milliseconds delay{0};
  size_t size = 0;
  // How many matching requests it hits before it wears off; negative: all.
  int times = -1;
  std::string body;

  static Fault Status(int status, bool jsonBody) { return {Kind::CHOSEN_STATUS, status, jsonBody, {}, 0, -1, {}}; }
  static Fault Slow(std::chrono::milliseconds delay) { return {Kind::SLOW, 200, true, delay, 0, -1, {}}; }
  static Fault NotJson() { return {Kind::NOT_JSON, 200, false, {}, 0, -1, {}}; }
  static Fault WrongTypes() { return {Kind::WRONG_TYPES, 200, true, {}, 0, -1, {}}; }
  static Fault Oversized(size_t size) { return {Kind::OVERSIZED, 200, true, {}, size, -1, {}}; }
  static Fault Body(int status, std::string body) {
    return {Kind::CHOSEN_BODY, status, false, {}, 0, -1, std::move(body)};
  }
};

}  // namespace fakejellyfin
