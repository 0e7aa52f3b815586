// A top-shelf content item: a section (holding items) or an entry (with a
// picture and the URLs the home screen opens).
#ifndef MIVU_PLATFORM_CONTENT_ITEM_H_
#define MIVU_PLATFORM_CONTENT_ITEM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContentIdentifier.h"
#include "Url.h"

namespace mivu::platform {

// The platform's numbers for the shapes and traits the shelf uses.
enum class ContentItemImageShape : int32_t { kNone = 0, kPoster = 1 };
enum class ContentItemImageTrait : uint32_t { kNone = 0, kScreenScale1x = 4096 };

// A plain value holding its sub-items itself, so copying a section copies its whole tree of items;
// only the const container of an identifier is shared between copies. The identifier is required
// and has no setter, while the other fields start out empty or as kNone.
class ContentItem {
 public:
  explicit ContentItem(ContentIdentifier identifier) : identifier_(std::move(identifier)) {}

  const ContentIdentifier& identifier() const { return identifier_; }

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

  const std::optional<Url>& imageURL() const { return imageURL_; }
  ContentItemImageTrait imageTraits() const { return imageTraits_; }
  // Picture and traits are replaced together, so new traits cannot be left beside an old URL.
  // Passing nullopt removes the picture but still stores the traits given.
  void setImageURL(std::optional<Url> url, ContentItemImageTrait traits) {
    imageURL_ = std::move(url);
    imageTraits_ = traits;
  }

  ContentItemImageShape imageShape() const { return imageShape_; }
  void setImageShape(ContentItemImageShape shape) { imageShape_ = shape; }

  const std::optional<Url>& displayURL() const { return displayURL_; }
  void setDisplayURL(std::optional<Url> url) { displayURL_ = std::move(url); }

  const std::optional<Url>& playURL() const { return playURL_; }
  void setPlayURL(std::optional<Url> url) { playURL_ = std::move(url); }

  // Gives read access only, so an entry has to be complete before it is put into a section. The
  // reference follows the item: setTopShelfItems replaces what it shows.
  const std::vector<ContentItem>& topShelfItems() const { return topShelfItems_; }
  // Replaces the whole list instead of adding to it. The items are taken by value, so later
  // changes to the caller's own do not reach this section.
  void setTopShelfItems(std::vector<ContentItem> items) { topShelfItems_ = std::move(items); }

 private:
  ContentIdentifier identifier_;
  std::optional<std::string> title_;
  std::optional<Url> imageURL_;
  ContentItemImageTrait imageTraits_ = ContentItemImageTrait::kNone;
  ContentItemImageShape imageShape_ = ContentItemImageShape::kNone;
  std::optional<Url> displayURL_;
  std::optional<Url> playURL_;
  // ContentItem is still incomplete here. std::vector allows that as a member since C++17; an
  // std::optional<ContentItem> in its place would not compile.
  std::vector<ContentItem> topShelfItems_;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_CONTENT_ITEM_H_
