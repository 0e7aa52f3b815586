/*
 * Flattens sections and their entries into text in list order, shortening image URLs so that
 * expected texts do not depend on where the resources folder lies.
 */
#include "ShelfDescription.h"

namespace mivu::testing {
namespace {

std::string Describe(const std::optional<std::string>& text) { return text ? *text : "-"; }

std::string Describe(const std::optional<platform::Url>& url, const std::string& resourcesFolder) {
  if (!url) {
    return "-";
  }
  std::string text = url->absoluteString();
  if (!resourcesFolder.empty() && text.starts_with(resourcesFolder)) {
    return "RA/" + text.substr(resourcesFolder.size());
  }
  return text;
}

}  // namespace

std::string DescribeShelf(const std::vector<platform::ContentItem>& sections, const std::string& resourcesFolder) {
  std::string description;
  for (const platform::ContentItem& section : sections) {
    description += "section " + Describe(section.title()) + "\n";
    for (const platform::ContentItem& entry : section.topShelfItems()) {
      description += "  " + Describe(entry.title()) + " image=" + Describe(entry.imageURL(), resourcesFolder) +
                     " display=" + Describe(entry.displayURL(), "") + " play=" + Describe(entry.playURL(), "") + "\n";
    }
  }
  return description;
}

}  // namespace mivu::testing
