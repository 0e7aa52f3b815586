#pragma once

#include <string>

namespace tunora {

// A fresh version-4 UUID with the RFC 4122 variant bits, 36 lower-case
// characters, drawn from the system's random source.
std::string GenerateDeviceId();

}  // namespace tunora
