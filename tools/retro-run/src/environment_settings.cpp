/*
 * Maps the environment services to their command-line names and back through a single table. Both
 * lookups scan that table from the top, and AllServices lists the services in its order, so a new
 * service needs just one new row here.
 */
#include "environment_settings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace retrorun {
namespace {

constexpr std::pair<Service, std::string_view> kNames[] = {
    {Service::kLog, "log"},
    {Service::kNoGame, "no-game"},
    {Service::kVariables, "variables"},
    {Service::kVariableUpdate, "variable-update"},
    {Service::kPixelFormat, "pixel-format"},
    {Service::kGeometry, "geometry"},
    {Service::kFramebuffer, "framebuffer"},
    {Service::kBitmasks, "bitmasks"},
    {Service::kInputDescriptors, "input-descriptors"},
    {Service::kSaveDirectory, "save-dir"},
    {Service::kSystemDirectory, "system-dir"},
    {Service::kShutdown, "shutdown"},
    {Service::kVfs, "vfs"},
};

}  // namespace

// Relies on each Service having a row in kNames, because the search result is used without a test
// for the end.
std::string_view ServiceName(Service service) {
  const auto found = std::find_if(std::begin(kNames), std::end(kNames),
                                  [&](const auto& entry) { return entry.first == service; });
  return found->second;
}

// The match is exact and case-sensitive: "vfs" gives kVfs, while "VFS" gives nullopt.
std::optional<Service> ServiceFromName(std::string_view name) {
  const auto found =
      std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& entry) { return entry.second == name; });
  if (found == std::end(kNames)) return std::nullopt;
  return found->first;
}

std::vector<Service> AllServices() {
  std::vector<Service> services;
  for (const auto& entry : kNames) services.push_back(entry.first);
  return services;
}

}  // namespace retrorun
