// The command line of retro-run.
#ifndef RETRO_RUN_RUN_OPTIONS_H
#define RETRO_RUN_RUN_OPTIONS_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "environment_settings.h"

namespace retrorun {

// A core option changed from a given frame on (--set-at).
struct TimedOptionChange {
  uint64_t frame;
  std::string key;
  std::string value;
};

struct RunOptions {
  std::string core_path;
  uint64_t frames = 600;
  std::string input_script;  // empty: no button is pressed
  std::string png_directory;  // empty: no PNG is written
  uint64_t png_every = 1;
  std::string wav_path;
  std::map<std::string, std::string> option_values;
  std::vector<TimedOptionChange> option_changes;
  std::string save_state_path;
  std::string load_state_path;
  EnvironmentSettings environment;
  bool reenv = false;
  bool help = false;
};

struct ParsedOptions {
  std::optional<RunOptions> options;  // nullopt: error tells why
  std::string error;
};

// Parses the arguments after the program name.
ParsedOptions ParseRunOptions(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace retrorun

#endif
