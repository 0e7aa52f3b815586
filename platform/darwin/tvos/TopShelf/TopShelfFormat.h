// The names and texts that the app and the extension agree on: where the
// app publishes its categories, the keys inside them, the identifiers of
// the shelf's items and the form of their URLs.
#ifndef MIVU_DARWIN_TOP_SHELF_FORMAT_H_
#define MIVU_DARWIN_TOP_SHELF_FORMAT_H_

namespace mivu::topshelf {

// Storage of the published category dictionary.
constexpr const char* kCategoriesDefaultsKey = "topshelfCategories";  // in the app group's user defaults
constexpr const char* kSharedResourcesFolder = "RA";                  // in the shared folder
constexpr const char* kCategoriesFileName = "topshelf.dict";          // in kSharedResourcesFolder

// Keys of a category dictionary and of its item dictionaries.
constexpr const char* kCategoryTitleKey = "categoryTitle";
constexpr const char* kCategoryItemsKey = "categoryItems";
constexpr const char* kItemThumbKey = "thumb";
constexpr const char* kItemTitleKey = "title";
constexpr const char* kItemUrlKey = "url";

// The app's URL scheme, from the main app bundle's Info.plist.
constexpr const char* kUrlTypesKey = "CFBundleURLTypes";
constexpr const char* kUrlTypeNameKey = "CFBundleURLName";
constexpr const char* kUrlTypeSchemesKey = "CFBundleURLSchemes";
constexpr const char* kDefaultUrlScheme = "mivu";

// Identifiers of sections and of their entries.
constexpr const char* kSectionIdentifier = "shelf-wrapper";
constexpr const char* kEntryIdentifier = "VOD";

// Item URLs: scheme, then one of these, then the item's "url" unchanged.
constexpr const char* kDisplayUrlMiddle = "://display/movie/";
constexpr const char* kPlayUrlMiddle = "://play/movie/";

}  // namespace mivu::topshelf

#endif  // MIVU_DARWIN_TOP_SHELF_FORMAT_H_
