// Authorization headers, fixtures (with their fault texts) and the requests
// the request log describes are text from outside the server.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakejellyfin/AuthorizationHeader.h"
#include "fakejellyfin/Fixture.h"
#include "fakejellyfin/RequestLogFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fakejellyfin::ParseAuthorizationHeader(text);
  fakejellyfin::ServerState state;
  std::string error;
  std::vector<fakejellyfin::FixtureFault> faults;
  fakejellyfin::LoadFixture(text, state, error, &faults);
  fakejellyfin::LoggedRequest request;
  request.rawQuery = text;
  request.body = text;
  fakejellyfin::DescribeRequest(request);
  return 0;
}
