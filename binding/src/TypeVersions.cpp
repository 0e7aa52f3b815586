#include "mivu/TypeVersions.h"

namespace mivu::addon {

namespace {

struct TypeVersion {
  int type;
  const char* version;
};

constexpr TypeVersion kMinimumVersions[] = {
    {0, "2.0.3"},   {1, "5.15.0"},  {2, "1.1.0"},   {3, "1.0.4"},   {4, "1.0.0"},
    {5, "1.1.11"},  {6, "1.0.0"},   {102, "4.0.0"}, {103, "3.0.0"}, {104, "8.2.0"},
    {105, "3.4.0"}, {106, "3.0.0"}, {107, "9.2.0"}, {108, "2.2.0"}, {109, "5.0.0"},
    {110, "3.0.1"}, {111, "3.1.0"}, {112, "2.1.0"}, {113, "1.1.0"},
};

}  // namespace

const char* GetTypeMinVersion(int type) {
  for (const TypeVersion& entry : kMinimumVersions) {
    if (entry.type == type) {
      return entry.version;
    }
  }
  return "0.0.0";
}

}  // namespace mivu::addon
