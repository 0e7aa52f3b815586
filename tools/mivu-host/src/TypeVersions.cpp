/*
 * Decides whether an add-on's interface version for one type number fits this host. A constant
 * table holds the accepted range of each type, and the lookups by type search it through Find.
 * CheckType turns the version texts into numbers with Version::Parse and reports the first reason
 * for refusal it meets.
 */
#include "mivuhost/TypeVersions.h"

#include <charconv>

namespace mivu::host {

namespace {

struct HostTypeVersion {
  int type;
  const char* minimum;
  const char* current;
};

// The interface versions this host speaks: add-ons built against any version
// from `minimum` to `current` are accepted.
constexpr HostTypeVersion kHostVersions[] = {
    {0, "2.0.3", "2.0.4"},   {1, "5.15.0", "5.15.1"}, {2, "1.1.0", "1.1.0"},   {3, "1.0.4", "1.0.6"},
    {4, "1.0.0", "1.0.4"},   {5, "1.1.11", "1.1.11"}, {6, "1.0.0", "1.0.4"},   {102, "4.0.0", "4.0.0"},
    {103, "3.0.0", "3.0.0"}, {104, "8.2.0", "8.2.0"}, {105, "3.4.0", "3.4.0"}, {106, "3.0.0", "3.0.0"},
    {107, "9.2.0", "9.2.1"}, {108, "2.2.0", "2.2.0"}, {109, "5.0.0", "5.0.0"}, {110, "3.0.1", "3.0.1"},
    {111, "3.1.0", "3.1.0"}, {112, "2.1.0", "2.1.0"}, {113, "1.1.0", "1.1.0"},
};

const HostTypeVersion* Find(int type) {
  for (const HostTypeVersion& entry : kHostVersions) {
    if (entry.type == type) {
      return &entry;
    }
  }
  return nullptr;
}

// from_chars takes a minus sign for an int, so negative values are turned away here. The cursor
// moves only on success, to the first character after the digits.
bool ParsePart(const char*& cursor, const char* end, int& value) {
  const auto result = std::from_chars(cursor, end, value);
  if (result.ec != std::errc() || value < 0) {
    return false;
  }
  cursor = result.ptr;
  return true;
}

}  // namespace

bool Version::Parse(const std::string& text, Version& version) {
  version = Version();
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  int* parts[] = {&version.major, &version.minor, &version.patch};
  for (size_t i = 0; i < 3; ++i) {
    if (!ParsePart(cursor, end, *parts[i])) {
      return false;
    }
    if (cursor == end) {
      return true;
    }
    if (*cursor != '.' || i == 2) {
      return false;
    }
    ++cursor;
  }
  return false;
}

const std::vector<int>& KnownTypes() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<int> types = [] {
    std::vector<int> list;
    for (const HostTypeVersion& entry : kHostVersions) {
      list.push_back(entry.type);
    }
    return list;
  }();
  return types;
}

const char* HostMinVersion(int type) {
  const HostTypeVersion* entry = Find(type);
  return entry ? entry->minimum : "0.0.0";
}

const char* HostVersion(int type) {
  const HostTypeVersion* entry = Find(type);
  return entry ? entry->current : "0.0.0";
}

TypeCheck CheckType(int type, const std::string& addonVersion, const std::string& addonMinVersion) {
  // The version "0.0.0" marks a type the add-on does not use; its check stays ok whatever the
  // minimum says.
  TypeCheck check{type, addonVersion, addonMinVersion, addonVersion != "0.0.0", true, ""};
  if (!check.used) {
    return check;
  }
  Version version;
  Version minimum;
  Version hostMin;
  Version hostCurrent;
  // The order matters: the newer-than test fills hostCurrent, which the last test compares with.
  // For type 107 (9.2.0 to 9.2.1), version 9.2.1 with minimum 9.3.0 passes both range tests and is
  // refused by the last.
  if (!Version::Parse(addonVersion, version) || !Version::Parse(addonMinVersion, minimum)) {
    check.ok = false;
    check.problem = "unreadable version";
  } else if (Find(type) == nullptr) {
    check.ok = false;
    check.problem = "type unknown to the host";
  } else if (Version::Parse(HostMinVersion(type), hostMin) && version < hostMin) {
    check.ok = false;
    check.problem = std::string("older than the host's minimum ") + HostMinVersion(type);
  } else if (Version::Parse(HostVersion(type), hostCurrent) && version > hostCurrent) {
    check.ok = false;
    check.problem = std::string("newer than the host's ") + HostVersion(type);
  } else if (minimum > hostCurrent) {
    check.ok = false;
    check.problem = std::string("needs at least ") + addonMinVersion + ", host has " + HostVersion(type);
  }
  return check;
}

}  // namespace mivu::host
