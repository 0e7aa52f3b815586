// Authorization headers and fixtures are text from outside the server.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakejellyfin/AuthorizationHeader.h"
#include "fakejellyfin/Fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fakejellyfin::ParseAuthorizationHeader(text);
  fakejellyfin::ServerState state;
  std::string error;
  fakejellyfin::LoadFixture(text, state, error);
  return 0;
}
