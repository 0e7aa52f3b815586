#include "mivu/tools/ShownLocation.h"

#include "AsciiCase.h"
#include "LocationShower.h"
#include "mivu/tools/ControlEscapes.h"

namespace mivu::tools {

std::string ShownLocation(std::string_view location) {
  LocationShower shower;
  shower.Location(location);
  return EscapeControlCharacters(shower.Take());
}

std::string ShownPath(std::string_view path) {
  const std::string_view firstSegment = path.substr(0, path.find('/'));
  return firstSegment.find(':') == std::string_view::npos ? EscapeControlCharacters(path) : ShownLocation(path);
}

std::string ShownHeaderList(std::string_view headers) {
  LocationShower shower;
  shower.HeaderList(headers);
  return EscapeControlCharacters(shower.Take());
}

std::string ShownStreamProperty(std::string_view name, std::string_view value) {
  return AsciiLowerCase(name).ends_with("_headers") ? ShownHeaderList(value) : ShownLocation(value);
}

}  // namespace mivu::tools
