#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SvgGeometry.h"
#include "SvgRepeatedDrawing.h"

namespace svgimage {

// The pixels librsvg allocates for what a document draws into surfaces of
// their own, at the size it is drawn: a pattern's tile for each shape it
// paints (the tile's size at the scale it is drawn, by the shape's box for
// objectBoundingBox units), each filter's primitives, on surfaces the size of
// the picture, for each element it applies to, and raster images in data:
// URLs at their decoded size. Drawing them again (a <use>, a marker, a
// pattern or filter drawing its content) multiplies them, at the scale the
// references give. Fed with the elements in document order alongside the
// RepeatedDrawing that follows those references.
class DrawnPixels {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // An element opens; `attributes` are those without a prefix, and
  // xlink:href as "href". `firstReference` is reuse.References() before
  // the element's own references (its <use> and markers) were made.
  void StartElement(const std::string& element, const Attributes& attributes, RepeatedDrawing& reuse,
                    size_t firstReference);
  void EndElement();

  // Why the document cannot be drawn within a bound: it holds an SVG
  // document, or an image of a kind not read here, in a data: URL that
  // librsvg would draw. Empty when none.
  const std::string& Refusal() const { return m_refusal; }

  struct Cost {
    // Pixels allocated for each pixel of the picture drawn (the picture's
    // viewport in user units is `viewportArea`).
    double perPixel = 0;
    // The most allocated at once for one pattern's tile or one filter's
    // results, for each pixel drawn.
    double peakPerPixel = 0;
    // Pixels of the raster images decoded, whatever the size drawn.
    double fixed = 0;
  };
  // `styleSheets` are the document's style sheets; `anySheet` says a sheet
  // may come from elsewhere.
  Cost Evaluate(const RepeatedDrawing& reuse, double viewportArea, std::string_view styleSheets,
                bool anySheet) const;

 private:
  // What the open elements give the elements inside them.
  struct Open {
    double scale = 1;  // the user units' stretch over the root's
    double fontSize = 12;
    double strokeWidth = 1;
    size_t fill = RepeatedDrawing::kNone;  // paint servers, by Name
    size_t stroke = RepeatedDrawing::kNone;
    size_t filter = RepeatedDrawing::kNone;  // the <filter> it is inside
  };
  struct Pattern {
    std::optional<bool> userSpace;
    std::optional<bool> contentBox;
    std::optional<Length> width, height;
    std::optional<BoxSize> viewBox;
    double stretch = 1;  // of its patternTransform
    size_t href = RepeatedDrawing::kNone;
  };
  struct Filter {
    double primitives = 0;
    double results = 0;     // primitives that keep a named result
  };
  // A shape painted with a pattern, or an element a filter applies to.
  struct Site {
    size_t named;      // innermost element with an id around it
    size_t target;     // the pattern or filter (a number from Name)
    double scale;      // the user units' stretch at the site
    std::optional<BoxSize> box;
    size_t reference;  // the reference drawing the target's content
    bool filter;
  };
  // What a <use> or marker reference draws at: the stretch at the
  // reference.
  struct Scaled {
    size_t reference;
    double scale;
  };

  struct Tally;

  void ReadRoot(const Attributes& attributes);
  // A length in user units, a percentage of the root's viewport.
  double UserUnits(const Length& length) const;
  void ReadDefinition(const std::string& element, const Attributes& attributes, RepeatedDrawing& reuse,
                      const Open& open);
  void ReadDataUrl(const std::string& element, const std::string& href);
  // The pattern with what it takes from those it refers to.
  Pattern Resolved(size_t pattern) const;
  // A drawing's stretch at `scale` over where `target`'s content stands,
  // squared, at least 1.
  double Relative(size_t target, double scale) const;
  // What a site allocates, in user units squared (the picture's viewport
  // is `viewportArea` of them); raises `peak` to a filter's surfaces.
  double SiteArea(const Site& site, double viewportArea, double& peak) const;
  double TileArea(const Pattern& pattern, const Site& site) const;
  // The patterns and filters that the style sheets name, or all of them
  // when a sheet may name any.
  std::vector<size_t> StyledTargets(const RepeatedDrawing& reuse, std::string_view styleSheets,
                                    bool anySheet) const;
  // What a style sheet giving each of `targets` to each element that may
  // take one allocates; raises `peak` as SiteArea does.
  void AddStyledSites(const std::vector<size_t>& targets, double viewportArea, Tally& tally, double& peak) const;
  double ContentScale(const Pattern& pattern, const Site& site) const;

  std::vector<Open> m_open;
  double m_rootViewport = 512;
  std::map<size_t, Pattern> m_patterns;
  std::map<size_t, Filter> m_filters;
  // The stretch at each named element's parent, where its content stands.
  std::map<size_t, double> m_parentScale;
  std::vector<Site> m_sites;
  std::vector<Scaled> m_scaled;
  // Elements that a style sheet could give a pattern or filter.
  std::vector<Site> m_styleable;
  double m_rasterPixels = 0;
  std::string m_refusal;
};

}  // namespace svgimage
