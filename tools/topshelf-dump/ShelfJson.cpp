/*
 * Converts the provider's two-level tree, sections holding entries, into a JsonCpp value. Optional
 * values that are absent become null instead of dropping their key, so a reader finds the same
 * keys in each section and in each entry. Enumerators with a known name are written as text or
 * null, others as their number.
 */
#include "ShelfJson.h"

namespace mivu::tools {
namespace {

// A default Json::Value is null, so an absent text stays distinct from a present but empty one,
// which is written as "".
Json::Value Text(const std::optional<std::string>& text) { return text ? Json::Value(*text) : Json::Value(); }

Json::Value UrlText(const std::optional<platform::Url>& url) {
  return url ? Json::Value(url->absoluteString()) : Json::Value();
}

// Without a default case a compiler can warn about a new enumerator; until it is named here, the
// value falls through to the cast and appears as a number.
Json::Value StyleName(platform::TopShelfContentStyle style) {
  switch (style) {
    case platform::TopShelfContentStyle::kSectioned:
      return "sectioned";
  }
  return static_cast<int>(style);
}

Json::Value ShapeName(platform::ContentItemImageShape shape) {
  switch (shape) {
    case platform::ContentItemImageShape::kNone:
      return Json::Value();
    case platform::ContentItemImageShape::kPoster:
      return "poster";
  }
  return static_cast<int>(shape);
}

Json::Value TraitsName(platform::ContentItemImageTrait traits) {
  switch (traits) {
    case platform::ContentItemImageTrait::kNone:
      return Json::Value();
    case platform::ContentItemImageTrait::kScreenScale1x:
      return "screenScale1x";
  }
  return static_cast<unsigned>(traits);
}

Json::Value EntryToJson(const platform::ContentItem& entry) {
  Json::Value json(Json::objectValue);
  json["identifier"] = entry.identifier().identifier();
  // The container pointer is null when the identifier has none, so it is tested before use.
  const platform::ContentIdentifier* container = entry.identifier().container();
  json["container"] = container != nullptr ? Json::Value(container->identifier()) : Json::Value();
  json["title"] = Text(entry.title());
  json["imageURL"] = UrlText(entry.imageURL());
  json["imageTraits"] = TraitsName(entry.imageTraits());
  json["imageShape"] = ShapeName(entry.imageShape());
  json["displayURL"] = UrlText(entry.displayURL());
  json["playURL"] = UrlText(entry.playURL());
  return json;
}

}  // namespace

Json::Value ShelfToJson(platform::TopShelfContentStyle style, const std::vector<platform::ContentItem>& sections) {
  Json::Value shelf(Json::objectValue);
  shelf["style"] = StyleName(style);
  // Assigning an array up front makes an empty shelf print as [] instead of null.
  Json::Value& sectionList = shelf["sections"] = Json::Value(Json::arrayValue);
  for (const platform::ContentItem& section : sections) {
    Json::Value json(Json::objectValue);
    json["identifier"] = section.identifier().identifier();
    json["title"] = Text(section.title());
    // This reference points into json, so the items must be appended before json is moved into the
    // section list below.
    Json::Value& items = json["items"] = Json::Value(Json::arrayValue);
    for (const platform::ContentItem& entry : section.topShelfItems()) {
      items.append(EntryToJson(entry));
    }
    sectionList.append(std::move(json));
  }
  return shelf;
}

}  // namespace mivu::tools
