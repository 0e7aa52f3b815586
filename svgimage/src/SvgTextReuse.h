#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace svgimage {

// How much text <use> elements have laid out again: each <use> draws the
// element it refers to, with all the text inside it and everything its own
// <use> elements refer to, so a few hundred bytes of markup can repeat a
// document's text a thousandfold. Fed with the elements in document order;
// references may point forward.
class TextReuse {
 public:
  // An element opens. `id` is its id (empty when none), `useTarget` the id a
  // <use> element refers to ("#name" gives "name"; empty for other elements).
  void StartElement(const std::string& id, const std::string& useTarget);
  void EndElement();
  // `bytes` of text to lay out inside the open elements.
  void AddText(uint64_t bytes);

  // The bytes of text that all <use> elements lay out, following the ones
  // inside referred elements; counted up to `limit` + 1 at most, so that
  // references that multiply each other stay cheap to count. A reference
  // into itself counts nothing (librsvg draws none).
  uint64_t RepeatedText(uint64_t limit) const;

 private:
  // An element with an id (elements sharing an id share one).
  struct Named {
    uint64_t text = 0;
    std::vector<size_t> contained;
    std::vector<std::string> uses;
  };
  static constexpr size_t kNone = SIZE_MAX;

  size_t Innermost() const;
  size_t Find(const std::string& id) const;

  std::vector<Named> m_named;
  std::map<std::string, size_t> m_byId;
  // For each open element, the index of its Named or kNone.
  std::vector<size_t> m_open;
  std::vector<std::string> m_allUses;
};

}  // namespace svgimage
