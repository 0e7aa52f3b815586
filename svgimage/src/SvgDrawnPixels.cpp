/*
 * Estimates the pixels librsvg allocates beyond the picture itself for pattern tiles, filter
 * surfaces and inline raster images. While elements open and close, a stack of inherited state
 * gives them their stretch, font size and paints, and painted or filtered elements are recorded as
 * sites without looking up what they name. Evaluate then resolves those names, prices the sites
 * and weights the references that draw content again. Both phases share the numbers and reference
 * indices of one RepeatedDrawing, so they need the same object. A shape whose box is unknown
 * counts as infinitely large.
 */
#include "SvgDrawnPixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "SvgCssText.h"
#include "SvgDataUrl.h"

namespace svgimage {

namespace {

// Infinity times zero is NaN, which std::max could silently drop, so the functions below that
// multiply sizes turn NaN back into this value.
constexpr double kEndless = std::numeric_limits<double>::infinity();
// A filter's surfaces beside its primitives' results: the source graphic, the
// last result and the one being made.
constexpr double kFilterWorkingSurfaces = 3;

// The id a url(#id) value names; empty for none (another file's reference,
// a colour, "none").
std::string UrlId(std::string_view value) {
  value = TrimmedCss(value);
  if (LowerCase(value.substr(0, 4)) != "url(") {
    return "";
  }
  const size_t close = value.find(')');
  if (close == std::string_view::npos) {
    return "";
  }
  const std::string_view inside = UrlInside(value.substr(4, close - 4));
  // "url(#a)" gives "a"; "url(b.svg#a)" gives nothing, as it doesn't start with "#", and neither
  // does a lone "#".
  return inside.size() > 1 && inside.front() == '#' ? std::string(inside.substr(1)) : "";
}

// The properties read here, from presentation attributes and the style
// attribute's declarations (which win).
struct Properties {
  std::optional<std::string> fill, stroke, filter, fontSize, strokeWidth, transform;

  void Set(std::string_view name, std::string_view value) {
    const std::string property = LowerCase(TrimmedCss(name));
    // Other properties leave the slot null and are dropped. A second value for a slot replaces the
    // first, which is how later declarations win.
    std::optional<std::string>* slot = property == "fill"           ? &fill
                                       : property == "stroke"       ? &stroke
                                       : property == "filter"       ? &filter
                                       : property == "font-size"    ? &fontSize
                                       : property == "stroke-width" ? &strokeWidth
                                       : property == "transform"    ? &transform
                                                                    : nullptr;
    if (slot != nullptr) {
      *slot = std::string(TrimmedCss(value));
    }
  }
  void ReadStyle(std::string_view style) {
    while (!style.empty()) {
      const size_t end = style.find(';');
      const std::string_view declaration = style.substr(0, end);
      style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
      const size_t colon = declaration.find(':');
      if (colon != std::string_view::npos) {
        std::string_view value = declaration.substr(colon + 1);
        if (const size_t bang = value.find('!'); bang != std::string_view::npos) {
          value = value.substr(0, bang);
        }
        Set(declaration.substr(0, colon), value);
      }
    }
  }
};

const std::string* Find(const DrawnPixels::Attributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes) {
    if (key == name) {
      return &value;
    }
  }
  return nullptr;
}

// The length of the attribute `name`, if it has a valid one.
std::optional<Length> LengthAttribute(const DrawnPixels::Attributes& attributes, std::string_view name,
                                      double fontSize) {
  const std::string* text = Find(attributes, name);
  return text ? ReadLength(*text, fontSize) : std::nullopt;
}

// A length in bounding-box units: a fraction of the box's side.
double Fraction(const Length& length) { return std::fabs(length.percent ? length.value / 100 : length.value); }

bool Paints(const std::string& element) {
  return element == "rect" || element == "circle" || element == "ellipse" || element == "line" ||
         element == "polyline" || element == "polygon" || element == "path" || element == "text" ||
         element == "tspan" || element == "textPath";
}

bool FilterPrimitive(const std::string& element) {
  // Children of primitives, such as feMergeNode, feFuncR or the light sources, also start with
  // "fe" but are not counted as surfaces of their own.
  return element.size() > 2 && element[0] == 'f' && element[1] == 'e' && element != "feMergeNode" &&
         element.rfind("feFunc", 0) != 0 && element.rfind("feDistant", 0) != 0 && element != "fePointLight" &&
         element != "feSpotLight";
}

}  // namespace

// Sets the length that percentages refer to, as the larger side of the viewBox: "0 0 200 100"
// gives 200. Without a usable viewBox the larger absolute width or height is taken, and without
// those the default stays.
void DrawnPixels::ReadRoot(const Attributes& attributes) {
  const std::string* viewBox = Find(attributes, "viewBox");
  if (const std::optional<BoxSize> box = viewBox ? ReadViewBox(*viewBox) : std::nullopt) {
    m_rootViewport = std::max(box->width, box->height);
    return;
  }
  double side = 0;
  for (const char* name : {"width", "height"}) {
    const std::optional<Length> length = LengthAttribute(attributes, name, 12);
    if (length && !length->percent) {
      side = std::max(side, std::fabs(length->value));
    }
  }
  if (side > 0) {
    m_rootViewport = side;
  }
}

// Raster pixels are added once for each element holding such a URL. A refusal only leaves a
// message: reading goes on, and a later refusal replaces an earlier one.
void DrawnPixels::ReadDataUrl(const std::string& element, const std::string& href) {
  const DataUrlContent content = svgimage::ReadDataUrl(href);
  switch (content.kind) {
    case DataUrlContent::Kind::kNoDataUrl:
    case DataUrlContent::Kind::kEmpty:
      return;
    case DataUrlContent::Kind::kRaster:
      m_rasterPixels += static_cast<double>(content.pixels);
      return;
    case DataUrlContent::Kind::kDocument:
      m_refusal = "its <" + element + "> draws an SVG document from a data: URL";
      return;
    case DataUrlContent::Kind::kUnknown:
      m_refusal = "its <" + element + "> draws a data: URL of no image kind known here";
      return;
  }
}

// StartElement passes the parent's state as `open`, so open.filter is the <filter> around the
// element, and a <filter> doesn't count itself as a primitive.
void DrawnPixels::ReadDefinition(const std::string& element, const Attributes& attributes, RepeatedDrawing& reuse,
                                 const Open& open) {
  const std::string* id = Find(attributes, "id");
  const std::string* href = Find(attributes, "href");
  if (element == "pattern" && id != nullptr) {
    // Units, sizes and viewBox stay empty when their attribute is absent, so that Resolved can
    // tell which ones to take from the referenced pattern.
    Pattern pattern;
    for (const auto& [name, value] : attributes) {
      if (name == "patternUnits") {
        pattern.userSpace = TrimmedCss(value) == "userSpaceOnUse";
      } else if (name == "patternContentUnits") {
        pattern.contentBox = TrimmedCss(value) == "objectBoundingBox";
      } else if (name == "width") {
        pattern.width = ReadLength(value, open.fontSize);
      } else if (name == "height") {
        pattern.height = ReadLength(value, open.fontSize);
      } else if (name == "viewBox") {
        pattern.viewBox = ReadViewBox(value);
      } else if (name == "patternTransform") {
        pattern.stretch = TransformStretch(value);
      }
    }
    // A pattern without children of its own draws those of the one it
    // refers to.
    if (href != nullptr && href->size() > 1 && (*href)[0] == '#') {
      pattern.href = reuse.Name(href->substr(1));
      reuse.AddDrawing(pattern.href);
    }
    m_patterns[reuse.Name(*id)] = pattern;
  } else if (element == "filter" && id != nullptr) {
    m_filters[reuse.Name(*id)];
  } else if (open.filter != RepeatedDrawing::kNone) {
    // A primitive works on a surface the size of the picture.
    Filter& filter = m_filters[open.filter];
    if (FilterPrimitive(element)) {
      filter.primitives += 1;
      filter.results += Find(attributes, "result") != nullptr ? 1 : 0;
    }
    if (element == "feImage" && href != nullptr && href->size() > 1 && (*href)[0] == '#') {
      reuse.AddDrawing(reuse.Name(href->substr(1)));
    }
  }
}

// Derives the element's state from its parent's, records what it defines and draws, then pushes
// the state for its children. The element's own references must already be in `reuse`, and each
// call needs a matching EndElement.
void DrawnPixels::StartElement(const std::string& element, const Attributes& attributes, RepeatedDrawing& reuse,
                               size_t firstReference) {
  const bool root = m_open.empty();
  if (root) {
    ReadRoot(attributes);
  }
  const Open parent = root ? Open{} : m_open.back();
  Open open = parent;
  Properties properties;
  const std::string* style = nullptr;
  for (const auto& [name, value] : attributes) {
    if (name == "style") {
      style = &value;
    } else {
      properties.Set(name, value);
    }
  }
  // Read after the loop, wherever the attribute stands, so that its declarations overwrite the
  // presentation attributes.
  if (style != nullptr) {
    properties.ReadStyle(*style);
  }
  if (properties.fontSize) {
    // Relative font sizes refer to the parent's: 150% inside a size of 12 gives 18. An unreadable
    // size keeps the inherited one.
    if (const std::optional<Length> size = ReadLength(*properties.fontSize, parent.fontSize)) {
      open.fontSize = size->percent ? parent.fontSize * size->value / 100 : size->value;
    }
  }
  if (properties.strokeWidth) {
    if (const std::optional<Length> width = ReadLength(*properties.strokeWidth, open.fontSize)) {
      open.strokeWidth = UserUnits(*width);
    }
  }
  const auto paint = [&reuse](const std::optional<std::string>& value, size_t inherited) {
    // A missing paint is inherited, but a colour or "none" resets it to kNone, so a red shape
    // inside a pattern-filled group makes no tile.
    if (!value || LowerCase(*value) == "inherit") {
      return inherited;
    }
    const std::string id = UrlId(*value);
    return id.empty() ? RepeatedDrawing::kNone : reuse.Name(id);
  };
  open.fill = paint(properties.fill, parent.fill);
  open.stroke = paint(properties.stroke, parent.stroke);
  // Taken before the element's own transform: when the element is drawn elsewhere that transform
  // comes along, so Relative must compare only the stretch around it.
  const double parentScale = parent.scale;
  if (properties.transform && element != "pattern") {
    open.scale *= TransformStretch(*properties.transform);
  }
  // A nested viewport stretches its viewBox over its width and height (a
  // percentage, or none, of the root's viewport).
  if (!root && (element == "svg" || element == "symbol")) {
    const std::string* viewBox = Find(attributes, "viewBox");
    if (const std::optional<BoxSize> box = viewBox ? ReadViewBox(*viewBox) : std::nullopt) {
      const auto side = [&](const char* name) {
        const std::optional<Length> length = LengthAttribute(attributes, name, open.fontSize);
        return !length ? m_rootViewport : UserUnits(*length);
      };
      // The larger ratio counts: 100 by 50 over a viewBox of 10 by 10 gives max(10, 5) = 10.
      // ReadViewBox lets only positive sides through, so neither division is by zero.
      open.scale *= std::max(side("width") / box->width, side("height") / box->height);
    }
  }
  if (element == "filter") {
    const std::string* id = Find(attributes, "id");
    open.filter = id != nullptr ? reuse.Name(*id) : RepeatedDrawing::kNone;
  }
  const size_t named = reuse.Innermost();
  if (const std::string* id = Find(attributes, "id")) {
    m_parentScale[reuse.Name(*id)] = parentScale;
  }
  ReadDefinition(element, attributes, reuse, parent);

  const std::string* href = Find(attributes, "href");
  if (href != nullptr && (element == "image" || element == "use" || element == "feImage")) {
    ReadDataUrl(element, *href);
  }
  // The element's own references (a <use>'s, markers) draw at its parent's
  // stretch, times the <use>'s own and, for a marker, the stroke's width;
  // a <use> with a width beyond the root's viewport stretches a symbol it
  // draws further.
  for (size_t reference = firstReference; reference < reuse.References(); ++reference) {
    double scale = open.scale;
    if (element == "use") {
      for (const char* name : {"width", "height"}) {
        const std::optional<Length> length = LengthAttribute(attributes, name, open.fontSize);
        if (length && !length->percent) {
          scale *= std::max(1.0, std::fabs(length->value) / m_rootViewport);
        }
      }
    } else {
      scale = parentScale * open.strokeWidth;
    }
    m_scaled.push_back({reference, scale});
  }

  // Box of a painted element, in its own user units.
  std::optional<BoxSize> box;
  const auto length = [&](const char* name) {
    const std::optional<Length> value = LengthAttribute(attributes, name, open.fontSize);
    return !value ? 0.0 : UserUnits(*value);
  };
  if (element == "rect" || element == "image" || element == "use") {
    box = BoxSize{length("width"), length("height")};
  } else if (element == "circle") {
    box = BoxSize{2 * length("r"), 2 * length("r")};
  } else if (element == "ellipse") {
    box = BoxSize{2 * length("rx"), 2 * length("ry")};
  } else if (element == "line") {
    // The lengths come without their signs, so the distance alone could be too small: from -10 to
    // 10 it would be 0. Adding both ends gives 20 there, and 60 for a line from 10 to 30, no less
    // than the true width.
    box = BoxSize{std::fabs(length("x2") - length("x1")) + length("x1") + length("x2"),
                  std::fabs(length("y2") - length("y1")) + length("y1") + length("y2")};
  } else if (element == "polyline" || element == "polygon") {
    const std::string* points = Find(attributes, "points");
    box = PointsExtent(points ? *points : "");
  } else if (element == "path") {
    const std::string* d = Find(attributes, "d");
    box = PathExtent(d ? *d : "");
  }
  if (Paints(element)) {
    for (const size_t pattern : {open.fill, open.stroke}) {
      if (pattern != RepeatedDrawing::kNone) {
        reuse.AddDrawing(pattern);
        // References() - 1 is the drawing just added, so nothing may add another in between.
        // Whether the target is a pattern is settled in Evaluate, because it may be defined
        // further down the document.
        m_sites.push_back({named, pattern, open.scale, box, reuse.References() - 1, false});
      }
    }
  }
  // Unlike the paints, a filter isn't inherited: a filtered <g> gets one site for the whole group.
  if (properties.filter) {
    const std::string id = UrlId(*properties.filter);
    if (!id.empty()) {
      reuse.AddDrawing(reuse.Name(id));
      m_sites.push_back({named, reuse.Name(id), open.scale, box, reuse.References() - 1, true});
    }
  }
  if (Paints(element) || element == "g" || element == "use" || element == "image") {
    m_styleable.push_back({named, RepeatedDrawing::kNone, open.scale, box, RepeatedDrawing::kNone, false});
  }
  m_open.push_back(open);
}

// The sign is dropped: with a root viewport of 512, 50% gives 256, and -20 gives 20.
double DrawnPixels::UserUnits(const Length& length) const {
  return std::fabs(length.percent ? m_rootViewport * length.value / 100 : length.value);
}

// StartElement takes an empty stack to mean the root, so a missing or extra call would give later
// elements the wrong state.
void DrawnPixels::EndElement() {
  if (!m_open.empty()) {
    m_open.pop_back();
  }
}

// In bounding-box units, a tile of 0.5 by 0.25 on a box of 200 by 100 at a stretch of 2 takes 100
// * 25 * 4 = 10000. A pattern without a width or height, even after Resolved, has no tile.
double DrawnPixels::TileArea(const Pattern& pattern, const Site& site) const {
  if (!pattern.width || !pattern.height) {
    return 0;
  }
  const auto side = [&](const Length& length, double boxSide) {
    if (pattern.userSpace.value_or(false)) {
      return UserUnits(length);
    }
    const double fraction = Fraction(length);
    return fraction == 0 ? 0 : fraction * boxSide;
  };
  const BoxSize box = site.box.value_or(BoxSize{kEndless, kEndless});
  const double stretch = site.scale * pattern.stretch;
  const double area = side(*pattern.width, box.width) * side(*pattern.height, box.height) * stretch * stretch;
  // A zero side beside an infinite one gives NaN and counts as endless. AddStyledSites keeps the
  // same rule through boxWide and boxHigh.
  return std::isnan(area) ? kEndless : area;
}

double DrawnPixels::ContentScale(const Pattern& pattern, const Site& site) const {
  const BoxSize box = site.box.value_or(BoxSize{kEndless, kEndless});
  double scale = site.scale * pattern.stretch;
  if (pattern.contentBox.value_or(false)) {
    scale *= std::max(box.width, box.height);
  }
  if (pattern.viewBox && pattern.width && pattern.height) {
    // Measured at a site stretch of 1, because `scale` already holds the site's. The root of the
    // area serves as the tile's side: 40 by 10 over a viewBox of 10 by 10 gives 20 / 10 = 2.
    const double tile = std::sqrt(TileArea(pattern, Site{site.named, site.target, 1, site.box, 0, false}));
    scale *= tile / std::min(pattern.viewBox->width, pattern.viewBox->height);
  }
  return std::isnan(scale) ? kEndless : scale;
}

DrawnPixels::Pattern DrawnPixels::Resolved(size_t number) const {
  // The number must belong to a known pattern, as at() throws otherwise; callers check first.
  Pattern pattern = m_patterns.at(number);
  // librsvg follows a chain of patterns; a circle ends it.
  size_t next = pattern.href;
  // Values nearer the start of the chain win, since each is filled only while empty. The depth
  // limit ends a circle, where further rounds change nothing.
  for (int depth = 0; depth < 32 && next != RepeatedDrawing::kNone; ++depth) {
    const auto found = m_patterns.find(next);
    if (found == m_patterns.end()) {
      break;
    }
    const Pattern& from = found->second;
    pattern.userSpace = pattern.userSpace ? pattern.userSpace : from.userSpace;
    pattern.contentBox = pattern.contentBox ? pattern.contentBox : from.contentBox;
    pattern.width = pattern.width ? pattern.width : from.width;
    pattern.height = pattern.height ? pattern.height : from.height;
    pattern.viewBox = pattern.viewBox ? pattern.viewBox : from.viewBox;
    pattern.stretch = std::max(pattern.stretch, from.stretch);
    next = from.href;
  }
  return pattern;
}

// Content that stands at a stretch of 2 and is drawn at 6 costs (6 / 2) squared = 9 times its
// area. An unknown target, or one at zero stretch, is measured against 1.
double DrawnPixels::Relative(size_t target, double scale) const {
  const auto found = m_parentScale.find(target);
  const double ratio = scale / (found != m_parentScale.end() && found->second > 0 ? found->second : 1);
  const double squared = ratio * ratio;
  return std::isnan(squared) ? kEndless : std::max(1.0, squared);
}

double DrawnPixels::SiteArea(const Site& site, double viewportArea, double& peak) const {
  if (site.filter) {
    const auto found = m_filters.find(site.target);
    if (found == m_filters.end()) {
      return 0;
    }
    // Each result is a surface the size of the picture, and librsvg 2.54's
    // work follows that size, whatever the filter's region (100 drop
    // shadows on small boxes take it 7.5 s at 1000 x 600, 40 blurred groups
    // 3.7 s at 1920 x 1080: about 40 ns a pixel for each primitive).
    const Filter& filter = found->second;
    // These surfaces are picture-sized, so their number is already a per-pixel figure, while a
    // tile must be divided by the viewport. Three primitives with one named result give a peak of
    // 4 and an area of 4 viewports.
    peak = std::max(peak, filter.results + kFilterWorkingSurfaces);
    return (filter.primitives + 1) * viewportArea;
  }
  // A paint that names a gradient or an undefined id costs nothing here.
  if (m_patterns.count(site.target) == 0) {
    return 0;
  }
  const double tile = TileArea(Resolved(site.target), site);
  peak = std::max(peak, tile / viewportArea);
  return tile;
}

// What each site allocates, in total and inside each named element.
struct DrawnPixels::Tally {
  std::vector<double> inside;
  double total = 0;

  void Add(size_t named, double area) {
    total += area;
    if (named != RepeatedDrawing::kNone) {
      inside.resize(std::max(inside.size(), named + 1), 0.0);
      inside[named] += area;
    }
  }
};

std::vector<size_t> DrawnPixels::StyledTargets(const RepeatedDrawing& reuse, std::string_view styleSheets,
                                               bool anySheet) const {
  // One pass: a reference reaches to the first ')' behind its "url(", and
  // none is whole once no ')' is left.
  const std::string lowerSheets = LowerCase(styleSheets);
  std::vector<size_t> targets;
  size_t close = 0;
  for (size_t at = lowerSheets.find("url("); at != std::string::npos; at = lowerSheets.find("url(", at + 4)) {
    // The last ')' found is reused while it lies ahead, so a run of "url(" with none in between
    // doesn't scan the same text again.
    if (close < at) close = lowerSheets.find(')', at);
    if (close == std::string::npos) break;
    // The id is cut from the original text to keep its case, at positions found in the lowered
    // copy, so LowerCase must preserve length.
    const std::string id = UrlId(styleSheets.substr(at, close + 1 - at));
    targets.push_back(id.empty() ? RepeatedDrawing::kNone : reuse.Find(id));
  }
  // Any of them, when a sheet may come from elsewhere or hides what it sets.
  if (anySheet || StyleSheetHidesWhatItSets(styleSheets)) {
    for (const auto& pattern : m_patterns) {
      targets.push_back(pattern.first);
    }
    for (const auto& filter : m_filters) {
      targets.push_back(filter.first);
    }
  }
  // Duplicates must go because AddStyledSites sums over the list. Numbers that are neither a
  // pattern nor a filter may stay; they are skipped there.
  std::sort(targets.begin(), targets.end());
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  return targets;
}

// The first loop folds the targets into sums and maxima, the second finds the largest stretches
// and any endless element, and the third books the products, so the work grows with targets plus
// elements.
void DrawnPixels::AddStyledSites(const std::vector<size_t>& targets, double viewportArea, Tally& tally,
                                 double& peak) const {
  if (m_styleable.empty()) {
    return;
  }
  // What SiteArea gives each pair of a target and an element, without
  // visiting the pairs one by one: a filter's area is the same at every
  // element, and a tile's area (TileArea) is the pattern's factor times the
  // element's (its stretch squared, and for bounding-box units its box).
  // A pair's area is endless where a factor is, even beside a zero one.
  double filterArea = 0;
  double userTiles = 0;
  double userMost = 0;
  double boxTiles = 0;
  double boxMost = 0;
  bool anyPattern = false;
  bool anyBoxTile = false;
  bool endlessStretch = false;
  bool boxWide = false;
  bool boxHigh = false;
  for (const size_t target : targets) {
    if (const auto filter = m_filters.find(target); filter != m_filters.end()) {
      filterArea += (filter->second.primitives + 1) * viewportArea;
      peak = std::max(peak, filter->second.results + kFilterWorkingSurfaces);
      continue;
    }
    if (m_patterns.count(target) == 0) {
      continue;
    }
    const Pattern pattern = Resolved(target);
    if (!pattern.width || !pattern.height) {
      continue;
    }
    anyPattern = true;
    endlessStretch = endlessStretch || !std::isfinite(pattern.stretch);
    const double stretch = pattern.stretch * pattern.stretch;
    if (pattern.userSpace.value_or(false)) {
      // User-space tiles of 100 and 300 give a sum of 400 and a maximum of 300. An element at a
      // stretch of 3 then takes 400 * 9 = 3600, before the doubling for fill and stroke, with a
      // largest tile of 2700.
      const double tile = UserUnits(*pattern.width) * UserUnits(*pattern.height) * stretch;
      userTiles += tile;
      userMost = std::max(userMost, tile);
      continue;
    }
    const double width = Fraction(*pattern.width);
    const double height = Fraction(*pattern.height);
    // Noted even when the other side is zero, because TileArea makes a zero side times an infinite
    // one endless.
    boxWide = boxWide || width != 0;
    boxHigh = boxHigh || height != 0;
    if (width != 0 && height != 0) {
      anyBoxTile = true;
      boxTiles += width * height * stretch;
      boxMost = std::max(boxMost, width * height * stretch);
    }
  }
  bool endless = false;
  double userScaleMost = 0;
  double boxScaleMost = 0;
  for (const Site& site : m_styleable) {
    const BoxSize box = site.box.value_or(BoxSize{kEndless, kEndless});
    endless = endless || !std::isfinite(site.scale) || (boxWide && !std::isfinite(box.width)) ||
              (boxHigh && !std::isfinite(box.height));
    userScaleMost = std::max(userScaleMost, site.scale * site.scale);
    if (anyBoxTile) {
      boxScaleMost = std::max(boxScaleMost, box.width * box.height * site.scale * site.scale);
    }
  }
  // One endless pair makes the whole sum infinite, so nothing more needs adding. Filters alone
  // don't get here, since their surfaces depend on neither box nor stretch.
  if (anyPattern && (endless || endlessStretch)) {
    tally.Add(RepeatedDrawing::kNone, kEndless);
    peak = kEndless;
    return;
  }
  for (const Site& site : m_styleable) {
    const double squared = site.scale * site.scale;
    // site.box can be read unchecked because of the return above: a box tile sets boxWide and
    // boxHigh, and an element without a box counts as infinite.
    const double boxArea = anyBoxTile ? boxTiles * site.box->width * site.box->height * squared : 0;
    // A pattern may paint both the fill and the stroke.
    const double area = filterArea + 2 * (userTiles * squared + boxArea);
    tally.Add(site.named, std::isnan(area) ? kEndless : area);
  }
  if (anyPattern) {
    // Each pattern meets each element, so the largest product is the product of the two maxima.
    const double most = std::max(userMost * userScaleMost, boxMost * boxScaleMost) / viewportArea;
    peak = std::max(peak, std::isnan(most) ? kEndless : most);
  }
}

// Prices the recorded elements for one viewport without changing any member, so it can be
// repeated. It needs the complete document, the `reuse` filled alongside it, and a viewportArea
// above zero, which it divides by.
DrawnPixels::Cost DrawnPixels::Evaluate(const RepeatedDrawing& reuse, double viewportArea,
                                        std::string_view styleSheets, bool anySheet) const {
  Cost cost;
  cost.fixed = m_rasterPixels;
  std::vector<double> weight(reuse.References(), 1.0);
  for (const Scaled& scaled : m_scaled) {
    weight[scaled.reference] = Relative(reuse.ReferenceTarget(scaled.reference), scaled.scale);
  }
  Tally tally;
  for (const Site& site : m_sites) {
    tally.Add(site.named, SiteArea(site, viewportArea, cost.peakPerPixel));
    const bool pattern = m_patterns.count(site.target) != 0;
    const bool filter = site.filter && m_filters.count(site.target) != 0;
    // A site that names neither a pattern nor a filter, such as a gradient fill, gives its
    // reference a weight of zero.
    weight[site.reference] = pattern ? Relative(site.target, ContentScale(Resolved(site.target), site))
                             : filter ? Relative(site.target, site.scale)
                                      : 0;
  }
  // A style sheet may give any element a pattern or filter it names.
  AddStyledSites(StyledTargets(reuse, styleSheets, anySheet), viewportArea, tally, cost.peakPerPixel);
  // Dividing user units squared by the viewport gives a figure independent of the output size: a
  // filter with two primitives on one element, drawn once, adds 3 pixels for each pixel of the
  // picture. Raster pixels stay apart in `fixed`.
  cost.perPixel = (tally.total + reuse.Weighted(tally.inside, weight, kEndless)) / viewportArea;
  return cost;
}

}  // namespace svgimage
