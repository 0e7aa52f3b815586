// retro-run: runs a libretro core headless; see UsageText.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "front_end.h"
#include "output_check.h"
#include "run_options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  retrorun::ParsedOptions parsed = retrorun::ParseRunOptions(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "retro-run: %s\nTry 'retro-run --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(retrorun::UsageText().c_str(), stdout);
    return 0;
  }
  // Refused before anything is written, as an option that makes no sense.
  if (const std::string clash = retrorun::OutputCheck(*parsed.options).BeforeTheRun(); !clash.empty()) {
    std::fprintf(stderr, "retro-run: %s\n", clash.c_str());
    return 2;
  }
  // A run that cannot go on (memory ran out, a file failed under us) ends
  // with the reason, never with an abort.
  try {
    return retrorun::FrontEnd(std::move(*parsed.options)).Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "retro-run: the run failed: %s\n", error.what());
    return 1;
  }
}
