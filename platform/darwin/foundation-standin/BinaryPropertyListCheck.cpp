/*
 * Checks the trailer and offset table of a binary list, then walks the objects depth first from
 * the root while adding up the size of the equivalent XML. CheckBinaryPropertyList proves the
 * widths and offsets first, and Walker relies on that when it reads marker bytes. Visit handles
 * limits, cycles and objects already seen, VisitObject reads one object, and VisitChildren goes
 * back through Visit for each reference. Texts are decoded into the caller's tables on the way. A
 * refusal leaves its reason in the walker and unwinds as nullopt; the tables may then be partly
 * filled, so they count only when the result is true.
 */
#include "BinaryPropertyListCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "BinaryPropertyListFormat.h"
#include "PropertyListText.h"

namespace mivu::platform {
namespace {

// The big-endian unsigned integer of width bytes at offset, if it fits.
std::optional<uint64_t> ReadBigEndian(std::string_view bytes, uint64_t offset, uint64_t width) {
  // Compares width with the bytes left instead of adding it to offset, since a huge offset from
  // the list could make the sum wrap around.
  if (width == 0 || width > 8 || offset > bytes.size() || bytes.size() - offset < width) {
    return std::nullopt;
  }
  uint64_t value = 0;
  for (uint64_t i = 0; i < width; ++i) {
    // The cast keeps bytes of 0x80 and above from being sign-extended over the higher bits. Bytes
    // 01 2C give 1, then 1 * 256 + 44 = 300.
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

// Good for one walk: states and results stay from the first Visit on. It holds references to the
// offsets and texts, which must outlive it, and the offsets must not change meanwhile.
class Walker {
 public:
  Walker(std::string_view objects, const std::vector<uint64_t>& offsets, uint64_t refWidth, int maxDepth,
         uint64_t maxXmlBytes, std::map<uint64_t, std::string>& texts)
      : objects_(objects), offsets_(offsets), refWidth_(refWidth), maxDepth_(maxDepth), maxXmlBytes_(maxXmlBytes),
        texts_(texts), state_(offsets_.size(), State::kUnseen), trees_(offsets_.size()) {}

  struct Tree {
    // The fewest bytes the tree takes in an XML list.
    uint64_t xmlBytes = kSmallestXmlValueBytes;
    int height = 0;  // 0 for a leaf
  };

  // The tree under object index, reached at depth, or nullopt (with
  // reason_ set) when the list is to be refused.
  std::optional<Tree> Visit(uint64_t index, int depth) {
    // The root index from the trailer is checked here too, as it comes in through the same call.
    if (index >= offsets_.size()) {
      return Refuse("a reference points past the object table");
    }
    if (depth > maxDepth_) {
      return Refuse("nested more than " + std::to_string(maxDepth_) + " levels deep");
    }
    if (state_[index] == State::kDone) {
      // An object first met near the root may be referred to again further down, where its known
      // height no longer fits. With maxDepth 3, a tree of height 2 passes at depth 1 but is
      // refused at depth 2.
      if (depth + trees_[index].height > maxDepth_) {
        return Refuse("nested more than " + std::to_string(maxDepth_) + " levels deep");
      }
      // The stored result is counted in full at each reference without walking the object again,
      // so the work grows with the references in the list, not with the expanded tree.
      return trees_[index];
    }
    // This state marks an object on the current path from the root, so meeting it again is a
    // cycle, while a merely shared object is kDone by then.
    if (state_[index] == State::kVisiting) {
      return Refuse("a collection contains itself");
    }
    state_[index] = State::kVisiting;
    std::optional<Tree> tree = VisitObject(index, depth);
    if (!tree) {
      return std::nullopt;
    }
    state_[index] = State::kDone;
    trees_[index] = *tree;
    return tree;
  }

  const std::string& reason() const { return reason_; }

 private:
  enum class State { kUnseen, kVisiting, kDone };

  std::nullopt_t Refuse(std::string reason) {
    reason_ = std::move(reason);
    return std::nullopt;
  }

  // The object's element count and where its elements start.
  std::optional<std::pair<uint64_t, uint64_t>> ReadCount(uint64_t offset) const {
    // A low nibble of 0 to 14 is the count itself. Otherwise an integer object follows: for 5F 10
    // 14 the marker 10 announces one byte, the count is 20 and the characters start at offset + 3.
    unsigned count = static_cast<unsigned char>(objects_[offset]) & 0xF;
    if (count != bplist::kCountFollows) {
      return std::make_pair(uint64_t{count}, offset + 1);
    }
    if (offset + 1 >= objects_.size()) {
      return std::nullopt;
    }
    unsigned marker = static_cast<unsigned char>(objects_[offset + 1]);
    // The integer's low nibble is the power of two of its width, so 0 to 3 means 1, 2, 4 or 8
    // bytes, the most a uint64_t holds.
    if ((marker >> 4) != bplist::kTypeInteger || (marker & 0xF) > 3) {
      return std::nullopt;
    }
    uint64_t width = uint64_t{1} << (marker & 0xF);
    std::optional<uint64_t> count64 = ReadBigEndian(objects_, offset + 2, width);
    if (!count64) {
      return std::nullopt;
    }
    return std::make_pair(*count64, offset + 2 + width);
  }

  std::optional<Tree> VisitObject(uint64_t index, int depth) {
    const uint64_t offset = offsets_[index];
    unsigned type = static_cast<unsigned char>(objects_[offset]) >> 4;
    bool text = type == bplist::kTypeAsciiString || type == bplist::kTypeUtf16String || type == bplist::kTypeUtf8String;
    bool data = type == bplist::kTypeData;
    bool collection = type == bplist::kTypeArray || type == bplist::kTypeSet || type == bplist::kTypeDictionary;
    // Any other type is a leaf of the smallest size; its content is not read here.
    if (!text && !data && !collection) {
      return Tree();
    }
    std::optional<std::pair<uint64_t, uint64_t>> count = ReadCount(offset);
    if (!count) {
      return Refuse("an object's length cannot be read");
    }
    auto [elements, start] = *count;
    uint64_t width = collection ? refWidth_ : (type == bplist::kTypeUtf16String ? 2 : 1);
    uint64_t units = type == bplist::kTypeDictionary ? 2 : 1;
    // Divides the space left instead of multiplying the count, which could overflow. A dictionary
    // has two references an entry: with 11 bytes left and 2-byte references, 11 / 2 / 2 = 2
    // entries fit, so 3 are refused.
    if (start > objects_.size() || elements > (objects_.size() - start) / width / units) {
      return Refuse("an object runs past the end of the list");
    }
    if (collection) {
      return VisitChildren(start, elements * units, depth);
    }
    if (text) {
      ReadText(index, type, start, elements);
    }
    return Leaf(elements);
  }

  void ReadText(uint64_t index, unsigned type, uint64_t start, uint64_t characters) {
    if (type == bplist::kTypeUtf16String) {
      texts_[index] = Utf16BigEndianToUtf8(objects_.substr(start, characters * 2));
    } else {
      texts_[index] = ValidUtf8(objects_.substr(start, characters));
    }
  }

  // A text's characters or a data object's bytes count as bytes of the XML
  // list, one each: libplist copies a data object at each reference as the
  // reader copies a text.
  static Tree Leaf(uint64_t length) {
    Tree tree;
    tree.xmlBytes += length;
    return tree;
  }

  std::optional<Tree> VisitChildren(uint64_t start, uint64_t references, int depth) {
    Tree tree;
    for (uint64_t i = 0; i < references; ++i) {
      // The read cannot come back empty, because VisitObject has already checked that all the
      // references fit.
      std::optional<Tree> child = Visit(*ReadBigEndian(objects_, start + i * refWidth_, refWidth_), depth + 1);
      if (!child) {
        return std::nullopt;
      }
      // An array holding one number twice counts 6 + 6 + 6 = 18. Twenty arrays nested so, each
      // holding the next one twice, reach 12582906, which is why the total is compared after each
      // child.
      tree.xmlBytes += child->xmlBytes;
      // An empty collection keeps height 0, like a leaf.
      tree.height = std::max(tree.height, child->height + 1);
      if (tree.xmlBytes > maxXmlBytes_) {
        return Refuse("holds more than an XML list of " + std::to_string(maxXmlBytes_) + " bytes can");
      }
    }
    return tree;
  }

  std::string_view objects_;
  const std::vector<uint64_t>& offsets_;
  uint64_t refWidth_;
  int maxDepth_;
  uint64_t maxXmlBytes_;
  std::map<uint64_t, std::string>& texts_;
  std::vector<State> state_;
  std::vector<Tree> trees_;
  std::string reason_;
};

}  // namespace

bool CheckBinaryPropertyList(std::string_view bytes, int maxDepth, uint64_t maxXmlBytes,
                             BinaryPropertyListTables& tables, std::string* reason) {
  auto refuse = [reason](const std::string& why) {
    if (reason != nullptr) {
      *reason = why;
    }
    return false;
  };
  // Must come first: the subtraction and the trailer reads below depend on this length.
  if (bytes.size() < bplist::kMagic.size() + bplist::kTrailerSize) {
    return refuse("too short for a binary list");
  }
  uint64_t trailer = bytes.size() - bplist::kTrailerSize;
  uint64_t offsetWidth = static_cast<unsigned char>(bytes[trailer + bplist::kOffsetIntSizeAt]);
  uint64_t refWidth = static_cast<unsigned char>(bytes[trailer + bplist::kObjectRefSizeAt]);
  uint64_t objectCount = *ReadBigEndian(bytes, trailer + bplist::kObjectCountAt, 8);
  uint64_t topObject = *ReadBigEndian(bytes, trailer + bplist::kTopObjectAt, 8);
  uint64_t tableStart = *ReadBigEndian(bytes, trailer + bplist::kOffsetTableAt, 8);
  // The widths are tested before the division and tableStart before the subtraction. The last test
  // also bounds objectCount by the size of the list, so a false count cannot make the reserve
  // below ask for huge memory.
  if (offsetWidth == 0 || offsetWidth > 8 || refWidth == 0 || refWidth > 8 || tableStart > trailer ||
      objectCount > (trailer - tableStart) / offsetWidth) {
    return refuse("the trailer does not describe the object table");
  }
  std::string_view objects = bytes.substr(0, trailer);
  // Clears what an earlier call left, so that no old texts mix with the new ones.
  tables = BinaryPropertyListTables();
  tables.trailerStart = trailer;
  tables.referenceWidth = refWidth;
  tables.topObject = topObject;
  tables.offsets.reserve(objectCount);
  for (uint64_t i = 0; i < objectCount; ++i) {
    uint64_t offset = *ReadBigEndian(bytes, tableStart + i * offsetWidth, offsetWidth);
    // Lets the walker read the marker byte at each offset without a check of its own.
    if (offset >= objects.size()) {
      return refuse("an object offset points past the objects");
    }
    tables.offsets.push_back(offset);
  }
  Walker walker(objects, tables.offsets, refWidth, maxDepth, maxXmlBytes, tables.texts);
  if (!walker.Visit(topObject, 0)) {
    return refuse(walker.reason());
  }
  return true;
}

}  // namespace mivu::platform
