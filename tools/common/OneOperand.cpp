#include "OneOperand.h"

#include <cstdio>
#include <cstring>

namespace mivu::tools {

std::optional<int> CheckOneOperand(int argc, char** argv, const char* usage) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(usage, stderr);
    return 2;
  }
  return std::nullopt;
}

}  // namespace mivu::tools
