// The extension's principal class: fills the top shelf with the categories
// the app last published. The values the platform keeps once per process
// are kept by this object, so one object stands for one process.
#ifndef MIVU_DARWIN_SERVICE_PROVIDER_H_
#define MIVU_DARWIN_SERVICE_PROVIDER_H_

#include <mutex>
#include <optional>
#include <vector>

#include "Bundle.h"
#include "DarwinEmbedUtils.h"
#include "ProcessEnvironment.h"
#include "PropertyValue.h"
#include "TopShelfProvider.h"
#include "Url.h"
#include "tvosShared.h"

namespace mivu::topshelf {

class ServiceProvider : public platform::TopShelfProvider {
 public:
  explicit ServiceProvider(platform::ProcessEnvironment environment);
  ServiceProvider(const ServiceProvider&) = delete;
  ServiceProvider& operator=(const ServiceProvider&) = delete;

  // Always the sectioned style.
  platform::TopShelfContentStyle topShelfStyle() const override;
  // One section per published category; empty when nothing was published.
  // The categories and the URL scheme are read again on every call. Safe
  // to call from several threads at once.
  std::vector<platform::ContentItem> topShelfItems() override;

 private:
  // Worked out on the first request and kept.
  struct ProcessValues {
    std::optional<platform::Url> resourcesFolder;  // shared folder + "RA"
    bool sandboxed = false;
    std::optional<platform::Url> categoriesFile;   // only when not sandboxed
    std::optional<platform::Bundle> mainApp;
  };

  const ProcessValues& processValues() const;
  std::optional<platform::PropertyDictionary> readPublishedCategories(const ProcessValues& values) const;

  const platform::ProcessEnvironment environment_;
  const CDarwinEmbedUtils embedUtils_;
  const tvosShared shared_;
  mutable std::once_flag processValuesOnce_;
  mutable ProcessValues processValues_;
};

}  // namespace mivu::topshelf

#endif  // MIVU_DARWIN_SERVICE_PROVIDER_H_
