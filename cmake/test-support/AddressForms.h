#pragma once

// Server addresses with a password, as users write them, for the tests of
// every place that shows or connects to an address: the add-ons' logs and
// records and the test host's printed text. Each names text of its user
// part that must never be shown. Beside them, URLs with an '@' behind the
// host, as real playlists, logos and streams have them.

#include <cstddef>

namespace mivu::test_addresses {

struct AddressForm {
  const char* label;
  const char* address;
  // Text of the user part: shown nowhere.
  const char* secret;
  // The user part's raw '@', '/', '?', '#' and '|', in that order; an
  // address with any is refused as a server address.
  const char* raw;
  // The address as every log line and printed line shows it.
  const char* shown;
  // Why it is refused as a server address; empty when it is not.
  const char* problem;
  // Read as any URL rather than a server address, the text before the raw
  // '/' is a valid host and the rest its path: a URL of this form is
  // connected to and that name looked up, so tests only show it, with that
  // host. Every other form with a raw character is refused as any URL too.
  bool hostInFront = false;
};

inline constexpr AddressForm kAddressForms[] = {
    {"a plain password", "http://demo:PW-SECRET@127.0.0.1:1", "PW-SECRET", "", "http://127.0.0.1:1", ""},
    {"an '@' in the password", "http://demo:PW-SECRET@hunter2-0000@127.0.0.1:1", "hunter2-0000", "@",
     "http:REDACTED", "its user part holds a raw '@': write it percent-encoded, as %40"},
    {"a '/' in the password", "http://demo:PW-SECRET/hunter2-0000@127.0.0.1:1", "PW-SECRET", "/", "http:REDACTED",
     "its user part holds a raw '/': write it percent-encoded, as %2F"},
    {"a '?' in the password", "http://demo:PW-SECRET?hunter2-0000@127.0.0.1:1", "PW-SECRET", "?", "http:REDACTED",
     "its user part holds a raw '?': write it percent-encoded, as %3F"},
    {"a '#' in the password", "http://demo:PW-SECRET#hunter2-0000@127.0.0.1:1", "PW-SECRET", "#", "http:REDACTED",
     "its user part holds a raw '#': write it percent-encoded, as %23"},
    {"a '|' in the password", "http://demo:PW-SECRET|hunter2-0000@127.0.0.1:1", "PW-SECRET", "|", "http:REDACTED",
     "its user part holds a raw '|': write it percent-encoded, as %7C"},
    {"every one in the password", "https://demo:PW|SECRET#h?u/n@ter2@127.0.0.1:1", "SECRET", "@/?#|",
     "https:REDACTED",
     "its user part holds a raw '@', '/', '?', '#' and '|': write them percent-encoded, as %40, %2F, %3F, %23 and "
     "%7C"},
    {"a path behind the host", "http://demo:PW-SECRET/a@127.0.0.1:1/jellyfin", "PW-SECRET", "/", "http:REDACTED",
     "its user part holds a raw '/': write it percent-encoded, as %2F"},
    {"a percent-encoded password", "http://demo:PW%40SECRET%2Fhunter2@127.0.0.1:1", "SECRET", "",
     "http://127.0.0.1:1", ""},
    {"a user name alone", "http://SECRET-USER/x@127.0.0.1:1", "SECRET-USER", "/", "http://SECRET-USER/x@127.0.0.1:1",
     "its path holds an '@', which cannot be told from one that ends a user part: leave out the path, which a "
     "server address does not use, or, if the text up to that '@' is a user part, write its raw '/' "
     "percent-encoded, as %2F",
     true},
    {"a scheme in capitals", "HTTP://demo:PW-SECRET@127.0.0.1:1", "PW-SECRET", "", "HTTP://127.0.0.1:1", ""},
};

// A URL whose '@' is in its path, query or fragment, and the host that
// whatever connects to any URL connects to.
struct AtSignBehindTheHost {
  const char* url;
  const char* host;
};

inline constexpr AtSignBehindTheHost kAtSignsBehindTheHost[] = {
    {"http://provider.example/get.php?username=me@mail.example&password=x&type=m3u_plus", "provider.example"},
    {"http://cdn.example/logo@2x.png", "cdn.example"},
    {"http://tv/a@b", "tv"},
    {"http://tv?mail=a@b", "tv"},
    {"http://tv#a@b", "tv"},
    {"http://u:p%40w@tv:8096/x@y?z=a@b", "tv"},
    {"http://127.0.0.1:8096/LiveTv/LiveStreamFiles/ab/stream.ts?mail=a@b", "127.0.0.1"},
    {"https://[::1]:8920/a@b", "[::1]"},
    {"HTTP://TV:1/a@b", "TV"},
};

}  // namespace mivu::test_addresses
