// Parses arbitrary text as a configuration, then reads every key back
// through the typed getters and writes it out.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  config_file_t* config = config_file_new_from_string(text.data(), nullptr);
  if (config == nullptr) return 0;
  for (const config_entry_list* entry = config->entries; entry != nullptr; entry = entry->next) {
    if (entry->key == nullptr) continue;
    int i;
    unsigned u;
    uint64_t u64;
    size_t sz;
    double d;
    float f;
    bool b;
    char c;
    char buffer[16];
    config_get_int(config, entry->key, &i);
    config_get_uint(config, entry->key, &u);
    config_get_hex(config, entry->key, &u);
    config_get_uint64(config, entry->key, &u64);
    config_get_size_t(config, entry->key, &sz);
    config_get_double(config, entry->key, &d);
    config_get_float(config, entry->key, &f);
    config_get_bool(config, entry->key, &b);
    config_get_char(config, entry->key, &c);
    config_get_array(config, entry->key, buffer, sizeof(buffer));
  }
  config_set_string(config, "fuzz", "1");
  // A stream that drops what it is given: no file of the machine is touched.
  cookie_io_functions_t drop{};
  drop.write = [](void*, const char*, size_t size) { return static_cast<ssize_t>(size); };
  FILE* sink = fopencookie(nullptr, "w", drop);
  if (sink != nullptr) {
    config_file_dump(config, sink, true);
    std::fclose(sink);
  }
  config_file_free(config);
  return 0;
}
