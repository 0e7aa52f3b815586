#include "SvgContentBudget.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "SvgDrawnPixels.h"
#include "SvgLimits.h"
#include "SvgMarkerReferences.h"
#include "SvgRepeatedDrawing.h"
#include "SvgShapeVertices.h"

namespace svgimage {

namespace {

struct EntityDeleter {
  void operator()(xmlEntityPtr entity) const { xmlFreeNode(reinterpret_cast<xmlNodePtr>(entity)); }
};

// The marker at each position that the open elements give their shapes: a
// number from RepeatedDrawing::Name, or one of these.
constexpr size_t kNoMarker = SIZE_MAX;
constexpr size_t kAnyMarker = SIZE_MAX - 1;
using OpenMarkers = std::array<size_t, kMarkerPositions>;

// What the callbacks count while libxml2 reads the document.
struct Measure {
  xmlParserCtxtPtr context = nullptr;
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t offered = 0;
  // Internal general entities by name; a later declaration replaces an
  // earlier one, as in librsvg.
  std::map<std::string, std::unique_ptr<xmlEntity, EntityDeleter>> entities;
  // Bytes of text and attribute values handed over, entities replaced.
  uint64_t delivered = 0;
  // Elements open since the outermost <text>; 0 outside one.
  uint32_t openInsideText = 0;
  // The run of text being read inside a <text> (text between two tags, which
  // librsvg lays out as one span), and the bytes entities added to it
  // (counted from above: each reference adds its entity's whole value,
  // references included).
  uint64_t run = 0;
  uint64_t runFromEntities = 0;
  // Bytes entities added inside <text> elements, as looked up, and as what
  // laying them out costs (weighed as text runs are).
  uint64_t entityLookups = 0;
  uint64_t entityText = 0;
  // The text of the <style> elements, and whether a style sheet could come
  // from elsewhere (an xml-stylesheet instruction).
  uint32_t openInsideStyle = 0;
  std::string styleSheets;
  bool outsideStyleSheet = false;
  // For each open element, the markers it gives its shapes.
  std::vector<OpenMarkers> openMarkers;
  // The <marker> elements with an id.
  std::vector<size_t> markers;
  // Markers that may go on shapes this reading cannot tell: the markers given
  // to <use> elements (which pass them to what they draw), and whether any
  // marker may go anywhere.
  std::vector<size_t> markersOnUses;
  bool anyMarkerAnywhere = false;
  RepeatedDrawing reuse;
  DrawnPixels pixels;
  std::string overBudget;
};

Measure& Of(void* context) { return *static_cast<Measure*>(context); }

void Refuse(Measure& measure, std::string reason) {
  if (measure.overBudget.empty()) {
    measure.overBudget = std::move(reason);
    xmlStopParser(measure.context);
  }
}

void CountDelivered(Measure& measure, size_t bytes) {
  measure.delivered += bytes;
  // Without entities a document never hands over more than its own bytes.
  if (measure.delivered > measure.size + kMaxEntityExpansion) {
    Refuse(measure, "entities add more than " + std::to_string(kMaxEntityExpansion) +
                        " bytes to its text and attributes");
  }
}

// What laying out a run of `bytes` costs, in bytes of short runs (see
// kShortTextRun).
uint64_t LayoutCost(uint64_t bytes) {
  if (bytes <= kShortTextRun) {
    return bytes;
  }
  if (bytes <= kLongTextRun) {
    return bytes * bytes / kShortTextRun;
  }
  // Past 2^21 bytes the cube no longer fits.
  return bytes > (uint64_t{1} << 21) ? UINT64_MAX : bytes * bytes * bytes / (kShortTextRun * kLongTextRun);
}

// A run of text inside a <text> has ended (at a tag).
void EndRun(Measure& measure) {
  if (measure.run == 0) {
    return;
  }
  const uint64_t cost = LayoutCost(measure.run);
  measure.reuse.Add(RepeatedDrawing::Drawn::kText, cost);
  const uint64_t written = measure.run - std::min(measure.run, measure.runFromEntities);
  const uint64_t added = cost - LayoutCost(written);
  constexpr uint64_t kCountedAtMost = UINT64_MAX / 2;
  measure.entityText = added > kCountedAtMost - measure.entityText ? kCountedAtMost : measure.entityText + added;
  measure.run = 0;
  measure.runFromEntities = 0;
}

void OnText(void* context, const xmlChar* text, int length) {
  Measure& measure = Of(context);
  const size_t bytes = static_cast<size_t>(std::max(length, 0));
  CountDelivered(measure, bytes);
  if (measure.openInsideStyle > 0) {
    measure.styleSheets.append(reinterpret_cast<const char*>(text), bytes);
  }
  if (measure.openInsideText > 0) {
    measure.run += bytes;
  }
}

std::string Text(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// The markers the element gives its shapes: its own choices over those of
// its parent.
OpenMarkers MarkersOf(Measure& measure, const MarkerChoices& choices) {
  OpenMarkers open = measure.openMarkers.empty() ? OpenMarkers{kNoMarker, kNoMarker, kNoMarker}
                                                 : measure.openMarkers.back();
  for (size_t position = 0; position < kMarkerPositions; ++position) {
    const MarkerChoice& choice = choices[position];
    switch (choice.kind) {
      case MarkerChoice::Kind::kUnset:
        break;
      case MarkerChoice::Kind::kNone:
        open[position] = kNoMarker;
        break;
      case MarkerChoice::Kind::kNamed:
        open[position] = measure.reuse.Name(choice.id);
        break;
      case MarkerChoice::Kind::kAny:
        open[position] = kAnyMarker;
        break;
    }
  }
  return open;
}

// Counts the markers a shape (or a <use>, for what it draws) carries.
void PlaceMarkers(Measure& measure, const std::string& element, uint64_t vertices) {
  const bool shape = TakesMarkers(element);
  if (!shape && element != "use") {
    return;
  }
  const OpenMarkers& open = measure.openMarkers.back();
  for (size_t position = 0; position < kMarkerPositions; ++position) {
    if (open[position] == kNoMarker) {
      continue;
    }
    if (open[position] == kAnyMarker) {
      measure.anyMarkerAnywhere = true;
    } else if (!shape) {
      measure.markersOnUses.push_back(open[position]);
    } else {
      const bool mid = position == static_cast<size_t>(MarkerPosition::kMid);
      measure.reuse.AddMarker(open[position], mid ? vertices : 1);
    }
  }
}

void OnStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                    int attributeCount, int, const xmlChar** attributes) {
  Measure& measure = Of(context);
  EndRun(measure);
  const std::string element = Text(name);
  if (measure.openInsideText > 0 || element == "text") {
    ++measure.openInsideText;
  }
  if (measure.openInsideStyle > 0 || element == "style") {
    ++measure.openInsideStyle;
  }
  const char* geometry = MarkedGeometryAttribute(element);
  uint64_t vertices = ShapeVertices(element, "");
  std::string id;
  std::string useTarget;
  MarkerAttributes markerAttributes;
  DrawnPixels::Attributes plain;
  const size_t firstReference = measure.reuse.References();
  // Five pointers an attribute: name, prefix, URI, value start, value end.
  for (int i = 0; i < attributeCount; ++i) {
    const xmlChar* const* attribute = attributes + i * 5;
    CountDelivered(measure, static_cast<size_t>(attribute[4] - attribute[3]));
    const std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                 static_cast<size_t>(attribute[4] - attribute[3]));
    const char* attributeName = reinterpret_cast<const char*>(attribute[0]);
    if (attribute[1] == nullptr) {
      markerAttributes.Read(attributeName, value);
      plain.emplace_back(attributeName, value);
    } else if (std::strcmp(attributeName, "href") == 0) {
      plain.emplace_back(attributeName, value);
    }
    if (std::strcmp(attributeName, "id") == 0 && attribute[1] == nullptr) {
      id = value;
    } else if (geometry != nullptr && std::strcmp(attributeName, geometry) == 0) {
      vertices = ShapeVertices(element, value);
    } else if (element == "use" && std::strcmp(attributeName, "href") == 0 && value.size() > 1 && value[0] == '#') {
      useTarget = value.substr(1);
    }
  }
  measure.openMarkers.push_back(MarkersOf(measure, markerAttributes.Choices()));
  measure.reuse.StartElement(id, useTarget);
  measure.reuse.Add(RepeatedDrawing::Drawn::kVertices, vertices);
  if (element == "marker" && !id.empty()) {
    measure.markers.push_back(measure.reuse.Name(id));
  }
  PlaceMarkers(measure, element, vertices);
  measure.pixels.StartElement(element, plain, measure.reuse, firstReference);
  if (!measure.pixels.Refusal().empty()) {
    Refuse(measure, measure.pixels.Refusal());
  }
}

void OnEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  Measure& measure = Of(context);
  EndRun(measure);
  if (measure.openInsideText > 0) {
    --measure.openInsideText;
  }
  if (measure.openInsideStyle > 0) {
    --measure.openInsideStyle;
  }
  if (!measure.openMarkers.empty()) {
    measure.openMarkers.pop_back();
  }
  measure.reuse.EndElement();
  measure.pixels.EndElement();
}

// An xml-stylesheet instruction may bring a style sheet (librsvg reads one
// from a data: location even without a base).
void OnProcessingInstruction(void* context, const xmlChar* target, const xmlChar*) {
  if (Text(target) == "xml-stylesheet") {
    Of(context).outsideStyleSheet = true;
  }
}

void OnEntityDeclaration(void* context, const xmlChar* name, int type, const xmlChar*, const xmlChar*,
                         xmlChar* content) {
  // librsvg knows internal general entities only: no external ones, no
  // parameter entities.
  if (type != XML_INTERNAL_GENERAL_ENTITY) {
    return;
  }
  xmlEntityPtr entity = xmlNewEntity(nullptr, name, type, nullptr, nullptr, content);
  if (entity != nullptr) {
    Of(context).entities[reinterpret_cast<const char*>(name)].reset(entity);
  }
}

// libxml2 looks an entity up at every reference to it.
xmlEntityPtr OnEntityLookup(void* context, const xmlChar* name) {
  Measure& measure = Of(context);
  const auto found = measure.entities.find(reinterpret_cast<const char*>(name));
  if (found == measure.entities.end()) {
    return nullptr;
  }
  if (measure.openInsideText > 0) {
    const uint64_t length = static_cast<uint64_t>(std::max(found->second->length, 0));
    measure.runFromEntities += length;
    // Laying text out costs at least its length: past the limit at once.
    measure.entityLookups += length;
    if (measure.entityLookups > kMaxRepeatedText) {
      Refuse(measure, "entities add more than " + std::to_string(kMaxRepeatedText) + " bytes to its text");
    }
  }
  return found->second.get();
}

// libxml2 would print its errors; whether the document is well-formed is
// read from the parser afterwards.
void OnError(void*, xmlErrorPtr) {}

int ReadMemory(void* context, char* buffer, int length) {
  Measure& measure = Of(context);
  const size_t count = std::min(static_cast<size_t>(std::max(length, 0)), measure.size - measure.offered);
  std::memcpy(buffer, measure.data + measure.offered, count);
  measure.offered += count;
  return static_cast<int>(count);
}

int CloseMemory(void*) { return 0; }

xmlSAXHandler MeasuringHandler() {
  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof(handler));
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = OnStartElement;
  handler.endElementNs = OnEndElement;
  handler.characters = OnText;
  handler.cdataBlock = OnText;
  handler.entityDecl = OnEntityDeclaration;
  handler.getEntity = OnEntityLookup;
  handler.processingInstruction = OnProcessingInstruction;
  handler.serror = OnError;
  return handler;
}

// Markers that may go on any shape: all of them when a style sheet or a
// reference this reading cannot follow may place them, else those given to
// <use> elements.
std::vector<size_t> MarkersAnywhere(const Measure& measure) {
  if (measure.anyMarkerAnywhere || measure.outsideStyleSheet || StyleSheetMaySetMarkers(measure.styleSheets)) {
    return measure.markers;
  }
  return measure.markersOnUses;
}

ContentBudgetVerdict Verdict(ContentBudgetVerdict::Outcome outcome, std::string reason) {
  ContentBudgetVerdict verdict;
  verdict.outcome = outcome;
  verdict.reason = std::move(reason);
  return verdict;
}

uint64_t CappedProduct(uint64_t a, uint64_t b) { return a == 0 || b <= UINT64_MAX / a ? a * b : UINT64_MAX; }

// What the document makes librsvg do beyond what it writes, against the
// limits, once it has been read whole.
ContentBudgetVerdict Verdict(const Measure& measure) {
  const std::string limit = std::to_string(kMaxRepeatedText) + " bytes";
  if (measure.entityText > kMaxRepeatedText) {
    return Verdict(ContentBudgetVerdict::Outcome::kOverBudget, "entities add more than " + limit + " to its text");
  }
  const RepeatedDrawing& reuse = measure.reuse;
  using Drawn = RepeatedDrawing::Drawn;
  if (measure.entityText + reuse.Repeated(Drawn::kText, kMaxRepeatedText, false) > kMaxRepeatedText) {
    return Verdict(ContentBudgetVerdict::Outcome::kOverBudget,
            "<use> elements and patterns lay out more than " + limit + " of its text again");
  }
  const uint64_t repeatedVertices = reuse.Repeated(Drawn::kVertices, kMaxRepeatedVertices, false);
  if (repeatedVertices > kMaxRepeatedVertices) {
    return Verdict(ContentBudgetVerdict::Outcome::kOverBudget,
            "<use> elements draw shapes of more than " + std::to_string(kMaxRepeatedVertices) + " vertices again");
  }
  const uint64_t anywhereText = reuse.Inside(MarkersAnywhere(measure), Drawn::kText, kMaxRepeatedText);
  const uint64_t allVertices = std::min(reuse.Total(Drawn::kVertices), UINT64_MAX / 2) + repeatedVertices;
  const uint64_t markedText = std::min(CappedProduct(anywhereText, allVertices), kMaxRepeatedText + 1) +
                              reuse.Repeated(Drawn::kText, kMaxRepeatedText, true);
  if (measure.entityText + markedText > kMaxRepeatedText) {
    return Verdict(ContentBudgetVerdict::Outcome::kOverBudget,
            "its text inside <marker> elements, laid out at the vertices of its shapes, is longer than " + limit);
  }
  return {};
}

}  // namespace

ContentBudgetVerdict CheckContentBudget(const uint8_t* data, size_t size) {
  static std::once_flag initialised;
  std::call_once(initialised, xmlInitParser);

  Measure measure;
  measure.data = data;
  measure.size = data != nullptr ? size : 0;
  xmlSAXHandler handler = MeasuringHandler();
  measure.context = xmlCreateIOParserCtxt(&handler, &measure, ReadMemory, CloseMemory, &measure,
                                          XML_CHAR_ENCODING_NONE);
  if (measure.context == nullptr) {
    return Verdict(ContentBudgetVerdict::Outcome::kNotWellFormed, "");
  }
  // librsvg's options: no network, entities replaced.
  xmlCtxtUseOptions(measure.context, XML_PARSE_NONET | XML_PARSE_BIG_LINES);
  measure.context->replaceEntities = 1;
  xmlParseDocument(measure.context);
  const bool wellFormed = measure.context->wellFormed != 0;
  // libxml2 keeps entity declarations in a document of its own even for a
  // reader like this one, which builds none; it is the reader's to free.
  if (measure.context->myDoc != nullptr) {
    xmlFreeDoc(measure.context->myDoc);
    measure.context->myDoc = nullptr;
  }
  xmlFreeParserCtxt(measure.context);

  if (!measure.overBudget.empty()) {
    return Verdict(ContentBudgetVerdict::Outcome::kOverBudget, measure.overBudget);
  }
  if (!wellFormed) {
    return Verdict(ContentBudgetVerdict::Outcome::kNotWellFormed, "");
  }
  EndRun(measure);
  ContentBudgetVerdict verdict = Verdict(measure);
  if (verdict.outcome == ContentBudgetVerdict::Outcome::kFits) {
    auto pixels = std::make_shared<DocumentPixels>();
    pixels->reuse = std::move(measure.reuse);
    pixels->pixels = std::move(measure.pixels);
    pixels->styleSheets = std::move(measure.styleSheets);
    pixels->anySheet = measure.outsideStyleSheet;
    verdict.pixels = std::move(pixels);
  }
  return verdict;
}

}  // namespace svgimage
