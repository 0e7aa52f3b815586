// The PVR add-on's server address as the pvr job judges and prints it: by
// the add-on's own rules, so the job can say at once why the add-on will
// not connect, and never show what the address's user part holds.

#include <mivu/tools/UrlUserPart.h>

#include "PvrJob.h"
#include "TextCase.h"

namespace mivu::host {

namespace {

// The scheme the address starts with, lower-cased: a letter, then letters,
// digits, '+', '-' or '.', then "://". Empty when it starts with none, and
// the add-on then reads it as an http address.
std::string AddressScheme(const std::string& address) {
  const size_t end = address.find("://");
  if (end == std::string::npos || end == 0) return {};
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!isLetter(address[0])) return {};
  for (size_t i = 1; i < end; ++i) {
    const char c = address[i];
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
  }
  return LowerCase(address.substr(0, end));
}

std::string AsUrl(const std::string& address) {
  return AddressScheme(address).empty() ? "http://" + address : address;
}

}  // namespace

std::string ServerAddressProblem(const std::string& address) {
  if (address.empty()) return {};
  const std::string scheme = AddressScheme(address);
  if (!scheme.empty() && scheme != "http" && scheme != "https") return "its scheme '" + scheme + "' is not http or https";
  return tools::UserPartEncodingAdvice(tools::UnusableServerAddressCharacters(AsUrl(address)));
}

std::string PrintedServerAddress(const std::string& address) { return RedactSecrets(AsUrl(address)); }

}  // namespace mivu::host
