#pragma once

// Names of table-driven cases: each case struct has a `name` text, which
// becomes the test's name (letters and digits kept, the rest '_') and what
// GoogleTest prints for the case.

#include <cctype>
#include <ostream>
#include <string>

namespace svgimage_test {

struct CaseName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    std::string name = info.param.name;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) {
        c = '_';
      }
    }
    return name;
  }
};

}  // namespace svgimage_test

// Prints a case by its name: declare in the case's own namespace with
// `SVGIMAGE_PRINT_CASE_BY_NAME(CaseType)`.
#define SVGIMAGE_PRINT_CASE_BY_NAME(CaseType) \
  inline void PrintTo(const CaseType& c, std::ostream* out) { *out << c.name; }
