// Builds property lists for tests and writes them in XML or binary form.
#ifndef MIVU_DARWIN_TESTS_PROPERTY_LIST_WRITER_H_
#define MIVU_DARWIN_TESTS_PROPERTY_LIST_WRITER_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace mivu::testing {

// Owns one libplist node tree; copies are deep.
class PlistNode {
 public:
  explicit PlistNode(void* node) : node_(node) {}
  PlistNode(const PlistNode& other);
  PlistNode& operator=(const PlistNode& other);
  ~PlistNode();

  void* get() const { return node_; }

 private:
  void* node_;
};

PlistNode Str(const std::string& text);
PlistNode Int(int64_t number);
PlistNode Bool(bool value);
PlistNode Arr(std::initializer_list<PlistNode> items);
PlistNode ArrayOf(const std::vector<PlistNode>& items);
PlistNode Dict(std::initializer_list<std::pair<std::string, PlistNode>> entries);

enum class PlistFormat { kXml, kBinary };

std::string Serialize(const PlistNode& node, PlistFormat format);

}  // namespace mivu::testing

#endif  // MIVU_DARWIN_TESTS_PROPERTY_LIST_WRITER_H_
