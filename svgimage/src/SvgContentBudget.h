#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "SvgDrawnPixels.h"
#include "SvgRepeatedDrawing.h"

namespace svgimage {

// What a document draws into surfaces of its own, as read from its XML.
struct DocumentPixels {
  RepeatedDrawing reuse;
  DrawnPixels pixels;
  std::string styleSheets;
  bool anySheet = false;

  // At a viewport of `viewportArea` user units squared.
  DrawnPixels::Cost At(double viewportArea) const {
    return pixels.Evaluate(reuse, viewportArea, styleSheets, anySheet);
  }
};

// What a look at an SVG document's XML found, before librsvg gets it.
struct ContentBudgetVerdict {
  enum class Outcome {
    kFits,          // well-formed and within the budget
    kNotWellFormed,  // librsvg would refuse it too
    kOverBudget,    // `reason` says which limit it passes
  };
  Outcome outcome = Outcome::kFits;
  std::string reason;
  // When it fits: what its drawing allocates, which depends on the size it
  // is drawn at (see DrawnPixels).
  std::shared_ptr<const DocumentPixels> pixels;
};

// Reads the document with libxml2 the way librsvg does (same options, only
// the internal entities librsvg knows, entities replaced) and measures what
// the document makes librsvg do beyond what its bytes write out: text and
// attribute values that entities add, and text and shapes that <use>
// elements, markers and patterns draw again; and data: URLs that librsvg
// would draw as documents of their own. What stands in the file, however
// long, passes. The limits are in SvgLimits.h. Nothing but `data` is read: no
// file, no network.
ContentBudgetVerdict CheckContentBudget(const uint8_t* data, size_t size);

}  // namespace svgimage
