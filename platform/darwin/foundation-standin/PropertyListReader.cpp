#include "PropertyListReader.h"

#include <plist/plist.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "BinaryPropertyListFormat.h"
#include "BinaryPropertyListCheck.h"
#include "PlatformLog.h"
#include "XmlPropertyListCheck.h"

namespace mivu::platform {
namespace {

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::optional<PropertyValue> Convert(plist_t node, int depth, std::string* error);

std::optional<PropertyValue> ConvertArray(plist_t node, int depth, std::string* error) {
  std::vector<PropertyValue> items;
  uint32_t size = plist_array_get_size(node);
  items.reserve(size);
  for (uint32_t index = 0; index < size; ++index) {
    std::optional<PropertyValue> item = Convert(plist_array_get_item(node, index), depth + 1, error);
    if (!item) {
      return std::nullopt;
    }
    items.push_back(std::move(*item));
  }
  return PropertyValue::Array(std::move(items));
}

std::optional<PropertyValue> ConvertDictionary(plist_t node, int depth, std::string* error) {
  PropertyDictionary dictionary;
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(node, &iterator);
  std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(node, iterator, &key, &value);
    std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
    if (value == nullptr) {
      break;
    }
    std::optional<PropertyValue> converted = Convert(value, depth + 1, error);
    if (!converted) {
      return std::nullopt;
    }
    dictionary.Set(key != nullptr ? key : "", std::move(*converted));
  }
  return PropertyValue::Dictionary(std::move(dictionary));
}

std::optional<PropertyValue> Convert(plist_t node, int depth, std::string* error) {
  if (depth > kMaxPropertyListDepth) {
    if (error != nullptr) {
      *error = "nested more than " + std::to_string(kMaxPropertyListDepth) + " levels deep";
    }
    return std::nullopt;
  }
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return PropertyValue::Text(text != nullptr ? std::string(text, length) : std::string());
    }
    case PLIST_ARRAY:
      return ConvertArray(node, depth, error);
    case PLIST_DICT:
      return ConvertDictionary(node, depth, error);
    default:
      return PropertyValue();
  }
}

}  // namespace

std::optional<PropertyValue> ParsePropertyList(std::string_view bytes, std::string* error) {
  if (bytes.size() > kMaxPropertyListBytes) {
    if (error != nullptr) {
      *error = "larger than " + std::to_string(kMaxPropertyListBytes) + " bytes";
    }
    return std::nullopt;
  }
  bool checked = bytes.starts_with(bplist::kMagic)
                     ? CheckBinaryPropertyList(bytes, kMaxPropertyListDepth, kMaxPropertyListValues, error)
                     : CheckXmlPropertyListNesting(bytes, kMaxPropertyListDepth, error);
  if (!checked) {
    return std::nullopt;
  }
  plist_t root = nullptr;
  if (!bytes.empty()) {
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  }
  PlistPtr owner(root);
  if (root == nullptr) {
    if (error != nullptr) {
      *error = "not a property list in XML or binary form";
    }
    return std::nullopt;
  }
  return Convert(root, 0, error);
}

PropertyListFile LoadPropertyListFile(const std::filesystem::path& file) {
  PropertyListFile list;
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(file, code);
  list.exists = std::filesystem::exists(status);
  if (!list.exists) {
    // A name that is there but cannot be followed (a link loop, a folder on
    // the way that may not be searched) is no missing file.
    if (code && status.type() != std::filesystem::file_type::not_found) {
      list.exists = true;
      list.reason = code.message();
    }
    return list;
  }
  // Opening a FIFO would wait for a writer, and a device may never end.
  if (!std::filesystem::is_regular_file(status)) {
    list.reason = std::filesystem::is_directory(status) ? "a folder, not a file" : "not a regular file";
    return list;
  }
  std::ifstream in(file, std::ios::binary);
  const uintmax_t size = std::filesystem::file_size(file, code);
  if (!in || code) {
    list.reason = "cannot open the file";
  } else if (size > kMaxPropertyListBytes) {
    list.reason = "larger than " + std::to_string(kMaxPropertyListBytes) + " bytes";
  } else {
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      list.reason = "cannot read the file";
    } else {
      list.value = ParsePropertyList(bytes, &list.reason);
    }
  }
  return list;
}

std::optional<PropertyValue> ReadPropertyListFile(const std::filesystem::path& file) {
  PropertyListFile list = LoadPropertyListFile(file);
  if (list.exists && !list.value) {
    LogPlatformError("cannot read the property list " + file.string() + ": " + list.reason);
  }
  return std::move(list.value);
}

}  // namespace mivu::platform
