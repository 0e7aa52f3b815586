// A configuration read from a text, freed when it goes out of scope.
#pragma once

#include <memory>
#include <string>

#include "config/config_file.h"

struct ConfigDeleter {
  void operator()(config_file_t* config) const { config_file_free(config); }
};
using Config = std::unique_ptr<config_file_t, ConfigDeleter>;

// `path` names the file the text stands for, where includes are found.
inline Config FromText(std::string text, const char* path = nullptr) {
  return Config(config_file_new_from_string(text.data(), path));
}
