// Binding an instance object to the host's instance record, without a host
// process: the records and tables are the test's own.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "mivu/AddonBase.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {
namespace {

class MinimalInstance : public CInstancePVRClient {
 public:
  using CInstancePVRClient::CInstancePVRClient;
  PVR_ERROR GetCapabilities(PVRCapabilities&) override { return PVR_ERROR_NONE; }
  PVR_ERROR GetBackendName(std::string&) override { return PVR_ERROR_NONE; }
  PVR_ERROR GetBackendVersion(std::string&) override { return PVR_ERROR_NONE; }
};

// One instance record with its PVR kind record, as a host lays them out.
struct InstanceRecords {
  MIVU_ADDON_INSTANCE_INFO info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS settings{};
  PVR_HOST_CALLBACKS toHost{};
  PVR_ADDON_CALLBACKS toAddon{};
  AddonInstance_PVR pvr{};
  MIVU_ADDON_INSTANCE_STRUCT instance{};

  // The records point to members of this same object, so a copy would still refer to the
  // original's members; an InstanceRecords has to stay where it was built.
  InstanceRecords() {
    info.type = ADDON_INSTANCE_PVR;
    info.id = "pvr";
    pvr.to_host = &toHost;
    pvr.to_addon = &toAddon;
    instance.info = &info;
    instance.settings = &settings;
    instance.kind.pvr = &pvr;
  }
};

TEST(InstanceBinding, FillsTheHandleAndEveryEntryOfTheCallTable) {
  InstanceRecords records;
  MinimalInstance object{IInstanceInfo(&records.instance)};

  // The address is converted to the base type before comparing, as a base subobject may lie at
  // another address than the whole object.
  EXPECT_EQ(records.instance.instance, static_cast<IAddonInstance*>(&object));
  EXPECT_EQ(records.toAddon.addon_instance, static_cast<void*>(&object));
  // Views the table as an array of pointers, which works only while its members are pointer-sized
  // and without gaps. Slots 1 to 91 are checked; a longer table needs the bound raised.
  const auto* entries = reinterpret_cast<void* const*>(&records.toAddon);
  for (size_t entry = 1; entry <= 91; ++entry) {
    EXPECT_NE(entries[entry], nullptr) << "entry " << entry;
  }
  // Makes a real call through the table. delete[] on null has no effect, so only the returned code
  // matters.
  EXPECT_EQ(records.toAddon.free_string(&records.pvr, nullptr), PVR_ERROR_NONE);
}

TEST(InstanceBinding, RefusesSingleInstanceMode) {
  InstanceRecords records;
  int someObject = 0;
  ADDON_HOST_INTERFACE interfaceRecord{};
  interfaceRecord.single_instance = &someObject;
  CPrivateBase::m_interface = &interfaceRecord;
  try {
    MinimalInstance object{IInstanceInfo(&records.instance)};
    ADD_FAILURE() << "single-instance mode was accepted";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "mivu::addon::CInstancePVRClient: Creation of multiple together with single "
                 "instance way is not allowed!");
  }
  // m_interface is static and points to a local record, so it must be cleared before that record
  // goes out of scope.
  CPrivateBase::m_interface = nullptr;
  // The refused constructor must not have entered itself in the table.
  EXPECT_EQ(records.toAddon.addon_instance, nullptr);
}

}  // namespace
}  // namespace mivu::addon
