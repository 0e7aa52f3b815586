#include "SvgRepeatedDrawing.h"

#include <algorithm>
#include <utility>

namespace svgimage {

namespace {

uint64_t SaturatingSum(uint64_t a, uint64_t b, uint64_t cap) {
  return std::min(cap, std::min(cap, a) + std::min(cap, b));
}

}  // namespace

size_t RepeatedDrawing::Innermost() const { return m_open.empty() ? kNone : m_open.back(); }

size_t RepeatedDrawing::Find(const std::string& id) const {
  const auto found = m_byId.find(id);
  return found == m_byId.end() ? kNone : found->second;
}

void RepeatedDrawing::StartElement(const std::string& id, const std::string& useTarget) {
  const size_t outer = Innermost();
  size_t named = kNone;
  if (!id.empty()) {
    named = Find(id);
    if (named == kNone) {
      named = m_named.size();
      m_named.emplace_back();
      m_byId.emplace(id, named);
    }
    if (outer != kNone) {
      m_named[outer].contained.push_back(named);
    }
  }
  m_open.push_back(named != kNone ? named : outer);
  if (!useTarget.empty()) {
    m_allUses.push_back(useTarget);
    if (const size_t innermost = Innermost(); innermost != kNone) {
      m_named[innermost].uses.push_back(useTarget);
    }
  }
}

void RepeatedDrawing::EndElement() {
  if (!m_open.empty()) {
    m_open.pop_back();
  }
}

void RepeatedDrawing::Add(Drawn what, uint64_t amount) {
  m_total[Index(what)] += amount;
  if (const size_t innermost = Innermost(); innermost != kNone) {
    m_named[innermost].amount[Index(what)] += amount;
  }
}

uint64_t RepeatedDrawing::Repeated(Drawn what, uint64_t limit) const {
  const size_t quantity = Index(what);
  const uint64_t cap = limit + 1;
  enum class State : uint8_t { kUnseen, kOpen, kDone };
  std::vector<State> state(m_named.size(), State::kUnseen);
  std::vector<uint64_t> cost(m_named.size(), 0);
  // Depth first without recursion: chains of references may be long.
  std::vector<std::pair<size_t, size_t>> stack;  // element, next edge
  const auto edges = [this](size_t named) { return m_named[named].contained.size() + m_named[named].uses.size(); };
  const auto edge = [this](size_t named, size_t index) {
    const Named& element = m_named[named];
    return index < element.contained.size() ? element.contained[index]
                                            : Find(element.uses[index - element.contained.size()]);
  };
  for (size_t root = 0; root < m_named.size(); ++root) {
    if (state[root] != State::kUnseen) {
      continue;
    }
    state[root] = State::kOpen;
    cost[root] = std::min(cap, m_named[root].amount[quantity]);
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
      const size_t named = stack.back().first;
      if (stack.back().second < edges(named)) {
        const size_t next = edge(named, stack.back().second++);
        if (next == kNone || state[next] == State::kOpen) {
          continue;
        }
        if (state[next] == State::kUnseen) {
          state[next] = State::kOpen;
          cost[next] = std::min(cap, m_named[next].amount[quantity]);
          stack.emplace_back(next, 0);
        } else {
          cost[named] = SaturatingSum(cost[named], cost[next], cap);
        }
        continue;
      }
      state[named] = State::kDone;
      stack.pop_back();
      if (!stack.empty()) {
        cost[stack.back().first] = SaturatingSum(cost[stack.back().first], cost[named], cap);
      }
    }
  }
  uint64_t total = 0;
  for (const std::string& target : m_allUses) {
    if (const size_t named = Find(target); named != kNone) {
      total = SaturatingSum(total, cost[named], cap);
    }
  }
  return total;
}

}  // namespace svgimage
