/*
 * Turns a listing into a C array that the host can hold after the C++ entries are gone, and
 * releases it again. Entries and property arrays come zeroed from calloc, so a partly built array
 * can go through the same FreeDirectoryArray as a finished one: free accepts the null pointers of
 * whatever was not reached.
 */
#include "DirectoryArray.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace mivu::addon::vfs_listing {
namespace {

// The extra byte carries the terminator that c_str() supplies. Null means that memory ran out, as
// even an empty text gets a copy.
char* CopyText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) {
    std::memcpy(copy, text.c_str(), text.size() + 1);
  }
  return copy;
}

// Fills one zeroed entry; false when memory ran out (what was copied stays
// in the entry for FreeDirectoryArray).
bool FillEntry(const vfs::CDirEntry& item, VFSDirEntry& entry) {
  entry.label = CopyText(item.Label());
  entry.title = CopyText(item.Title());
  entry.path = CopyText(item.Path());
  entry.folder = item.IsFolder();
  entry.size = item.Size();
  entry.date_time = item.DateTime();
  if (entry.label == nullptr || entry.title == nullptr || entry.path == nullptr) {
    return false;
  }
  const auto& properties = item.GetProperties();
  // The zeroed entry already says "no properties". Going on would call calloc with a count of 0,
  // which may return null and look like a failure.
  if (properties.empty()) {
    return true;
  }
  entry.properties = static_cast<VFSProperty*>(std::calloc(properties.size(), sizeof(VFSProperty)));
  if (entry.properties == nullptr) {
    return false;
  }
  // Set before the texts are copied, so that a failure halfway still lets FreeDirectoryArray visit
  // the names and values already made.
  entry.num_props = static_cast<uint32_t>(properties.size());
  VFSProperty* property = entry.properties;
  for (const auto& [name, value] : properties) {
    property->name = CopyText(name);
    property->val = CopyText(value);
    if (property->name == nullptr || property->val == nullptr) {
      return false;
    }
    ++property;
  }
  return true;
}

}  // namespace

VFSDirEntry* MakeDirectoryArray(const std::vector<vfs::CDirEntry>& items) {
  if (items.empty()) {
    return nullptr;
  }
  auto* entries = static_cast<VFSDirEntry*>(std::calloc(items.size(), sizeof(VFSDirEntry)));
  if (entries == nullptr) {
    return nullptr;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (!FillEntry(items[i], entries[i])) {
      // The count includes the entry that failed, since it may hold some copies: a failure at
      // index 2 releases 3 entries.
      FreeDirectoryArray(entries, static_cast<int>(i + 1));
      return nullptr;
    }
  }
  return entries;
}

void FreeDirectoryArray(VFSDirEntry* entries, int count) {
  if (entries == nullptr) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    VFSDirEntry& entry = entries[i];
    for (uint32_t p = 0; entry.properties != nullptr && p < entry.num_props; ++p) {
      std::free(entry.properties[p].name);
      std::free(entry.properties[p].val);
    }
    std::free(entry.properties);
    std::free(entry.label);
    std::free(entry.title);
    std::free(entry.path);
  }
  std::free(entries);
}

}  // namespace mivu::addon::vfs_listing
