/*
 * Keeps the options a core declares and settles the value of each. Declare parses the core's list
 * and picks a value from the earlier declaration, the requested map or the first choice, in that
 * order. Value then reads the result, while Change replaces it and raises a flag that TakeUpdate
 * hands over once. Declare itself leaves that flag alone.
 */
#include "core_variables.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace retrorun {
namespace {

bool Offers(const std::vector<std::string>& choices, const std::string& value) {
  return std::find(choices.begin(), choices.end(), value) != choices.end();
}

}  // namespace

CoreVariables::CoreVariables(std::map<std::string, std::string> requested) : requested_(std::move(requested)) {}

void CoreVariables::Declare(const retro_variable* variables) {
  for (const retro_variable* entry = variables; entry && entry->key; ++entry) {
    const std::string key = entry->key;
    const std::string text = entry->value ? entry->value : "";
    const size_t separator = text.find("; ");
    // A label with nothing after "; " is rejected too, so a stored variable has at least one entry
    // in choices. The option is skipped and the loop goes on to the next one.
    if (separator == std::string::npos || separator + 2 == text.size()) {
      std::fprintf(stderr, "retro-run: option %s is declared without \"Label; values\": \"%s\"\n", key.c_str(),
                   text.c_str());
      continue;
    }
    Variable variable;
    variable.label = text.substr(0, separator);
    size_t at = separator + 2;
    // Splits at each bar. For "Speed; slow|fast" the separator is at 5, so at starts at 7; the bar
    // at 11 yields "slow", and at = 12 yields "fast" as the last choice. Two bars in a row give an
    // empty choice.
    while (true) {
      const size_t bar = text.find('|', at);
      variable.choices.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    variable.value = variable.choices.front();
    const auto previous = variables_.find(key);
    const auto request = requested_.find(key);
    // The earlier value is tried before the request, so a value set through Change survives when
    // the core declares its options again.
    if (previous != variables_.end() && Offers(variable.choices, previous->second.value)) {
      variable.value = previous->second.value;
    } else if (request != requested_.end()) {
      if (Offers(variable.choices, request->second)) {
        variable.value = request->second;
      } else {
        std::fprintf(stderr, "retro-run: option %s has no value \"%s\"; using \"%s\"\n", key.c_str(),
                     request->second.c_str(), variable.value.c_str());
      }
    }
    variables_[key] = std::move(variable);
  }
}

const char* CoreVariables::Value(const std::string& key) const {
  const auto found = variables_.find(key);
  return found == variables_.end() ? nullptr : found->second.value.c_str();
}

bool CoreVariables::Change(const std::string& key, const std::string& value) {
  const auto found = variables_.find(key);
  if (found == variables_.end()) {
    std::fprintf(stderr, "retro-run: option %s is not declared by the core\n", key.c_str());
    return false;
  }
  if (!Offers(found->second.choices, value)) {
    std::fprintf(stderr, "retro-run: option %s has no value \"%s\"\n", key.c_str(), value.c_str());
    return false;
  }
  // Setting the value it already has succeeds without raising the flag, so the core is not told to
  // reread unchanged options.
  if (found->second.value != value) {
    found->second.value = value;
    updated_ = true;
  }
  return true;
}

// Reading and clearing are one step: after a change the first call returns true and the next
// returns false.
bool CoreVariables::TakeUpdate() { return std::exchange(updated_, false); }

// Meaningful once the core has made its declarations; before that, each requested key is listed.
std::vector<std::string> CoreVariables::UndeclaredRequests() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : requested_) {
    if (!variables_.contains(key)) keys.push_back(key);
  }
  return keys;
}

}  // namespace retrorun
