/*
 * Wraps libplist nodes in value objects, so that tests can nest Str, Arr and Dict calls freely and
 * then turn the tree into bytes with Serialize. Each PlistNode frees its own tree, and containers
 * are filled with copies, so no node ever has two owners.
 */
#include "PropertyListWriter.h"

#include <plist/plist.h>

namespace mivu::testing {

PlistNode::PlistNode(const PlistNode& other) : node_(plist_copy(other.node_)) {}

PlistNode& PlistNode::operator=(const PlistNode& other) {
  // Freeing first would destroy the source when a node is assigned to itself.
  if (this != &other) {
    plist_free(node_);
    node_ = plist_copy(other.node_);
  }
  return *this;
}

PlistNode::~PlistNode() { plist_free(node_); }

PlistNode Str(const std::string& text) { return PlistNode(plist_new_string(text.c_str())); }

PlistNode Int(int64_t number) { return PlistNode(plist_new_uint(static_cast<uint64_t>(number))); }

PlistNode Bool(bool value) { return PlistNode(plist_new_bool(value ? 1 : 0)); }

PlistNode Arr(std::initializer_list<PlistNode> items) {
  plist_t array = plist_new_array();
  for (const PlistNode& item : items) {
    // The array takes ownership of the node it is given, while item still frees its own. Appending
    // item.get() directly would free the same node twice.
    plist_array_append_item(array, plist_copy(item.get()));
  }
  return PlistNode(array);
}

PlistNode ArrayOf(const std::vector<PlistNode>& items) {
  plist_t array = plist_new_array();
  for (const PlistNode& item : items) {
    plist_array_append_item(array, plist_copy(item.get()));
  }
  return PlistNode(array);
}

PlistNode Dict(std::initializer_list<std::pair<std::string, PlistNode>> entries) {
  plist_t dictionary = plist_new_dict();
  for (const auto& [key, value] : entries) {
    // The dictionary also takes over the value, hence the copy. Setting a key that is already
    // present replaces its value, so the last of two equal keys wins.
    plist_dict_set_item(dictionary, key.c_str(), plist_copy(value.get()));
  }
  return PlistNode(dictionary);
}

std::string Serialize(const PlistNode& node, PlistFormat format) {
  char* bytes = nullptr;
  uint32_t length = 0;
  if (format == PlistFormat::kXml) {
    plist_to_xml(node.get(), &bytes, &length);
  } else {
    plist_to_bin(node.get(), &bytes, &length);
  }
  // The length must be passed along, because binary property lists contain zero bytes that would
  // cut the text short. The string holds its own copy, so libplist's buffer can be freed below.
  std::string serialized(bytes, length);
  if (format == PlistFormat::kXml) {
    plist_to_xml_free(bytes);
  } else {
    plist_to_bin_free(bytes);
  }
  return serialized;
}

}  // namespace mivu::testing
