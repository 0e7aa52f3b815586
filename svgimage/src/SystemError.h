#pragma once

#include <string>

namespace svgimage {

// The system's text for an errno value ("No such file or directory").
std::string SystemErrorText(int error);

}  // namespace svgimage
