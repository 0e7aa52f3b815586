// The core options a core declares, with the values retro-run gives them.
#ifndef RETRO_RUN_CORE_VARIABLES_H
#define RETRO_RUN_CORE_VARIABLES_H

#include <map>
#include <string>
#include <vector>

#include <libretro.h>

namespace retrorun {

class CoreVariables {
 public:
  // Values asked for on the command line; a key's value is used once the
  // core declares the key with that value among its choices.
  explicit CoreVariables(std::map<std::string, std::string> requested);

  // Takes a declaration list ending with a NULL key. Each value is
  // "Label; first|second|..."; a declared key gets the requested value, or
  // its first one. A key declared again keeps its current value while that
  // value is still offered. Problems are reported on stderr.
  void Declare(const retro_variable* variables);

  // The current value, or nullptr for an undeclared key. The text stays
  // valid until the next Declare or Change.
  const char* Value(const std::string& key) const;

  // Sets a declared key to one of its values and raises the update flag
  // when the value differs. False, with a message on stderr, otherwise.
  bool Change(const std::string& key, const std::string& value);

  // Whether a value changed since the last call.
  bool TakeUpdate();

  // Requested keys that the core never declared.
  std::vector<std::string> UndeclaredRequests() const;

 private:
  struct Variable {
    std::string label;
    std::vector<std::string> choices;
    std::string value;
  };
  std::map<std::string, std::string> requested_;
  std::map<std::string, Variable> variables_;
  bool updated_ = false;
};

}  // namespace retrorun

#endif
