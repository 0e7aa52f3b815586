#pragma once

#include <string>
#include <string_view>

namespace mivu::tools {

// How a server address that a user typed into a setting is read, by the
// add-ons and by the test host alike, so the host can say at once why the
// add-on will not connect.

// The scheme `address` starts with, lower-cased: a letter, then letters,
// digits, '+', '-' or '.', then "://". Empty when it starts with none; such
// an address is read as an http address.
std::string AddressScheme(std::string_view address);

// Why `address` cannot be connected to, without repeating any of its text
// but a scheme, in the order checked: a space or a control character ("it
// is not a valid address: it starts with a space"), a scheme other than
// http and https, a start where no host can be ("//host", "/path",
// "http:/host"), its user part (ServerAddressUserPartProblem), then what
// libcurl would refuse ("it is not a valid address: its port is above
// 65535", see AddressFormProblem). Empty when it can, and for an empty
// address.
std::string ServerAddressProblem(std::string_view address);

}  // namespace mivu::tools
