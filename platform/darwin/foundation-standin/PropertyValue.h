// A value read from a property list, in the shape the top-shelf code reads:
// texts, arrays and dictionaries. Values of the other property-list types
// (numbers, booleans, dates, data) are kept as kOther, so that a caller can
// tell "present but of another type" from "absent".
#ifndef MIVU_PLATFORM_PROPERTY_VALUE_H_
#define MIVU_PLATFORM_PROPERTY_VALUE_H_

#include <string>
#include <unordered_map>
#include <vector>

namespace mivu::platform {

class PropertyValue;

// A dictionary that keeps its keys in the order they were read, which is
// the order callers enumerate it in. Keys are unique; a later duplicate
// replaces the earlier value in place.
class PropertyDictionary {
 public:
  struct Entry;  // defined below, once PropertyValue is complete

  // Returns null when the key is absent. The pointer lives as long as this
  // dictionary is neither changed nor destroyed.
  const PropertyValue* Find(const std::string& key) const;
  void Set(std::string key, PropertyValue value);

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;  // key -> position in entries_
};

class PropertyValue {
 public:
  enum class Kind { kOther, kString, kArray, kDictionary };

  PropertyValue() = default;
  static PropertyValue Text(std::string text);
  static PropertyValue Array(std::vector<PropertyValue> items);
  static PropertyValue Dictionary(PropertyDictionary dictionary);

  Kind kind() const { return kind_; }

  // Each accessor returns null when the value is of another kind.
  const std::string* AsString() const;
  const std::vector<PropertyValue>* AsArray() const;
  const PropertyDictionary* AsDictionary() const;

 private:
  Kind kind_ = Kind::kOther;
  std::string text_;
  std::vector<PropertyValue> items_;
  PropertyDictionary dictionary_;
};

struct PropertyDictionary::Entry {
  std::string key;
  PropertyValue value;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_PROPERTY_VALUE_H_
