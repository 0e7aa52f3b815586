// The one HTTP request a loaded core makes: a POST of the platform and the
// version to "/hello" at its maker's endpoint, driven one step a frame. The
// endpoint's host ("name" or "name:port") is the build setting
// BLASTRA_HELLO_HOST; when it is empty (the default) no request is prepared
// and nothing leaves the machine. The answer is read to its end and dropped;
// every failure is silent.
#pragma once

#include <string>

namespace blastra {

// The request's body, 54 bytes.
extern const char kHelloBody[];

// One step, run by every engine frame after the computer players: the first
// frame prepares the request, the second looks the host up, connects (at
// most 5 seconds for each address found) and sends it, later frames read
// the answer without blocking until it is over. Once over, the request is
// never made again while the core stays loaded.
void hello_request_step();

// For tests: aims the request at host in place of the build setting, as in
// a newly loaded core (a request under way is dropped first).
void hello_request_use_host(const std::string& host);

}  // namespace blastra
