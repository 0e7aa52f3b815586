/*
 * Walks the category dictionary and makes a section for each usable category, with entries for its
 * items. BuildShelfSections passes each category's key and item list to BuildEntries, which
 * settles the picture folder once for the category, and BuildEntry then fills in a single item.
 * Text, paths and types are checked on the way: a bad value costs its own field, entry or section,
 * and the rest of the shelf is still built. One section identifier is shared by the sections and,
 * as parent, by their entries.
 */
#include "ShelfSections.h"

#include <memory>
#include <string_view>

#include "ContentIdentifier.h"
#include "TopShelfFormat.h"

namespace mivu::topshelf {
namespace {

using platform::ContentIdentifier;
using platform::ContentItem;
using platform::PropertyDictionary;
using platform::PropertyValue;
using platform::Url;

// A missing key and a value that is not text give the same nullopt, so callers need not tell them
// apart.
std::optional<std::string> TextFor(const PropertyDictionary& dictionary, const char* key) {
  const PropertyValue* value = dictionary.Find(key);
  const std::string* text = value != nullptr ? value->AsString() : nullptr;
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// Category keys and thumbs name places inside the resources folder; a ".."
// part would point the home screen at files outside it.
bool StaysInsideFolder(std::string_view relativePath) {
  // Whole parts are compared, so "a/../b" is refused at its second part while "a..b/c" passes.
  // When no slash is left, substr(0, npos) takes the entire remainder, which makes a final ".."
  // count too.
  while (!relativePath.empty()) {
    size_t slash = relativePath.find('/');
    if (relativePath.substr(0, slash) == "..") {
      return false;
    }
    relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
  }
  return true;
}

std::optional<Url> ItemUrl(const std::string& scheme, const char* middle, const std::optional<std::string>& url) {
  if (!url) {
    return std::nullopt;
  }
  return Url::URLWithString(scheme + middle + *url);
}

ContentItem BuildEntry(const PropertyDictionary& item, const std::string& scheme, const std::optional<Url>& folder,
                       const std::shared_ptr<const ContentIdentifier>& wrapper) {
  ContentItem entry(ContentIdentifier(kEntryIdentifier, wrapper));
  // A missing thumb still gives an image URL (the folder's): the home
  // screen then shows no picture.
  std::optional<std::string> thumb = TextFor(item, kItemThumbKey);
  // A thumb with a ".." part is treated differently from a missing one: the entry gets no image
  // URL at all, but keeps its title and its other URLs.
  if (folder && (!thumb || StaysInsideFolder(*thumb))) {
    entry.setImageURL(folder->URLByAppendingPathComponent(thumb.value_or(""), false),
                      platform::ContentItemImageTrait::kScreenScale1x);
  }
  entry.setImageShape(platform::ContentItemImageShape::kPoster);
  entry.setTitle(TextFor(item, kItemTitleKey));
  std::optional<std::string> url = TextFor(item, kItemUrlKey);
  entry.setDisplayURL(ItemUrl(scheme, kDisplayUrlMiddle, url));
  entry.setPlayURL(ItemUrl(scheme, kPlayUrlMiddle, url));
  return entry;
}

std::vector<ContentItem> BuildEntries(const std::string& key, const PropertyValue* items, const std::string& scheme,
                                      const std::optional<Url>& resourcesFolder,
                                      const std::shared_ptr<const ContentIdentifier>& wrapper) {
  // A category whose items are missing or not an array still becomes a section, with its title and
  // no entries.
  const std::vector<PropertyValue>* list = items != nullptr ? items->AsArray() : nullptr;
  if (list == nullptr) {
    return {};
  }
  // A key with a ".." part leaves folder empty, which takes the pictures from the category's
  // entries but not the entries themselves.
  std::optional<Url> folder;
  if (resourcesFolder && StaysInsideFolder(key)) {
    folder = resourcesFolder->URLByAppendingPathComponent(key, true);
  }
  std::vector<ContentItem> entries;
  entries.reserve(list->size());
  for (const PropertyValue& value : *list) {
    if (const PropertyDictionary* item = value.AsDictionary()) {
      entries.push_back(BuildEntry(*item, scheme, folder, wrapper));
    }
  }
  return entries;
}

}  // namespace

std::vector<ContentItem> BuildShelfSections(const PropertyDictionary& categories, const std::string& scheme,
                                            const std::optional<Url>& resourcesFolder) {
  // The identifier is made once and shared, so that entries of different sections refer to the
  // same parent object. It has no parent of its own.
  auto wrapper = std::make_shared<const ContentIdentifier>(kSectionIdentifier, nullptr);
  std::vector<ContentItem> sections;
  for (const auto& [key, value] : categories.entries()) {
    const PropertyDictionary* category = value.AsDictionary();
    // Values that are no dictionary leave no trace on the shelf, not even an untitled section.
    if (category == nullptr) {
      continue;
    }
    ContentItem section(*wrapper);
    section.setTitle(TextFor(*category, kCategoryTitleKey));
    // The key of the category doubles as the name of its picture folder, so key "movies" with
    // thumb "a.png" looks in movies/a.png below the resources folder.
    section.setTopShelfItems(BuildEntries(key, category->Find(kCategoryItemsKey), scheme, resourcesFolder, wrapper));
    sections.push_back(std::move(section));
  }
  return sections;
}

}  // namespace mivu::topshelf
