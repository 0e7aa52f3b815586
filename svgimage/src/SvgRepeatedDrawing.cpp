/*
 * Builds a graph of the elements with ids while the document is read, then sums over it what
 * references draw again. Amounts are stored at the innermost open element with an id; edges lead
 * from there to nested elements with ids and to the targets of references. A query first runs
 * Walk, which gives the full cost of each named element, and then adds up the costs of the targets
 * it is asked about. Sums stop at a cap, so references that multiply each other cannot overflow
 * them. Elements must be opened and closed in matching pairs.
 */
#include "SvgRepeatedDrawing.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace svgimage {

namespace {

// Both terms are clamped before adding, so the sum cannot wrap as long as `cap` is at most half
// the 64-bit range.
uint64_t SaturatingSum(uint64_t a, uint64_t b, uint64_t cap) {
  return std::min(cap, std::min(cap, a) + std::min(cap, b));
}

uint64_t SaturatingProduct(uint64_t a, uint64_t times, uint64_t cap) {
  a = std::min(cap, a);
  // Dividing avoids the overflow a multiplication could cause: with a = 3, times = 4 and cap = 10,
  // 10 / 3 is 3, less than 4, so the result is the cap.
  return a == 0 || times <= cap / a ? std::min(cap, a * times) : cap;
}

double SaturatingSum(double a, double b, double cap) { return std::min(cap, a + b); }

// Zero is handled apart because zero times infinity is not a number, which std::min would turn
// into the cap.
double SaturatingProduct(double a, double times, double cap) { return a == 0 ? 0 : std::min(cap, a * times); }

}  // namespace

size_t RepeatedDrawing::Innermost() const { return m_open.empty() ? kNone : m_open.back(); }

size_t RepeatedDrawing::Name(const std::string& id) {
  // The next free index is offered; when the id is already known, emplace keeps the old one, so
  // forward references and later definitions share a number.
  const auto [found, added] = m_byId.emplace(id, m_named.size());
  if (added) {
    m_named.emplace_back();
  }
  return found->second;
}

void RepeatedDrawing::StartElement(const std::string& id, const std::string& useTarget) {
  const size_t outer = Innermost();
  size_t named = kNone;
  if (!id.empty()) {
    named = Name(id);
    if (outer != kNone) {
      m_named[outer].contained.push_back(named);
    }
  }
  // An element without an id repeats the entry around it, so each EndElement removes exactly one
  // entry.
  m_open.push_back(named != kNone ? named : outer);
  // Done after the push, so that a <use> with an id of its own owns its reference.
  if (!useTarget.empty()) {
    AddReference({Name(useTarget), 1, false});
  }
}

void RepeatedDrawing::EndElement() {
  if (!m_open.empty()) {
    m_open.pop_back();
  }
}

void RepeatedDrawing::Add(Drawn what, uint64_t amount) {
  const auto add = [amount](uint64_t& sum) { sum = amount > UINT64_MAX - sum ? UINT64_MAX : sum + amount; };
  add(m_total[Index(what)]);
  // Only the innermost named element gets the amount. Outer ones reach it through `contained` in
  // Walk; adding it to them too would count it twice.
  if (const size_t innermost = Innermost(); innermost != kNone) {
    add(m_named[innermost].amount[Index(what)]);
  }
}

void RepeatedDrawing::AddMarker(size_t marker, uint64_t times) { AddReference({marker, times, true}); }

void RepeatedDrawing::AddDrawing(size_t target) { AddReference({target, 1, false}); }

void RepeatedDrawing::AddReference(const Reference& reference) {
  m_allReferences.push_back(reference);
  // Numbered before it is copied into the element, so both copies carry the number by which
  // Weighted looks up its weight.
  m_allReferences.back().number = m_allReferences.size() - 1;
  if (const size_t innermost = Innermost(); innermost != kNone) {
    m_named[innermost].references.push_back(m_allReferences.back());
  }
}

// Each element's cost starts with its own amount and grows as its edges finish. One holding 5
// vertices that places a marker of 10 vertices 3 times ends at 5 + 3 * 10 = 35.
template <typename T, typename Amount, typename Weight>
std::vector<T> RepeatedDrawing::Walk(const Amount& amount, const Weight& weight, T cap) const {
  enum class State : uint8_t { kUnseen, kOpen, kDone };
  std::vector<State> state(m_named.size(), State::kUnseen);
  std::vector<T> cost(m_named.size(), 0);
  // Depth first without recursion: chains of references may be long. Each
  // entry: the element, its next edge, and how often its parent draws it.
  struct Visit {
    size_t named;
    size_t nextEdge;
    T times;
  };
  std::vector<Visit> stack;
  const auto edges = [this](size_t named) {
    return m_named[named].contained.size() + m_named[named].references.size();
  };
  for (size_t root = 0; root < m_named.size(); ++root) {
    if (state[root] != State::kUnseen) {
      continue;
    }
    state[root] = State::kOpen;
    cost[root] = std::min(cap, amount(root));
    stack.push_back({root, 0, 1});
    while (!stack.empty()) {
      Visit& visit = stack.back();
      if (visit.nextEdge < edges(visit.named)) {
        const Named& element = m_named[visit.named];
        // Edges are numbered through both lists, contained elements first and then references; the
        // index advances now because the visit is resumed after its child.
        const size_t edge = visit.nextEdge++;
        size_t next = kNone;
        T times = 1;
        if (edge < element.contained.size()) {
          next = element.contained[edge];
        } else {
          const Reference& reference = element.references[edge - element.contained.size()];
          if (const std::optional<T> weighted = weight(reference)) {
            next = reference.target;
            times = *weighted;
          }
        }
        // A target still open is on the current chain, so following it would never end; such an
        // edge adds nothing.
        if (next == kNone || state[next] == State::kOpen) {
          continue;
        }
        if (state[next] == State::kUnseen) {
          state[next] = State::kOpen;
          cost[next] = std::min(cap, amount(next));
          // Pushing may move the stack's storage, so `visit` must not be used after this.
          stack.push_back({next, 0, times});
        } else {
          // A finished element's cost is reused, which keeps the work proportional to elements and
          // edges even when many references share a target.
          cost[visit.named] = SaturatingSum(cost[visit.named], SaturatingProduct(cost[next], times, cap), cap);
        }
        continue;
      }
      // Copied, since the pop below ends the life of the entry `visit` refers to.
      const Visit done = visit;
      state[done.named] = State::kDone;
      stack.pop_back();
      if (!stack.empty()) {
        T& parent = cost[stack.back().named];
        parent = SaturatingSum(parent, SaturatingProduct(cost[done.named], done.times, cap), cap);
      }
    }
  }
  return cost;
}

std::vector<uint64_t> RepeatedDrawing::Costs(Drawn what, uint64_t cap, bool markers) const {
  const size_t quantity = Index(what);
  return Walk<uint64_t>([&](size_t named) { return m_named[named].amount[quantity]; },
                        [markers](const Reference& reference) {
                          return markers || !reference.marker ? std::optional<uint64_t>(reference.times)
                                                              : std::nullopt;
                        },
                        cap);
}

double RepeatedDrawing::Weighted(const std::vector<double>& inside, const std::vector<double>& weight,
                                 double cap) const {
  const auto weightOf = [&weight](const Reference& reference) {
    const double times = static_cast<double>(reference.times);
    // A missing weight counts as 0, and testing `times` first keeps zero times an infinite weight
    // from arising.
    return reference.number < weight.size() && times > 0 ? times * weight[reference.number] : 0.0;
  };
  const std::vector<double> cost = Walk<double>(
      [&inside](size_t named) { return named < inside.size() ? inside[named] : 0.0; },
      [&weightOf](const Reference& reference) { return std::optional<double>(weightOf(reference)); }, cap);
  double total = 0;
  for (const Reference& reference : m_allReferences) {
    total = SaturatingSum(total, SaturatingProduct(cost[reference.target], weightOf(reference), cap), cap);
  }
  return total;
}

uint64_t RepeatedDrawing::Repeated(Drawn what, uint64_t limit, bool markers) const {
  // One above the limit lets the caller tell "over the limit" from "exactly at it"; a `limit` of
  // UINT64_MAX would wrap the cap to 0.
  const uint64_t cap = limit + 1;
  const std::vector<uint64_t> cost = Costs(what, cap, markers);
  uint64_t total = 0;
  // References nested in drawn content count here as well, for their own place in the document. If
  // b has 10 vertices and a has 5 plus a <use> of b, one <use> of a gives 10 + 15 = 25.
  for (const Reference& reference : m_allReferences) {
    if (markers || !reference.marker) {
      total = SaturatingSum(total, SaturatingProduct(cost[reference.target], reference.times, cap), cap);
    }
  }
  return total;
}

uint64_t RepeatedDrawing::Inside(std::vector<size_t> named, Drawn what, uint64_t limit) const {
  const uint64_t cap = limit + 1;
  const std::vector<uint64_t> cost = Costs(what, cap, true);
  // Sorting brings duplicates together for std::unique; `named` is the function's own copy, so the
  // caller's order is untouched.
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  uint64_t total = 0;
  for (const size_t element : named) {
    // Numbers outside the range, kNone among them, add nothing.
    total = SaturatingSum(total, element < cost.size() ? cost[element] : 0, cap);
  }
  return total;
}

}  // namespace svgimage
