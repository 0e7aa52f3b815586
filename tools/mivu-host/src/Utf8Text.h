#pragma once

#include <string>

namespace mivu::host {

// `text` with every byte that does not start a well-formed UTF-8 sequence
// (stray continuation bytes, overlong forms, surrogates, code points above
// U+10FFFF, sequences cut short) replaced by U+FFFD, one per bad byte.
// Add-ons hand over texts from servers and files as they found them; the
// host's JSON output must stay JSON.
std::string ValidUtf8(const std::string& text);

}  // namespace mivu::host
