/*
 * Answers the home screen's request for shelf content. topShelfItems takes the values kept for the
 * process, reads the published categories from the place that fits the kind of install, and hands
 * both to BuildShelfSections. A sandboxed app's categories come from the app group's user
 * defaults, those of other installs from a file in the shared resources folder.
 */
#include "ServiceProvider.h"

#include "AppUrlScheme.h"
#include "PropertyListReader.h"
#include "ShelfSections.h"
#include "TopShelfFormat.h"
#include "UserDefaults.h"

namespace mivu::topshelf {

// embedUtils_ keeps a reference to its environment, so it must be given the member and not the
// parameter, which has been moved from. This relies on environment_ being declared first in the
// class.
ServiceProvider::ServiceProvider(platform::ProcessEnvironment environment)
    : environment_(std::move(environment)), embedUtils_(environment_), shared_(environment_, embedUtils_) {}

platform::TopShelfContentStyle ServiceProvider::topShelfStyle() const {
  return platform::TopShelfContentStyle::kSectioned;
}

std::vector<platform::ContentItem> ServiceProvider::topShelfItems() {
  const ProcessValues& values = processValues();
  std::optional<platform::PropertyDictionary> categories = readPublishedCategories(values);
  if (!categories) {
    return {};
  }
  return BuildShelfSections(*categories, AppUrlScheme(values.mainApp), values.resourcesFolder);
}

const ServiceProvider::ProcessValues& ServiceProvider::processValues() const {
  std::call_once(processValuesOnce_, [this] {
    std::optional<platform::Url> shared = shared_.getSharedURL();
    // Without a shared folder, a development install has no categories file and its shelf is
    // empty, while a sandboxed one can still show sections, though without pictures.
    if (shared) {
      processValues_.resourcesFolder = shared->URLByAppendingPathComponent(kSharedResourcesFolder, true);
    }
    // The order matters: the categories file depends on both the resources folder and this answer.
    processValues_.sandboxed = embedUtils_.IsIosSandboxed();
    if (!processValues_.sandboxed && processValues_.resourcesFolder) {
      processValues_.categoriesFile =
          processValues_.resourcesFolder->URLByAppendingPathComponent(kCategoriesFileName, false);
    }
    processValues_.mainApp = shared_.mainAppBundle();
  });
  return processValues_;
}

std::optional<platform::PropertyDictionary> ServiceProvider::readPublishedCategories(
    const ProcessValues& values) const {
  if (values.sandboxed) {
    platform::UserDefaults defaults(environment_, shared_.getSharedID());
    const platform::PropertyValue* published = defaults.objectForKey(kCategoriesDefaultsKey);
    if (published == nullptr || published->AsDictionary() == nullptr) {
      return std::nullopt;
    }
    // The dictionary is returned by value because defaults, which was asked for it, ends with this
    // block.
    return *published->AsDictionary();
  }
  if (!values.categoriesFile) {
    return std::nullopt;
  }
  std::optional<platform::PropertyValue> published =
      platform::ReadPropertyListFile(platform::DiskPath(environment_, values.categoriesFile->path()));
  if (!published || published->AsDictionary() == nullptr) {
    return std::nullopt;
  }
  return *published->AsDictionary();
}

}  // namespace mivu::topshelf
