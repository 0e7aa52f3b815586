// Fuzzes the host's readers of outside files: the language catalogue and the
// settings seed file. Bad input must give an error, never a crash or hang.

#include <cstddef>
#include <cstdint>
#include <string>

#include "mivuhost/LanguageStrings.h"
#include "mivuhost/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string error;
  mivu::host::LanguageStrings strings;
  if (!strings.LoadText(input, error) && error.empty()) {
    __builtin_trap();
  }
  mivu::host::SettingsStore settings;
  if (!settings.LoadText(input, error) && error.empty()) {
    __builtin_trap();
  }
  return 0;
}
