/*
 * Retraces the lookup from the extension to its app bundle, the app's Info.plist, the shared ID
 * and the published categories, and puts the first obstacle into words. Whether the app counts as
 * sandboxed decides the last stop: a categories file in the shared folder, or an entry in a user
 * defaults list. CategoriesReason words the outcome for both. An absent file is an ordinary reason
 * for an empty shelf, while one that exists but yields no value sets the unreadable flag, which
 * main turns into a failing exit code.
 */
#include "EmptyShelfReason.h"

#include <filesystem>
#include <optional>

#include "DarwinEmbedUtils.h"
#include "PropertyListReader.h"
#include "TopShelfFormat.h"
#include "tvosShared.h"

namespace mivu::tools {
namespace {

namespace fs = std::filesystem;

using ListFile = platform::PropertyListFile;

// A property list at a device path, read the way the platform reads it.
ListFile ReadList(const platform::ProcessEnvironment& environment, const std::string& devicePath) {
  return platform::LoadPropertyListFile(platform::DiskPath(environment, devicePath));
}

EmptyShelfReason Unreadable(const std::string& devicePath, const ListFile& list) {
  return {"cannot read " + devicePath + ": " + list.reason, true};
}

// Why a published dictionary at `devicePath` (in the defaults under `key`
// when given) gave no section.
EmptyShelfReason CategoriesReason(const std::string& devicePath, const ListFile& list, const char* key) {
  // Existence is tested before the value, because a missing file has no value either and would
  // otherwise be reported as unreadable.
  if (!list.exists) {
    return {devicePath + " does not exist", false};
  }
  if (!list.value) {
    return Unreadable(devicePath, list);
  }
  const platform::PropertyValue* categories = &*list.value;
  // Without a key the whole list is the categories dictionary. With one, it is a single entry of
  // the defaults, and a list whose top level is no dictionary is reported as lacking the key.
  if (key != nullptr) {
    const platform::PropertyDictionary* defaults = list.value->AsDictionary();
    categories = defaults != nullptr ? defaults->Find(key) : nullptr;
    if (categories == nullptr) {
      return {devicePath + " has no \"" + key + "\"", false};
    }
  }
  if (categories->AsDictionary() == nullptr) {
    return {devicePath + " holds no dictionary of categories", false};
  }
  // Reached by elimination: the dictionary is there, so what remains is that nothing in it gave a
  // section. The entries themselves are not inspected here, so this holds only when the shelf is
  // known to be empty.
  return {"the published categories in " + devicePath + " hold no category dictionary", false};
}

}  // namespace

EmptyShelfReason WhyTheShelfIsEmpty(const platform::ProcessEnvironment& environment) {
  const topshelf::CDarwinEmbedUtils embedUtils(environment);
  const topshelf::tvosShared shared(environment, embedUtils);
  std::optional<platform::Bundle> app = shared.mainAppBundle();
  if (!app) {
    return {"no app bundle holds the extension " + environment.mainBundlePath, false};
  }
  const std::string appPath = app->bundleURL().path();
  const std::string infoPath = (fs::path(appPath) / "Info.plist").string();
  const ListFile info = ReadList(environment, infoPath);
  if (!info.exists) {
    return {"no Info.plist in the app bundle " + appPath, false};
  }
  if (!info.value) {
    return Unreadable(infoPath, info);
  }
  const std::string sharedID = shared.getSharedID();
  // Must precede the defaults lookup below, where the ID becomes the file name.
  if (sharedID.empty()) {
    return {"the app's " + infoPath + " has no CFBundleIdentifier", false};
  }
  if (!embedUtils.IsIosSandboxed()) {
    // A development install: the shared folder is never missing.
    const std::string categories = shared.getSharedURL()
                                       ->URLByAppendingPathComponent(topshelf::kSharedResourcesFolder, true)
                                       .URLByAppendingPathComponent(topshelf::kCategoriesFileName, false)
                                       .path();
    EmptyShelfReason reason = CategoriesReason(categories, ReadList(environment, categories), nullptr);
    // An app placed outside the system folder is searched for in a different location, so the hint
    // may explain the missing data. It is left out for an unreadable file, which was found and is
    // itself the problem.
    if (!reason.unreadable) {
      reason.text += "; an app counts as installed by the system only under ROOT/private/var/containers/Bundle/ "
                     "(see --root)";
    }
    return reason;
  }
  const std::optional<std::string> preferences = platform::PreferencesFolder(environment);
  if (!preferences) {
    return {"the app is installed by the system, so its shelf comes from the app group's user defaults, but no "
            "app-group container (--container) or preferences folder (--prefs) is given",
            false};
  }
  // A device path, not a disk path: preferences "/prefs" and ID "abc" give "/prefs/abc.plist",
  // which ReadList then maps below the device root.
  const std::string defaults = *preferences + "/" + sharedID + ".plist";
  return CategoriesReason(defaults, ReadList(environment, defaults), topshelf::kCategoriesDefaultsKey);
}

}  // namespace mivu::tools
