/*
 * Finds the app's own URL scheme in its Info.plist and falls back to kDefaultUrlScheme whenever a
 * step yields nothing usable. AppUrlScheme checks the bundle, its identifier and the list of URL
 * types, then leaves the search to SchemeOfMatchingEntry, whose nullopt turns into the default.
 */
#include "AppUrlScheme.h"

#include <vector>

#include "TopShelfFormat.h"

namespace mivu::topshelf {
namespace {

// The scheme of the first matching entry, or nullopt; a matching entry
// ends the search whether or not it names a scheme.
std::optional<std::string> SchemeOfMatchingEntry(const std::vector<platform::PropertyValue>& urlTypes,
                                                 const std::string& bundleIdentifier) {
  for (const platform::PropertyValue& urlType : urlTypes) {
    const platform::PropertyDictionary* entry = urlType.AsDictionary();
    const platform::PropertyValue* name = entry != nullptr ? entry->Find(kUrlTypeNameKey) : nullptr;
    // An entry that is no dictionary leaves name null and is skipped here too, so entry can be
    // used without a check below this point.
    if (name == nullptr || name->AsString() == nullptr || *name->AsString() != bundleIdentifier) {
      continue;
    }
    const platform::PropertyValue* schemes = entry->Find(kUrlTypeSchemesKey);
    const std::vector<platform::PropertyValue>* list = schemes != nullptr ? schemes->AsArray() : nullptr;
    // Just the first scheme counts: a list holding the number 5 and then the text "x" gives
    // nullopt, not "x".
    if (list == nullptr || list->empty() || list->front().AsString() == nullptr) {
      return std::nullopt;
    }
    return *list->front().AsString();
  }
  return std::nullopt;
}

}  // namespace

std::string AppUrlScheme(const std::optional<platform::Bundle>& mainApp) {
  if (!mainApp) {
    return kDefaultUrlScheme;
  }
  std::optional<std::string> identifier = mainApp->bundleIdentifier();
  const platform::PropertyValue* urlTypes = mainApp->objectForInfoDictionaryKey(kUrlTypesKey);
  if (!identifier || urlTypes == nullptr || urlTypes->AsArray() == nullptr) {
    return kDefaultUrlScheme;
  }
  return SchemeOfMatchingEntry(*urlTypes->AsArray(), *identifier).value_or(kDefaultUrlScheme);
}

}  // namespace mivu::topshelf
