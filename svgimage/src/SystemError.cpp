#include "SystemError.h"

#include <cstring>

namespace svgimage {

std::string SystemErrorText(int error) {
  char text[128];
  // GNU strerror_r: the text may or may not be in `text`.
  return strerror_r(error, text, sizeof(text));
}

}  // namespace svgimage
