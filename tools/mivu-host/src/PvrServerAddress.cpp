// The PVR add-on's server address as the pvr job prints it: read by the
// add-on's own rules, and never showing what the address's user part holds.

#include <mivu/tools/ServerAddress.h>
#include <mivu/tools/ShownLocation.h>

#include "PvrJob.h"

namespace mivu::host {

namespace {

std::string AsUrl(const std::string& address) {
  return tools::AddressScheme(address).empty() ? "http://" + address : address;
}

}  // namespace

std::string ServerAddress(Host& host) { return host.Settings().ReadString("jellyfinServerAddress").value_or(""); }

std::string PrintedServerAddress(const std::string& address) { return tools::ShownLocation(AsUrl(address)); }

}  // namespace mivu::host
