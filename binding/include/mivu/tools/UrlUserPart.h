#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivu::tools {

// Where the user part of a URL ("user:password" before the host) lies: the
// rules by which add-ons and the test host find it, one for each use.
//
// Connecting to any URL (FindAuthorityUserPart, UnusableUrlCharacters): as
// RFC 3986 reads it where that is unambiguous, for a URL may hold an '@' in
// its path or query ("http://cdn.example/logo@2x.png"). The authority ends
// at the first '/', '?' or '#' behind "://" and the user part at the last
// '@' inside it. An '@' behind an authority that holds none belongs to the
// path or query when the authority is a valid host[:port]; when it is not
// ("http://demo:PW/x@host": "PW" is no port), the text up to that '@' is a
// password with a raw '/', '?' or '#', and the URL is refused. A location
// is shown (mivu/tools/ShownLocation.h) not as this rule reads it but as
// libcurl reads it for the connection (mivu/tools/LocationReading.h).
//
// Connecting to a server address (FindUrlUserPart,
// UnusableServerAddressCharacters): the user part starts behind the first
// "://" and ends at the LAST '@' of the whole address. Written as it works,
// a user part holds none of '@', '/', '?', '#' and '|' raw (they are
// percent-encoded), but a password may hold them anyway; a server's
// address needs no '@' behind its host, so an address whose user part,
// read so, holds a raw one of those characters is refused.
struct UrlUserPart {
  size_t begin = 0;  // the first byte behind "://"
  size_t end = 0;    // the '@' that ends the user part
};

// For a server address. False, with `part` unwritten, for a URL without
// "://" or without an '@' behind it. The user part may be empty
// ("http://@host").
bool FindUrlUserPart(std::string_view url, UrlUserPart& part);

// For connecting to any URL: the user part inside the authority. False,
// with `part` unwritten, for a URL without "://" or whose authority holds
// no '@'.
bool FindAuthorityUserPart(std::string_view url, UrlUserPart& part);

// Those of '@', '/', '?', '#' and '|' that `userPart` holds raw, each once,
// in that order; empty when it holds none.
std::string RawUserPartCharacters(std::string_view userPart);

// For connecting to a server address, written with its scheme: the raw
// characters of its user part as FindUrlUserPart finds it; empty when the
// address can be used.
std::string UnusableServerAddressCharacters(std::string_view url);

// For connecting to any URL: the raw characters of its user part that make
// it unusable, as RawUserPartCharacters names them; empty when it can be
// connected to. A raw '@' or '|' in the user part inside the authority
// makes it unusable, and so does an '@' behind an authority that is not a
// valid host[:port] (the characters are then those of the text up to the
// last '@').
std::string UnusableUrlCharacters(std::string_view url);

// What to do about them, without the user part's text: for "@/" it reads
// "its user part holds a raw '@' and '/': write them percent-encoded, as
// %40 and %2F".
std::string UserPartEncodingAdvice(std::string_view rawCharacters);

// Why the user part of a server address, written with its scheme, keeps it
// from being used, without any of its text; empty when it does not. Where
// the rule for any URL reads the address too, its last '@' stands in its
// path, query or fragment, and the reason says that ("its query holds an
// '@', which cannot be told from one that ends a user part: ..."); else it
// is UserPartEncodingAdvice.
std::string ServerAddressUserPartProblem(std::string_view url);

}  // namespace mivu::tools
