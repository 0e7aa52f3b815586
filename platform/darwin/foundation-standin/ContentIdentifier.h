// The identifier of a top-shelf content item, optionally inside the
// identifier of the item that contains it.
#ifndef MIVU_PLATFORM_CONTENT_IDENTIFIER_H_
#define MIVU_PLATFORM_CONTENT_IDENTIFIER_H_

#include <memory>
#include <string>

namespace mivu::platform {

class ContentIdentifier {
 public:
  // container may be null (no container).
  ContentIdentifier(std::string identifier, std::shared_ptr<const ContentIdentifier> container)
      : identifier_(std::move(identifier)), container_(std::move(container)) {}

  const std::string& identifier() const { return identifier_; }
  // Null when there is no container.
  const ContentIdentifier* container() const { return container_.get(); }

 private:
  std::string identifier_;
  std::shared_ptr<const ContentIdentifier> container_;
};

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_CONTENT_IDENTIFIER_H_
