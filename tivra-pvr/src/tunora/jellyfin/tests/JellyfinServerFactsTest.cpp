#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/tests/JellyfinTestBed.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;

Json::Value Library(const std::string& name, const Json::Value& folders) {
  Json::Value library;
  library["Name"] = name;
  library["Folders"] = folders;
  return library;
}

Json::Value Folder(Json::Int64 freeSpace, Json::Int64 usedSpace) {
  Json::Value folder;
  if (freeSpace >= 0) folder["FreeSpace"] = freeSpace;
  folder["UsedSpace"] = usedSpace;
  return folder;
}

Json::Value Libraries(std::initializer_list<Json::Value> libraries) {
  Json::Value array(Json::arrayValue);
  for (const Json::Value& library : libraries) array.append(library);
  return array;
}

Json::Value Folders(std::initializer_list<Json::Value> folders) { return Libraries(folders); }

class JellyfinServerFactsTest : public JellyfinTestBed {};

TEST_F(JellyfinServerFactsTest, StorageOfTheRecordingsLibraryForAnAdministrator) {
  const struct {
    const char* label;
    Json::Value libraries;
    bool found;
    uint64_t total;
    uint64_t used;
  } cases[] = {
      {"first folder of the first Recordings library",
       Libraries({Library("Movies", Folders({Folder(1, 1)})),
                  Library("Recordings", Folders({Folder(6000000000, 4000000000), Folder(5, 5)})),
                  Library("Recordings", Folders({Folder(7, 7)}))}),
       true, 10000000000, 4000000000},
      {"name compared exactly", Libraries({Library("recordings", Folders({Folder(1, 2)}))}), false, 0, 0},
      {"missing free space", Libraries({Library("Recordings", Folders({Folder(-1, 300)}))}), true, 300, 300},
      {"no folders", Libraries({Library("Recordings", Folders({}))}), false, 0, 0},
      {"no libraries", Libraries({}), false, 0, 0},
  };
  StoreLogin(kAdminName);
  JellyfinClient client(MakeSettings(), m_clock);
  for (const auto& c : cases) {
    Server().State().SetLibraries(c.libraries);
    uint64_t total = 99;
    uint64_t used = 99;
    EXPECT_EQ(client.GetStorageInfo(total, used), c.found) << c.label;
    if (c.found) {
      EXPECT_EQ(total, c.total) << c.label;
      EXPECT_EQ(used, c.used) << c.label;
    }
  }
}

TEST_F(JellyfinServerFactsTest, StorageIsRefusedToOtherUsers) {
  Server().State().SetLibraries(Libraries({Library("Recordings", Folders({Folder(1, 2)}))}));
  StoreLogin(kUserName);
  JellyfinClient client(MakeSettings(), m_clock);
  uint64_t total = 99;
  uint64_t used = 99;
  EXPECT_FALSE(client.GetStorageInfo(total, used));
  EXPECT_EQ(total, 99u);
  EXPECT_EQ(Server().Requests().All().back().status, 403);
}

TEST_F(JellyfinServerFactsTest, StorageAnswerOfWrongTypesIsCaught) {
  Server().State().SetLibraries(Libraries({Library("Recordings", Folders({Folder(1, 2)}))}));
  StoreLogin(kAdminName);
  Server().SetFault("/System/Info/Storage", Fault::WrongTypes());
  JellyfinClient client(MakeSettings(), m_clock);
  uint64_t total = 0;
  uint64_t used = 0;
  EXPECT_FALSE(client.GetStorageInfo(total, used));
}

TEST_F(JellyfinServerFactsTest, StorageWhoseSumPassesSixtyFourBitsIsRefused) {
  StoreLogin(kAdminName);
  Server().SetFault("/System/Info/Storage",
                    Fault::Body(200, R"({"Libraries":[{"Name":"Recordings","Folders":[)"
                                     R"({"FreeSpace":18446744073709551615,"UsedSpace":4000000000}]}]})"));
  JellyfinClient client(MakeSettings(), m_clock);
  uint64_t total = 99;
  uint64_t used = 99;
  EXPECT_FALSE(client.GetStorageInfo(total, used));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "tivra-pvr - GetStorageInfo - Storage sizes out of range"));
}

TEST_F(JellyfinServerFactsTest, ServerNameComesFromThePublicInformation) {
  JellyfinClient client(MakeSettings(), m_clock);
  std::string name = "unchanged";
  EXPECT_TRUE(client.FetchServerInfo(name));
  EXPECT_EQ(name, "Living Room Jellyfin");
  Server().SetFault("/System/Info/Public", Fault::Status(500, true));
  name = "unchanged";
  EXPECT_FALSE(client.FetchServerInfo(name));
  EXPECT_EQ(name, "unchanged");
}

}  // namespace
}  // namespace tunora::jellyfin::testing
