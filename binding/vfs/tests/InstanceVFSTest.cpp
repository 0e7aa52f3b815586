// The call table of a virtual-file-system instance, driven the way the host
// drives it: through the kind record, with host-owned records.

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "mivu/vfs/InstanceVFS.h"

namespace mivu::addon {
namespace {

// The host's side of one instance: records the add-on fills.
struct HostRecords {
  MIVU_ADDON_INSTANCE_INFO info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS settings{};
  VFS_ADDON_CALLBACKS table{};
  AddonInstance_VFSEntry kind{};
  MIVU_ADDON_INSTANCE_STRUCT record{};

  // Builds the chain that SetAddonStruct follows: record to kind to table. The pointers lead into
  // this same object, so a copy of it would still point at the original. The tests declare it
  // before the instance, which makes it outlive the instance.
  HostRecords() {
    info.type = ADDON_INSTANCE_VFS;
    info.id = "vfs-1";
    kind.to_addon = &table;
    record.info = &info;
    record.settings = &settings;
    record.kind.vfs = &kind;
  }
  IInstanceInfo Info() { return IInstanceInfo(&record); }
};

// Records what the host's records looked like inside the operations.
class SpyInstance : public CInstanceVFS {
 public:
  explicit SpyInstance(const IInstanceInfo& info) : CInstanceVFS(info) {}

  bool Exists(const VFSUrl& url) override {
    seenRecord = url.GetCStructure();
    seenOwner = url.IsOwner();
    seenHost = url.GetHostname();
    seenFile = url.GetFilename();
    return true;
  }
  // True only if two different records arrive in the right order, so swapped or shared copies fail
  // the test.
  bool Rename(const VFSUrl& url, const VFSUrl& url2) override {
    return url.GetCStructure() != url2.GetCStructure() && url.GetURL() == "a" && url2.GetURL() == "b";
  }
  int Stat(const VFSUrl&, vfs::FileStatus& status) override {
    status.SetSize(1234);
    status.SetIsRegular(true);
    return 0;
  }
  bool GetDirectory(const VFSUrl& url, std::vector<vfs::CDirEntry>& items, CVFSCallbacks) override {
    if (url.GetFilename() == "fail") {
      // Adds an entry before failing, to show that a partly filled vector does not reach the host.
      items.emplace_back("half", "half", false, 1, 0);
      return false;
    }
    if (url.GetFilename() == "throw") {
      throw std::runtime_error("listing broke");
    }
    items.emplace_back("0001.jpg", "pdf://x/0001.jpg", false, -1, 77);
    items.emplace_back("sub", "pdf://x/sub/", true, 5, 78);
    items.back().SetTitle("A folder");
    // Added in reverse alphabetical order, so the listing test can tell sorting from insertion
    // order.
    items.back().AddProperty("zeta", "last");
    items.back().AddProperty("alpha", "first");
    return true;
  }
  bool ContainsFiles(const VFSUrl&, std::vector<vfs::CDirEntry>& items, std::string& root) override {
    items.emplace_back("inner", "inner", false, 1, 0);
    // Longer than the 1024 bytes of the host's buffer, to force the cut.
    root = std::string(2000, 'r');
    return true;
  }

  // Kept for comparing addresses only. The record belongs to a temporary copy that is gone once
  // the call returns, so it must not be dereferenced.
  const VFSURL* seenRecord = nullptr;
  bool seenOwner = false;
  std::string seenHost;
  std::string seenFile;
};

// The record borrows the given pointers, so the texts must outlive it; the tests pass string
// literals.
VFSURL MakeUrl(const char* url, const char* host = "", const char* file = "") {
  VFSURL record{};
  record.url = url;
  record.hostname = host;
  record.filename = file;
  return record;
}

TEST(InstanceVFSTest, BindsEveryEntryOfTheTableAndTheHandle) {
  HostRecords host;
  SpyInstance instance(host.Info());
  EXPECT_EQ(host.table.addon_instance, static_cast<CInstanceVFS*>(&instance));
  EXPECT_EQ(host.record.instance, static_cast<IAddonInstance*>(&instance));
  // Reads the table as a row of pointers. Slot 0 is the object pointer checked above, and slots 1
  // to 26 are the 26 functions that SetAddonStruct assigns. A function added to the table needs a
  // higher bound here, or a forgotten assignment goes unnoticed.
  void* const* slots = reinterpret_cast<void* const*>(&host.table);
  for (int i = 1; i < 27; ++i) {
    EXPECT_NE(slots[i], nullptr) << "entry " << i;
  }
  // SetAddonStruct does not write this callback, so the check covers the part of the binding done
  // outside it.
  EXPECT_NE(host.settings.setting_change_string, nullptr);
}

TEST(InstanceVFSTest, OperationsGetAnOwnedCopyOfTheUrl) {
  HostRecords host;
  SpyInstance instance(host.Info());
  const VFSURL url = MakeUrl("pdf://%2Fa.pdf/0001.jpg", "%2Fa.pdf", "0001.jpg");
  EXPECT_TRUE(host.table.exists(&host.kind, &url));
  // A different address shows that the operation did not see the host's record itself.
  EXPECT_NE(instance.seenRecord, &url);
  EXPECT_TRUE(instance.seenOwner);
  EXPECT_EQ(instance.seenHost, "%2Fa.pdf");
  EXPECT_EQ(instance.seenFile, "0001.jpg");

  const VFSURL a = MakeUrl("a");
  const VFSURL b = MakeUrl("b");
  EXPECT_TRUE(host.table.rename(&host.kind, &a, &b));
}

TEST(InstanceVFSTest, StatWritesIntoTheHostsRecord) {
  HostRecords host;
  SpyInstance instance(host.Info());
  const VFSURL url = MakeUrl("x");
  STAT_STRUCTURE status{};
  EXPECT_EQ(host.table.stat(&host.kind, &url, &status), 0);
  EXPECT_EQ(status.size, 1234u);
  EXPECT_TRUE(status.is_regular);
  // The operation never sets this field, so it must keep the zero from the initializer.
  EXPECT_FALSE(status.is_directory);
}

// Uses the plain base class, so each call runs through its trampoline into the default operation.
// The null handles are fine because the defaults ignore them.
TEST(InstanceVFSTest, DefaultsRefuseEveryChange) {
  HostRecords host;
  CInstanceVFS instance(host.Info());
  const VFSURL url = MakeUrl("x");
  const uint8_t byte = 0;
  VFS_CACHE_STATUS_DATA cache{};
  VFSDirEntry* entries = nullptr;
  // An unlikely count and a filled root text serve as markers: the two refused listing calls must
  // leave both as they are, and the entries pointer null.
  int count = -5;
  char root[1024] = "untouched";
  EXPECT_EQ(host.table.open(&host.kind, &url), nullptr);
  EXPECT_EQ(host.table.open_for_write(&host.kind, &url, true), nullptr);
  EXPECT_EQ(host.table.write(&host.kind, nullptr, &byte, 1), -1);
  EXPECT_EQ(host.table.read(&host.kind, nullptr, nullptr, 1), -1);
  EXPECT_EQ(host.table.seek(&host.kind, nullptr, 0, SEEK_SET), -1);
  EXPECT_EQ(host.table.truncate(&host.kind, nullptr, 0), -1);
  EXPECT_EQ(host.table.get_length(&host.kind, nullptr), 0);
  EXPECT_EQ(host.table.get_position(&host.kind, nullptr), 0);
  EXPECT_EQ(host.table.get_chunk_size(&host.kind, nullptr), 1);
  EXPECT_FALSE(host.table.io_control_get_seek_possible(&host.kind, nullptr));
  EXPECT_FALSE(host.table.io_control_get_cache_status(&host.kind, nullptr, &cache));
  EXPECT_FALSE(host.table.io_control_set_cache_rate(&host.kind, nullptr, 5));
  EXPECT_FALSE(host.table.io_control_set_retry(&host.kind, nullptr, true));
  EXPECT_FALSE(host.table.close(&host.kind, nullptr));
  EXPECT_FALSE(host.table.exists(&host.kind, &url));
  EXPECT_FALSE(host.table.delete_it(&host.kind, &url));
  EXPECT_FALSE(host.table.rename(&host.kind, &url, &url));
  EXPECT_FALSE(host.table.directory_exists(&host.kind, &url));
  EXPECT_FALSE(host.table.remove_directory(&host.kind, &url));
  EXPECT_FALSE(host.table.create_directory(&host.kind, &url));
  EXPECT_FALSE(host.table.get_directory(&host.kind, &url, &entries, &count, nullptr));
  EXPECT_FALSE(host.table.contains_files(&host.kind, &url, &entries, &count, root));
  EXPECT_EQ(entries, nullptr);
  EXPECT_EQ(count, -5);
  EXPECT_STREQ(root, "untouched");
  host.table.clear_out_idle(&host.kind);
  host.table.disconnect_all(&host.kind);
}

TEST(InstanceVFSTest, ListingIsHandedOverInOrderWithSortedProperties) {
  HostRecords host;
  SpyInstance instance(host.Info());
  const VFSURL url = MakeUrl("pdf://x/");
  VFSDirEntry* entries = nullptr;
  int count = 0;
  ASSERT_TRUE(host.table.get_directory(&host.kind, &url, &entries, &count, nullptr));
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(entries[0].label, "0001.jpg");
  EXPECT_STREQ(entries[0].path, "pdf://x/0001.jpg");
  // A title that was never set arrives as an empty text, not as null, whereas missing properties
  // arrive as a null array with a count of 0.
  EXPECT_STREQ(entries[0].title, "");
  EXPECT_EQ(entries[0].properties, nullptr);
  EXPECT_EQ(entries[0].num_props, 0u);
  EXPECT_EQ(entries[0].size, -1);
  EXPECT_EQ(entries[0].date_time, 77);
  EXPECT_FALSE(entries[0].folder);
  EXPECT_TRUE(entries[1].folder);
  EXPECT_STREQ(entries[1].title, "A folder");
  ASSERT_EQ(entries[1].num_props, 2u);
  // "alpha" was added second but comes first, so index 1 holds "zeta" with its value "last".
  EXPECT_STREQ(entries[1].properties[0].name, "alpha");
  EXPECT_STREQ(entries[1].properties[1].val, "last");
  // The test owns the array now and returns it through the table, as the host must.
  host.table.free_directory(&host.kind, entries, count);
}

TEST(InstanceVFSTest, FailedOrThrowingListingLeavesTheOutputsAlone) {
  HostRecords host;
  SpyInstance instance(host.Info());
  for (const char* file : {"fail", "throw"}) {
    const VFSURL url = MakeUrl("pdf://x/", "x", file);
    // The address of a local entry marks the output. It was not allocated, so it must never reach
    // free_directory; a pointer still equal to it proves that nothing was written. The "throw"
    // round also shows that the exception stops at the barrier and becomes false.
    VFSDirEntry sentinel{};
    VFSDirEntry* entries = &sentinel;
    int count = 42;
    EXPECT_FALSE(host.table.get_directory(&host.kind, &url, &entries, &count, nullptr)) << file;
    EXPECT_EQ(entries, &sentinel);
    EXPECT_EQ(count, 42);
  }
}

TEST(InstanceVFSTest, ContainsFilesCutsTheRootPathToTheHostsBuffer) {
  HostRecords host;
  SpyInstance instance(host.Info());
  const VFSURL url = MakeUrl("zip://x/");
  VFSDirEntry* entries = nullptr;
  int count = 0;
  // Eight bytes more than the host's buffer size, all filled with 'x', so that a write past the
  // limit shows up.
  char root[1024 + 8];
  std::memset(root, 'x', sizeof root);
  ASSERT_TRUE(host.table.contains_files(&host.kind, &url, &entries, &count, root));
  // Of the 2000 characters 1023 remain, with the terminator at index 1023. Index 1024 is the first
  // byte beyond the buffer and must still be 'x'.
  EXPECT_EQ(std::strlen(root), 1023u);
  EXPECT_EQ(root[1024], 'x');
  EXPECT_EQ(count, 1);
  host.table.free_directory(&host.kind, entries, count);
}

}  // namespace
}  // namespace mivu::addon
