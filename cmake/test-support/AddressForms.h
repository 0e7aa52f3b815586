#pragma once

// Server addresses with a password, as users write them, for the tests of
// every place that shows or connects to an address: the add-ons' logs and
// records and the test host's printed text. Each names text of its user
// part that must never be shown.

#include <cstddef>

namespace mivu::test_addresses {

struct AddressForm {
  const char* label;
  const char* address;
  // Text of the user part: shown nowhere.
  const char* secret;
  // The user part's raw '@', '/', '?', '#' and '|', in that order; an
  // address with any is refused by whatever connects.
  const char* raw;
};

inline constexpr AddressForm kAddressForms[] = {
    {"a plain password", "http://demo:PW-SECRET@127.0.0.1:1", "PW-SECRET", ""},
    {"an '@' in the password", "http://demo:PW-SECRET@hunter2-0000@127.0.0.1:1", "hunter2-0000", "@"},
    {"a '/' in the password", "http://demo:PW-SECRET/hunter2-0000@127.0.0.1:1", "PW-SECRET", "/"},
    {"a '?' in the password", "http://demo:PW-SECRET?hunter2-0000@127.0.0.1:1", "PW-SECRET", "?"},
    {"a '#' in the password", "http://demo:PW-SECRET#hunter2-0000@127.0.0.1:1", "PW-SECRET", "#"},
    {"a '|' in the password", "http://demo:PW-SECRET|hunter2-0000@127.0.0.1:1", "PW-SECRET", "|"},
    {"every one in the password", "https://demo:PW|SECRET#h?u/n@ter2@127.0.0.1:1", "SECRET", "@/?#|"},
    {"a path behind the host", "http://demo:PW-SECRET/a@127.0.0.1:1/jellyfin", "PW-SECRET", "/"},
    {"a percent-encoded password", "http://demo:PW%40SECRET%2Fhunter2@127.0.0.1:1", "SECRET", ""},
    {"a user name alone", "http://SECRET-USER/x@127.0.0.1:1", "SECRET-USER", "/"},
    {"a scheme in capitals", "HTTP://demo:PW-SECRET@127.0.0.1:1", "PW-SECRET", ""},
};

}  // namespace mivu::test_addresses
