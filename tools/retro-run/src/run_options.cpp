/*
 * Turns the command line into a RunOptions, or into an error text for the first problem met.
 * ParseRunOptions builds two tables, one of options that take a value and one of plain flags,
 * whose handlers write straight into its local options. One loop then looks up each argument and
 * runs its handler, and treats what is neither an option nor dash-led as the core path. Checks
 * that need the whole command line, such as a missing core, come after the loop. An option added
 * to a table also needs its lines in UsageText, which is written by hand.
 */
#include "run_options.h"

#include <charconv>
#include <functional>
#include <unordered_map>

namespace retrorun {
namespace {

// Accepts plain decimal digits only. from_chars takes no leading space or plus sign and, for an
// unsigned type, no minus; it reports empty text and values beyond 64 bits as errors. Comparing
// stop with end rejects trailing characters: "12x" parses 12 but stops at the x.
std::optional<uint64_t> ParsePositive(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value == 0) return std::nullopt;
  return value;
}

// KEY=VALUE with a non-empty key.
bool SplitAssignment(const std::string& text, std::string* key, std::string* value) {
  // The first equals sign splits, so a value may hold more of them: "a=b=c" gives key "a" and
  // value "b=c". "a=" gives an empty value, which is accepted.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  *key = text.substr(0, equals);
  *value = text.substr(equals + 1);
  return true;
}

// Shared by the usage text and the --refuse error, so both follow AllServices() when a service is
// added.
std::string ServiceNames() {
  std::string names;
  for (Service service : AllServices()) {
    if (!names.empty()) names += ", ";
    names += ServiceName(service);
  }
  return names;
}

}  // namespace

// The defaults in parentheses are plain text, not read from RunOptions: a changed default, such as
// 600 for frames, must be changed here as well.
std::string UsageText() {
  return "Usage: retro-run CORE.so [options]\n"
         "Loads a libretro core, runs it without content for a number of frames and\n"
         "writes what it shows and plays. Frames are numbered from 1.\n"
         "\n"
         "  --frames N             frames to run (600)\n"
         "  --input SCRIPT         pad script: lines \"FRAME PORT BUTTONS\"; from FRAME on,\n"
         "                         PORT (0-7) holds BUTTONS, a comma list of B, Y, SELECT,\n"
         "                         START, UP, DOWN, LEFT, RIGHT, A, X, L, R, L2, R2, L3, R3,\n"
         "                         or - for none; # starts a comment\n"
         "  --png-dir DIR          write frames as DIR/frame-NNNNNN.png\n"
         "  --png-every N          only every Nth frame (1)\n"
         "  --wav FILE             write all audio to FILE\n"
         "  --set KEY=VALUE        core option value (else its first value); repeatable\n"
         "  --set-at FRAME:KEY=VALUE\n"
         "                         change a core option before FRAME; repeatable\n"
         "  --save-state FILE      save a state after the last frame\n"
         "  --load-state FILE      load a state before the first frame\n"
         "  --save-dir DIR         offer DIR as the save directory (none offered otherwise)\n"
         "  --system-dir DIR       offer DIR as the system directory (none offered otherwise)\n"
         "  --vfs none|1|2|3       virtual file system version offered (3)\n"
         "  --no-framebuffer       do not offer the software framebuffer\n"
         "  --framebuffer-pitch N  bytes from one framebuffer row to the next, a multiple\n"
         "                         of 4 up to 32768 (the row width)\n"
         "  --no-bitmasks          do not offer pad state as bit masks\n"
         "  --refuse SERVICE       refuse one environment service; repeatable. SERVICE is\n"
         "                         one of " +
         ServiceNames() +
         "\n"
         "  --reenv                call retro_set_environment again after loading, refusing\n"
         "                         log interface, options and file system in that call\n"
         "  --help                 show this text\n"
         "\n"
         "Log lines of the core go to stderr with their level. Exit status: 0 done,\n"
         "1 the run failed, 2 bad arguments, among them an output that would replace\n"
         "the core, the pad script, the state loaded (but by --save-state) or another\n"
         "output (a frame file is checked again as the run reaches it).\n";
}

ParsedOptions ParseRunOptions(const std::vector<std::string>& arguments) {
  RunOptions options;
  std::string error;
  // Each handler takes the option's value and returns an error text or "".
  using Handler = std::function<std::string(const std::string&)>;
  // Makes a handler that stores a number through target. The handler keeps the raw pointer, so
  // target must outlive the table; here it is a field of options or the local pitch, both declared
  // before the tables.
  const auto positive = [](uint64_t* target, const char* name) {
    // The return type is spelled out because the two returns differ, a std::string and a literal,
    // and could not be deduced.
    return [target, name](const std::string& value) -> std::string {
      const auto number = ParsePositive(value);
      if (!number) return std::string(name) + " needs a whole number above 0, not '" + value + "'";
      *target = *number;
      return "";
    };
  };
  // An empty value is refused because an empty string in RunOptions stands for an option not
  // given, as with png_directory; without this check, a path left empty by a script would silently
  // turn the output off.
  const auto text = [](std::string* target, const char* name) {
    return [target, name](const std::string& value) -> std::string {
      if (value.empty()) return std::string(name) + " needs a non-empty value";
      *target = value;
      return "";
    };
  };
  // Held apart from options until the checks after the loop have passed. It stays 0 when the
  // option is absent, a value ParsePositive never lets a user enter.
  uint64_t pitch = 0;
  const std::unordered_map<std::string, Handler> with_value = {
      {"--frames", positive(&options.frames, "--frames")},
      {"--input", text(&options.input_script, "--input")},
      {"--png-dir", text(&options.png_directory, "--png-dir")},
      {"--png-every", positive(&options.png_every, "--png-every")},
      {"--wav", text(&options.wav_path, "--wav")},
      {"--save-state", text(&options.save_state_path, "--save-state")},
      {"--load-state", text(&options.load_state_path, "--load-state")},
      {"--save-dir", text(&options.environment.save_directory, "--save-dir")},
      {"--system-dir", text(&options.environment.system_directory, "--system-dir")},
      {"--framebuffer-pitch", positive(&pitch, "--framebuffer-pitch")},
      {"--set",
       [&](const std::string& value) -> std::string {
         std::string key, setting;
         if (!SplitAssignment(value, &key, &setting)) return "--set needs KEY=VALUE, not '" + value + "'";
         // A key given again replaces the earlier value, so the last --set wins.
         options.option_values[key] = setting;
         return "";
       }},
      {"--set-at",
       [&](const std::string& value) -> std::string {
         const size_t colon = value.find(':');
         TimedOptionChange change;
         // Splits at the first colon: "30:speed=fast" gives frame 30, key "speed" and value
         // "fast". Without a colon, frame is empty and the check below stops before its substr,
         // where npos + 1 would wrap to 0 and take the whole text as the assignment.
         const auto frame = colon == std::string::npos ? std::nullopt : ParsePositive(value.substr(0, colon));
         if (!frame || !SplitAssignment(value.substr(colon + 1), &change.key, &change.value))
           return "--set-at needs FRAME:KEY=VALUE, not '" + value + "'";
         change.frame = *frame;
         // Kept in command line order, not sorted by frame, and a key may occur more than once.
         options.option_changes.push_back(change);
         return "";
       }},
      {"--vfs",
       [&](const std::string& value) -> std::string {
         // Version 0 stands for no file system at all; the digits map to themselves, as in '3' -
         // '0' = 3.
         if (value == "none") options.environment.vfs_version = 0;
         else if (value == "1" || value == "2" || value == "3") options.environment.vfs_version = value[0] - '0';
         else return "--vfs needs none, 1, 2 or 3, not '" + value + "'";
         return "";
       }},
      {"--refuse",
       [&](const std::string& value) -> std::string {
         const auto service = ServiceFromName(value);
         if (!service) return "--refuse needs one of " + ServiceNames() + ", not '" + value + "'";
         options.environment.refused.insert(*service);
         return "";
       }},
  };
  // The two --no- flags are short forms of --refuse: they insert into the same collection of
  // refused services.
  const std::unordered_map<std::string, std::function<void()>> flags = {
      {"--no-framebuffer", [&] { options.environment.refused.insert(Service::kFramebuffer); }},
      {"--no-bitmasks", [&] { options.environment.refused.insert(Service::kBitmasks); }},
      {"--reenv", [&] { options.reenv = true; }},
      {"--help", [&] { options.help = true; }},
  };

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (const auto flag = flags.find(argument); flag != flags.end()) {
      flag->second();
    } else if (const auto option = with_value.find(argument); option != with_value.end()) {
      if (i + 1 == arguments.size()) return {std::nullopt, argument + " needs a value"};
      // The next argument is taken as the value whatever it looks like, so "--wav --help" names a
      // file "--help". The increment keeps the loop from reading it again as an option.
      error = option->second(arguments[++i]);
      if (!error.empty()) return {std::nullopt, error};
    } else if (argument.starts_with("-")) {
      // A lone "-" ends up here too. A core whose name begins with a dash has to be given with a
      // path in front, as in "./-core.so".
      return {std::nullopt, "unknown option '" + argument + "'"};
    } else if (options.core_path.empty()) {
      options.core_path = argument;
    } else {
      return {std::nullopt, "only one core can be run, got '" + options.core_path + "' and '" + argument + "'"};
    }
  }
  // Cores address framebuffer rows in whole pixels.
  if (pitch % 4 != 0) return {std::nullopt, "--framebuffer-pitch needs a multiple of 4, not " + std::to_string(pitch)};
  if (pitch > kMaxFramebufferPitch)
    return {std::nullopt, "--framebuffer-pitch needs at most " + std::to_string(kMaxFramebufferPitch) + ", not " +
                              std::to_string(pitch)};
  options.environment.framebuffer_pitch = pitch;
  // Comes before the core check so that --help works on its own. It does not excuse other
  // mistakes: an unknown option next to --help has already returned its error.
  if (options.help) return {options, ""};
  if (options.core_path.empty()) return {std::nullopt, "no core given"};
  return {options, ""};
}

}  // namespace retrorun
