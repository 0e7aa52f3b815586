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
  // An element inside the open elements draws the content of `target` (a
  // number from Name) once: a pattern it is painted with, a filter applied
  // to it, an element a filter draws.
  void AddDrawing(size_t target);
  // The references made so far (uses, markers, drawings), each numbered in
  // the order made, from 0.
  size_t References() const { return m_allReferences.size(); }
  // The element the reference numbered `number` draws.
  size_t ReferenceTarget(size_t number) const { return m_allReferences[number].target; }
  // The number of the element with the id `id`, if any was named.
  size_t Find(const std::string& id) const {
    const auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second : kNone;
  }
  // The number of the innermost open element with an id (kNone when none).
  size_t Innermost() const;
  static constexpr size_t kNone = SIZE_MAX;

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
  // What all references draw again of a quantity given per named element
  // (`inside`, indexed by Name's numbers; missing ones are 0), each
  // reference drawing its target's quantity its times (a marker's
  // vertices, else once) by `weight[reference]` (by the numbers of
  // References); up to `cap`.
  double Weighted(const std::vector<double>& inside, const std::vector<double>& weight, double cap) const;

 private:
  // A <use> or a drawing (once) or a marker (`times` times) drawing the
  // element `target`; `number` counts it among all references.
  struct Reference {
    size_t target;
    uint64_t times;
    bool marker;
    size_t number = 0;
  };
  // An element with an id (elements sharing an id share one).
  struct Named {
    uint64_t amount[2] = {0, 0};
    std::vector<size_t> contained;
    std::vector<Reference> references;
  };
  static size_t Index(Drawn what) { return what == Drawn::kText ? 0 : 1; }
  void AddReference(const Reference& reference);
  // What each named element draws of `what`, up to `cap`.
  std::vector<uint64_t> Costs(Drawn what, uint64_t cap, bool markers) const;
  // What each named element draws: `amount(named)` inside it, and what each
  // reference inside it draws `weight(reference)` times (a reference without
  // a weight is passed over); up to `cap`.
  template <typename T, typename Amount, typename Weight>
  std::vector<T> Walk(const Amount& amount, const Weight& weight, T cap) const;

  std::vector<Named> m_named;
  std::map<std::string, size_t> m_byId;
  // For each open element, the index of the Named of the innermost element
  // with an id around it (itself included), or kNone.
  std::vector<size_t> m_open;
  std::vector<Reference> m_allReferences;
  uint64_t m_total[2] = {0, 0};
};

}  // namespace svgimage
