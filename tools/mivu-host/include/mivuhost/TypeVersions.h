#pragma once

#include <string>
#include <vector>

namespace mivu::host {

// A dotted version "major.minor.patch"; missing parts read as 0.
struct Version {
  int major = 0;
  int minor = 0;
  int patch = 0;

  static bool Parse(const std::string& text, Version& version);
  auto operator<=>(const Version&) const = default;
};

// The interface types this host knows, in order.
const std::vector<int>& KnownTypes();
// The versions this host speaks for a type: the oldest add-on version it
// accepts and its own version. "0.0.0" for both when it does not know it.
const char* HostMinVersion(int type);
const char* HostVersion(int type);

// The host's verdict on one type of an add-on.
struct TypeCheck {
  int type;
  std::string addonVersion;
  std::string addonMinVersion;
  bool used;  // the add-on names a version other than "0.0.0"
  bool ok;
  std::string problem;
};

// Checks an add-on's version and minimum version for one type against the
// host: a used type must be known to the host, its version must lie between
// the host's minimum and the host's version, and the host's version must not
// be older than the add-on's minimum.
TypeCheck CheckType(int type, const std::string& addonVersion, const std::string& addonMinVersion);

}  // namespace mivu::host
