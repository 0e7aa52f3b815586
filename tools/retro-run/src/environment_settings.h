// Which environment services retro-run offers a core, and with what.
#ifndef RETRO_RUN_ENVIRONMENT_SETTINGS_H
#define RETRO_RUN_ENVIRONMENT_SETTINGS_H

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace retrorun {

// One environment service each; every one can be refused for tests.
enum class Service {
  kLog,               // log interface
  kNoGame,            // support for running without content
  kVariables,         // declaring and reading core options
  kVariableUpdate,    // telling the core its options changed
  kPixelFormat,       // XRGB8888
  kGeometry,          // geometry changes
  kFramebuffer,       // the front end's software framebuffer
  kBitmasks,          // pad state as one bit mask
  kInputDescriptors,  // naming the buttons
  kSaveDirectory,
  kSystemDirectory,
  kShutdown,
  kVfs,               // virtual file system
};

// The name used on the command line ("log", "no-game", ...).
std::string_view ServiceName(Service service);
std::optional<Service> ServiceFromName(std::string_view name);
std::vector<Service> AllServices();

// The largest framebuffer side offered, and the widest row: that many
// pixels of 4 bytes.
constexpr unsigned kMaxFramebufferSide = 8192;
constexpr size_t kMaxFramebufferPitch = kMaxFramebufferSide * 4;

struct EnvironmentSettings {
  std::set<Service> refused;
  // Bytes from one framebuffer row to the next; 0 gives the row's own width.
  size_t framebuffer_pitch = 0;
  // 0 offers no virtual file system; 1..3 that interface version.
  unsigned vfs_version = 3;
  // Empty: the directory is not offered.
  std::string save_directory;
  std::string system_directory;

  bool Offers(Service service) const { return !refused.contains(service); }
};

}  // namespace retrorun

#endif
