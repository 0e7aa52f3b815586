// The user defaults of a suite: on this machine the property-list file
// "<suite>.plist" in the process's preferences folder, read when the object
// is made.
#ifndef MIVU_PLATFORM_USER_DEFAULTS_H_
#define MIVU_PLATFORM_USER_DEFAULTS_H_

#include <string>

#include "ProcessEnvironment.h"
#include "PropertyValue.h"

namespace mivu::platform {

class UserDefaults {
 public:
  // A suite without a file, or whose name is not a plain file name, has no
  // values.
  UserDefaults(const ProcessEnvironment& environment, const std::string& suiteName);

  // Returns null when the suite holds no value for the key. The pointer
  // lives as long as this object.
  const PropertyValue* objectForKey(const std::string& key) const;

 private:
  PropertyDictionary values_;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_USER_DEFAULTS_H_
