#pragma once

#include <string>

namespace mivu::host {

// Decodes standard Base64 (with or without "=" padding). False on any other
// character or a truncated group.
bool DecodeBase64(const std::string& text, std::string& bytes);

}  // namespace mivu::host
