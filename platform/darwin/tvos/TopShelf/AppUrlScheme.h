// The URL scheme under which the app opens the shelf's items.
#ifndef MIVU_DARWIN_APP_URL_SCHEME_H_
#define MIVU_DARWIN_APP_URL_SCHEME_H_

#include <optional>
#include <string>

#include "Bundle.h"

namespace mivu::topshelf {

// The first scheme of the first "CFBundleURLTypes" entry whose
// "CFBundleURLName" is the app's bundle identifier; "mivu" when there is no
// app bundle, no such entry, or that entry names no scheme as text.
std::string AppUrlScheme(const std::optional<platform::Bundle>& mainApp);

}  // namespace mivu::topshelf

#endif  // MIVU_DARWIN_APP_URL_SCHEME_H_
