#include "PropertyListReader.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "BinaryPropertyListCheck.h"
#include "BinaryPropertyListFormat.h"
#include "BinaryPropertyListStandIns.h"
#include "PlatformLog.h"
#include "PropertyListText.h"
#include "XmlPropertyListCheck.h"
#include "XmlPropertyListEncoding.h"

namespace mivu::platform {
namespace {

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

std::nullopt_t Fail(std::string* error, std::string reason) {
  if (error != nullptr) {
    *error = std::move(reason);
  }
  return std::nullopt;
}

// The texts of the tree libplist parsed: its own for an XML list, made
// valid UTF-8; for a binary list the ones its stand-ins name.
class TreeTexts {
 public:
  explicit TreeTexts(const BinaryPropertyListTables* binary) : binary_(binary) {}

  std::optional<std::string> Read(const char* text, size_t length, std::string* error) const {
    const std::string_view read = text != nullptr ? std::string_view(text, length) : std::string_view();
    if (binary_ == nullptr) {
      return ValidUtf8(read);
    }
    const std::string* original = TextOfStandIn(read, *binary_);
    if (original == nullptr) {
      return Fail(error, "a text cannot be told from its stand-in");
    }
    return *original;
  }

 private:
  const BinaryPropertyListTables* binary_;
};

std::optional<PropertyValue> Convert(plist_t node, int depth, const TreeTexts& texts, std::string* error);

// Walked with an iterator: libplist finds an item of a parsed binary list
// by its index one item at a time, which made a long array cost its
// length squared.
std::optional<PropertyValue> ConvertArray(plist_t node, int depth, const TreeTexts& texts, std::string* error) {
  std::vector<PropertyValue> items;
  items.reserve(plist_array_get_size(node));
  plist_array_iter iterator = nullptr;
  plist_array_new_iter(node, &iterator);
  std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
  for (;;) {
    plist_t item = nullptr;
    plist_array_next_item(node, iterator, &item);
    if (item == nullptr) {
      break;
    }
    std::optional<PropertyValue> converted = Convert(item, depth + 1, texts, error);
    if (!converted) {
      return std::nullopt;
    }
    items.push_back(std::move(*converted));
  }
  return PropertyValue::Array(std::move(items));
}

std::optional<PropertyValue> ConvertDictionary(plist_t node, int depth, const TreeTexts& texts,
                                               std::string* error) {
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
    std::optional<std::string> keyText = texts.Read(key, key != nullptr ? std::strlen(key) : 0, error);
    std::optional<PropertyValue> converted =
        keyText ? Convert(value, depth + 1, texts, error) : std::optional<PropertyValue>();
    if (!converted) {
      return std::nullopt;
    }
    dictionary.Set(std::move(*keyText), std::move(*converted));
  }
  return PropertyValue::Dictionary(std::move(dictionary));
}

std::optional<PropertyValue> Convert(plist_t node, int depth, const TreeTexts& texts, std::string* error) {
  if (depth > kMaxPropertyListDepth) {
    return Fail(error, "nested more than " + std::to_string(kMaxPropertyListDepth) + " levels deep");
  }
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      std::optional<std::string> read = texts.Read(text, static_cast<size_t>(length), error);
      return read ? std::optional<PropertyValue>(PropertyValue::Text(std::move(*read))) : std::nullopt;
    }
    case PLIST_ARRAY:
      return ConvertArray(node, depth, texts, error);
    case PLIST_DICT:
      return ConvertDictionary(node, depth, texts, error);
    default:
      return PropertyValue();
  }
}

// libplist's parser of one form.
using PlistParser = void (*)(const char*, uint32_t, plist_t*);

// libplist's tree of a whole list, converted. Each form is given to its own
// parser: a list that only became "bplist00..." once its byte-order mark
// went or it was turned into UTF-8 is no binary list, nor was it checked as
// one.
std::optional<PropertyValue> ParseChecked(std::string_view bytes, PlistParser parse, const TreeTexts& texts,
                                          std::string* error) {
  plist_t root = nullptr;
  if (!bytes.empty()) {
    parse(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  }
  PlistPtr owner(root);
  if (root == nullptr) {
    return Fail(error, "not a property list in XML or binary form");
  }
  return Convert(root, 0, texts, error);
}

std::optional<PropertyValue> ParseBinary(std::string_view bytes, std::string* error) {
  BinaryPropertyListTables tables;
  if (!CheckBinaryPropertyList(bytes, kMaxPropertyListDepth, kMaxPropertyListBytes, tables, error)) {
    return std::nullopt;
  }
  return ParseChecked(WithStandInTexts(bytes, tables), &plist_from_bin, TreeTexts(&tables), error);
}

std::optional<PropertyValue> ParseXml(std::string_view bytes, std::string* error) {
  const std::optional<std::string> utf8 = XmlPropertyListInUtf8(bytes, kMaxPropertyListBytes, error);
  if (!utf8 || !CheckXmlPropertyListNesting(*utf8, kMaxPropertyListDepth, error)) {
    return std::nullopt;
  }
  return ParseChecked(*utf8, &plist_from_xml, TreeTexts(nullptr), error);
}

}  // namespace

std::optional<PropertyValue> ParsePropertyList(std::string_view bytes, std::string* error) {
  if (bytes.size() > kMaxPropertyListBytes) {
    return Fail(error, "larger than " + std::to_string(kMaxPropertyListBytes) + " bytes");
  }
  return bytes.starts_with(bplist::kMagic) ? ParseBinary(bytes, error) : ParseXml(bytes, error);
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
