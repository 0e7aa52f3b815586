// The host's entry array built from a listing and released again; the
// sanitizer builds catch a leak or a double free here.

#include <gtest/gtest.h>

#include "DirectoryArray.h"

namespace mivu::addon::vfs_listing {
namespace {

TEST(DirectoryArrayTest, EmptyListingIsNoArray) {
  EXPECT_EQ(MakeDirectoryArray({}), nullptr);
  FreeDirectoryArray(nullptr, 0);
}

TEST(DirectoryArrayTest, EveryTextIsAnIndependentCopy) {
  std::vector<vfs::CDirEntry> items;
  items.emplace_back("a", "dir/a", false, 10, 1);
  items.back().AddProperty("k", "v");
  VFSDirEntry* entries = MakeDirectoryArray(items);
  ASSERT_NE(entries, nullptr);
  items.clear();
  EXPECT_STREQ(entries[0].label, "a");
  EXPECT_STREQ(entries[0].path, "dir/a");
  EXPECT_STREQ(entries[0].properties[0].name, "k");
  EXPECT_STREQ(entries[0].properties[0].val, "v");
  EXPECT_EQ(entries[0].size, 10);
  FreeDirectoryArray(entries, 1);
}

TEST(DirectoryArrayTest, FreeSkipsMissingTexts) {
  auto* entries = static_cast<VFSDirEntry*>(std::calloc(2, sizeof(VFSDirEntry)));
  ASSERT_NE(entries, nullptr);
  entries[1].num_props = 3;
  FreeDirectoryArray(entries, 2);
}

}  // namespace
}  // namespace mivu::addon::vfs_listing
