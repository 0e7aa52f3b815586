#include "SvgContentBudget.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "SvgLimits.h"
#include "SvgRepeatedDrawing.h"

namespace svgimage {

namespace {

struct EntityDeleter {
  void operator()(xmlEntityPtr entity) const { xmlFreeNode(reinterpret_cast<xmlNodePtr>(entity)); }
};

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
  // Bytes that entities add inside <text> elements (counted from above:
  // each reference adds its entity's whole value, references included).
  uint64_t entityText = 0;
  // Elements open since the outermost <text>; 0 outside one.
  uint32_t openInsideText = 0;
  // Elements open since the outermost <marker>, and the text inside them.
  uint32_t openInsideMarker = 0;
  uint64_t markerText = 0;
  RepeatedDrawing reuse;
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

void OnText(void* context, const xmlChar*, int length) {
  Measure& measure = Of(context);
  const size_t bytes = static_cast<size_t>(std::max(length, 0));
  CountDelivered(measure, bytes);
  if (measure.openInsideText == 0) {
    return;
  }
  measure.reuse.Add(RepeatedDrawing::Drawn::kText, bytes);
  if (measure.openInsideMarker > 0) {
    measure.markerText += bytes;
  }
}

std::string Text(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// An upper bound of the vertices of a shape whose geometry is `value`: each
// vertex takes one number or more, and each number one run of digits or more.
uint64_t VerticesAtMost(std::string_view value) {
  uint64_t runs = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const bool digit = value[i] >= '0' && value[i] <= '9';
    runs += digit && (i == 0 || value[i - 1] < '0' || value[i - 1] > '9');
  }
  return runs + 1;
}

// The attribute holding the geometry of a shape that can carry markers.
const char* GeometryAttribute(const std::string& element) {
  if (element == "path") {
    return "d";
  }
  return element == "polyline" || element == "polygon" ? "points" : nullptr;
}

void OnStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                    int attributeCount, int, const xmlChar** attributes) {
  Measure& measure = Of(context);
  const std::string element = Text(name);
  if (measure.openInsideText > 0 || element == "text") {
    ++measure.openInsideText;
  }
  if (measure.openInsideMarker > 0 || element == "marker") {
    ++measure.openInsideMarker;
  }
  const char* geometry = GeometryAttribute(element);
  uint64_t vertices = element == "line" ? 2 : 0;
  std::string id;
  std::string useTarget;
  // Five pointers an attribute: name, prefix, URI, value start, value end.
  for (int i = 0; i < attributeCount; ++i) {
    const xmlChar* const* attribute = attributes + i * 5;
    CountDelivered(measure, static_cast<size_t>(attribute[4] - attribute[3]));
    const std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                 static_cast<size_t>(attribute[4] - attribute[3]));
    const char* attributeName = reinterpret_cast<const char*>(attribute[0]);
    if (std::strcmp(attributeName, "id") == 0 && attribute[1] == nullptr) {
      id = value;
    } else if (geometry != nullptr && std::strcmp(attributeName, geometry) == 0) {
      vertices = VerticesAtMost(value);
    } else if (element == "use" && std::strcmp(attributeName, "href") == 0 && value.size() > 1 && value[0] == '#') {
      useTarget = value.substr(1);
    }
  }
  measure.reuse.StartElement(id, useTarget);
  measure.reuse.Add(RepeatedDrawing::Drawn::kVertices, vertices);
}

void OnEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  Measure& measure = Of(context);
  if (measure.openInsideText > 0) {
    --measure.openInsideText;
  }
  if (measure.openInsideMarker > 0) {
    --measure.openInsideMarker;
  }
  measure.reuse.EndElement();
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
    measure.entityText += static_cast<uint64_t>(std::max(found->second->length, 0));
    if (measure.entityText > kMaxRepeatedText) {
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
  handler.serror = OnError;
  return handler;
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
    return {ContentBudgetVerdict::Outcome::kNotWellFormed, ""};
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
    return {ContentBudgetVerdict::Outcome::kOverBudget, measure.overBudget};
  }
  if (!wellFormed) {
    return {ContentBudgetVerdict::Outcome::kNotWellFormed, ""};
  }
  const std::string limit = std::to_string(kMaxRepeatedText) + " bytes";
  const uint64_t repeatedText =
      measure.entityText + measure.reuse.Repeated(RepeatedDrawing::Drawn::kText, kMaxRepeatedText);
  if (repeatedText > kMaxRepeatedText) {
    return {ContentBudgetVerdict::Outcome::kOverBudget,
            "<use> elements lay out more than " + limit + " of its text again"};
  }
  const uint64_t repeatedVertices = measure.reuse.Repeated(RepeatedDrawing::Drawn::kVertices, kMaxRepeatedVertices);
  if (repeatedVertices > kMaxRepeatedVertices) {
    return {ContentBudgetVerdict::Outcome::kOverBudget,
            "<use> elements draw shapes of more than " + std::to_string(kMaxRepeatedVertices) + " vertices again"};
  }
  if (measure.markerText > 0) {
    const uint64_t vertices = measure.reuse.Total(RepeatedDrawing::Drawn::kVertices) + repeatedVertices;
    if (vertices > (kMaxRepeatedText - repeatedText) / measure.markerText) {
      return {ContentBudgetVerdict::Outcome::kOverBudget,
              "its text inside <marker> elements, laid out at the vertices of its shapes, is longer than " + limit};
    }
  }
  return {};
}

}  // namespace svgimage
