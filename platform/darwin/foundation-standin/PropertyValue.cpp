/*
 * Holds property-list values as a kind tag with one member per kind, and dictionaries as a vector
 * of entries plus a hash index from key to position. Set is what keeps vector and index in step;
 * entries are never removed or reordered, so a stored position stays right.
 */
#include "PropertyValue.h"

namespace mivu::platform {

const PropertyValue* PropertyDictionary::Find(const std::string& key) const {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : &entries_[found->second].value;
}

void PropertyDictionary::Set(std::string key, PropertyValue value) {
  // The size before the push is the position the new entry will take. The key is copied here
  // because the entry below still needs it.
  auto [position, added] = index_.try_emplace(key, entries_.size());
  if (!added) {
    entries_[position->second].value = std::move(value);
    return;
  }
  entries_.push_back(Entry{std::move(key), std::move(value)});
}

PropertyValue PropertyValue::Text(std::string text) {
  PropertyValue value;
  value.kind_ = Kind::kString;
  value.text_ = std::move(text);
  return value;
}

PropertyValue PropertyValue::Array(std::vector<PropertyValue> items) {
  PropertyValue value;
  value.kind_ = Kind::kArray;
  value.items_ = std::move(items);
  return value;
}

PropertyValue PropertyValue::Dictionary(PropertyDictionary dictionary) {
  PropertyValue value;
  value.kind_ = Kind::kDictionary;
  value.dictionary_ = std::move(dictionary);
  return value;
}

const std::string* PropertyValue::AsString() const {
  return kind_ == Kind::kString ? &text_ : nullptr;
}

const std::vector<PropertyValue>* PropertyValue::AsArray() const {
  return kind_ == Kind::kArray ? &items_ : nullptr;
}

const PropertyDictionary* PropertyValue::AsDictionary() const {
  return kind_ == Kind::kDictionary ? &dictionary_ : nullptr;
}

}  // namespace mivu::platform
