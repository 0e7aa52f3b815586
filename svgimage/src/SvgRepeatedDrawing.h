#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace svgimage {

// What <use> elements draw again: each draws the element it refers to, with
// all the text and shapes inside it and everything its own <use> elements
// refer to, so a few hundred bytes of markup can repeat a document's text
// or geometry a thousandfold (and a marker's text is laid out at every
// vertex of the shapes). Fed with the elements in document order;
// references may point forward.
class RepeatedDrawing {
 public:
  // What is counted inside elements: bytes of text to lay out, and vertices
  // of shapes, each of which may carry markers.
  enum class Drawn { kText, kVertices };

  // An element opens. `id` is its id (empty when none), `useTarget` the id a
  // <use> element refers to ("#name" gives "name"; empty for other elements).
  void StartElement(const std::string& id, const std::string& useTarget);
  void EndElement();
  // `amount` of `what` inside the open elements.
  void Add(Drawn what, uint64_t amount);

  // All of `what` added, once each.
  uint64_t Total(Drawn what) const { return m_total[Index(what)]; }
  // What all <use> elements draw again of `what`, following the ones inside
  // referred elements; counted up to `limit` + 1 at most, so that references
  // that multiply each other stay cheap to count. A reference into itself
  // counts nothing (librsvg draws none).
  uint64_t Repeated(Drawn what, uint64_t limit) const;

 private:
  // An element with an id (elements sharing an id share one).
  struct Named {
    uint64_t amount[2] = {0, 0};
    std::vector<size_t> contained;
    std::vector<std::string> uses;
  };
  static constexpr size_t kNone = SIZE_MAX;

  static size_t Index(Drawn what) { return what == Drawn::kText ? 0 : 1; }
  size_t Innermost() const;
  size_t Find(const std::string& id) const;

  std::vector<Named> m_named;
  std::map<std::string, size_t> m_byId;
  // For each open element, the index of the Named of the innermost element
  // with an id around it (itself included), or kNone.
  std::vector<size_t> m_open;
  std::vector<std::string> m_allUses;
  uint64_t m_total[2] = {0, 0};
};

}  // namespace svgimage
