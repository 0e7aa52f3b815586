#pragma once

namespace mivu::tools {

// A byte of a URL's scheme: a letter, a digit, '+', '-' or '.' (its first
// byte, as a server address reads it, a letter alone).
constexpr bool IsSchemeByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

}  // namespace mivu::tools
