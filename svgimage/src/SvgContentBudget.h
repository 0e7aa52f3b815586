#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace svgimage {

// What a look at an SVG document's XML found, before librsvg gets it.
struct ContentBudgetVerdict {
  enum class Outcome {
    kFits,          // well-formed and within the budget
    kNotWellFormed,  // librsvg would refuse it too
    kOverBudget,    // `reason` says which limit it passes
  };
  Outcome outcome = Outcome::kFits;
  std::string reason;
};

// Reads the document with libxml2 the way librsvg does (same options, only
// the internal entities librsvg knows, entities replaced) and measures what
// the document makes librsvg do beyond what its bytes write out: text and
// attribute values that entities add, and text and shapes that <use>
// elements and markers draw again. What stands in the file, however long,
// passes. The limits are in SvgLimits.h. Nothing but `data` is read: no
// file, no network.
ContentBudgetVerdict CheckContentBudget(const uint8_t* data, size_t size);

}  // namespace svgimage
