#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivu::tools {

// Where the user part of a URL ("user:password" before the host) lies: the
// one rule by which add-ons and the test host find it, whether they connect
// to the address or show it.
//
// The user part starts behind the first "://" and ends at the last '@' of
// the URL. Written as it works, a user part holds none of '@', '/', '?',
// '#' and '|' raw (they are percent-encoded); a raw one may belong to a
// password or to the path, query or header suffix behind the host, and
// which cannot be told. So whatever shows a URL hides everything up to that
// '@', and whatever connects refuses a user part that holds one of them.
struct UrlUserPart {
  size_t begin = 0;  // the first byte behind "://"
  size_t end = 0;    // the '@' that ends the user part
};

// False, with `part` unwritten, for a URL without "://" or without an '@'
// behind it. The user part may be empty ("http://@host").
bool FindUrlUserPart(std::string_view url, UrlUserPart& part);

// Those of '@', '/', '?', '#' and '|' that `userPart` holds raw, each once,
// in that order; empty when it holds none.
std::string RawUserPartCharacters(std::string_view userPart);

// What to do about them, without the user part's text: for "@/" it reads
// "its user part holds a raw '@' and '/': write them percent-encoded, as
// %40 and %2F".
std::string UserPartEncodingAdvice(std::string_view rawCharacters);

}  // namespace mivu::tools
