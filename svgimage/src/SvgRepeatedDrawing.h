#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace svgimage {

// What <use> elements and markers draw again: a <use> draws the element it
// refers to, with all the text and shapes inside it and everything its own
// <use> elements and markers draw; a marker draws its content at the
// vertices of the shapes that name it. So a few hundred bytes of markup can
// repeat a document's text or geometry a thousandfold. Fed with the
// elements in document order; references may point forward.
class RepeatedDrawing {
 public:
  // What is counted inside elements: text to lay out (in bytes, weighed by
  // the caller), and vertices of shapes.
  enum class Drawn { kText, kVertices };

  // The number of the element with the id `id`, which may come later (or
  // never, then it draws nothing), for AddMarker.
  size_t Name(const std::string& id);

  // An element opens. `id` is its id (empty when none), `useTarget` the id a
  // <use> element refers to ("#name" gives "name"; empty for other elements).
  void StartElement(const std::string& id, const std::string& useTarget);
  void EndElement();
  // `amount` of `what` inside the open elements.
  void Add(Drawn what, uint64_t amount);
  // A shape inside the open elements places the marker element `marker` (a
  // number from Name) `times` times.
  void AddMarker(size_t marker, uint64_t times);

  // All of `what` added, once each.
  uint64_t Total(Drawn what) const { return m_total[Index(what)]; }
  // What all <use> elements draw again of `what` (with `markers`, also what
  // markers draw at the shapes' vertices), following the <use> elements and
  // markers inside what they draw; counted up to `limit` + 1 at most, so that
  // references that multiply each other stay cheap to count. A reference
  // into itself counts nothing (librsvg draws none).
  uint64_t Repeated(Drawn what, uint64_t limit, bool markers) const;
  // `what` inside each of the elements `named` (numbers from Name, each
  // counted once), with what the <use> elements and markers inside them
  // draw; up to `limit` + 1.
  uint64_t Inside(std::vector<size_t> named, Drawn what, uint64_t limit) const;

 private:
  // A <use> (once) or a marker (`times` times) drawing the element `target`.
  struct Reference {
    size_t target;
    uint64_t times;
    bool marker;
  };
  // An element with an id (elements sharing an id share one).
  struct Named {
    uint64_t amount[2] = {0, 0};
    std::vector<size_t> contained;
    std::vector<Reference> references;
  };
  static constexpr size_t kNone = SIZE_MAX;

  static size_t Index(Drawn what) { return what == Drawn::kText ? 0 : 1; }
  size_t Innermost() const;
  void AddReference(const Reference& reference);
  // What each named element draws of `what`, up to `cap`.
  std::vector<uint64_t> Costs(Drawn what, uint64_t cap, bool markers) const;

  std::vector<Named> m_named;
  std::map<std::string, size_t> m_byId;
  // For each open element, the index of the Named of the innermost element
  // with an id around it (itself included), or kNone.
  std::vector<size_t> m_open;
  std::vector<Reference> m_allReferences;
  uint64_t m_total[2] = {0, 0};
};

}  // namespace svgimage
