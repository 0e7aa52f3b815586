#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeHost.h"
#include "mivu/AddonBase.h"

namespace {

using mivu::addon::CAddonBase;
using mivu::addon::CSettingValue;
using mivu::addon::IAddonInstance;
using mivu::addon::IInstanceInfo;

// One host instance record with its info and setting table.
struct InstanceRecord {
  explicit InstanceRecord(uint32_t type, const char* id = "id-1") {
    info.type = type;
    info.id = id;
    record.info = &info;
    record.settings = &settings;
  }
  MIVU_ADDON_INSTANCE_INFO info{};
  MIVU_ADDON_INSTANCE_SETTING_CALLBACKS settings{};
  MIVU_ADDON_INSTANCE_STRUCT record{};
};

int g_liveInstances = 0;

class CountedInstance : public IAddonInstance {
 public:
  explicit CountedInstance(const IInstanceInfo& info) : IAddonInstance(info) { ++g_liveInstances; }
  ~CountedInstance() override { --g_liveInstances; }
  ADDON_STATUS SetInstanceSetting(const std::string& name, const CSettingValue& value) override {
    lastSetting = name + "=" + value.GetText();
    return ADDON_STATUS_SUCCESS;
  }
  std::string lastSetting;
};

enum class Behaviour { Create, CreateOtherType, OkWithoutObject, ErrorWithoutObject, Throw };

class ScriptedAddon : public CAddonBase {
 public:
  explicit ScriptedAddon(Behaviour behaviour) : m_behaviour(behaviour) {}

  ADDON_STATUS CreateInstance(const IInstanceInfo& info, void*& handle) override {
    switch (m_behaviour) {
      case Behaviour::Create:
        handle = static_cast<IAddonInstance*>(new CountedInstance(info));
        return ADDON_STATUS_SUCCESS;
      case Behaviour::CreateOtherType:
        m_other = std::make_unique<InstanceRecord>(info.GetType() + 1);
        handle = static_cast<IAddonInstance*>(new CountedInstance(IInstanceInfo(&m_other->record)));
        return ADDON_STATUS_SUCCESS;
      case Behaviour::OkWithoutObject:
        return ADDON_STATUS_SUCCESS;
      case Behaviour::ErrorWithoutObject:
        return ADDON_STATUS_UNHANDLED;
      case Behaviour::Throw:
        throw std::runtime_error("no instance today");
    }
    return ADDON_STATUS_FAILED;
  }

  ADDON_STATUS SetSetting(const std::string& name, const CSettingValue& value) override {
    if (name == "throw") {
      throw std::runtime_error("bad setting");
    }
    lastSetting = name + "=" + value.GetText();
    return ADDON_STATUS_SUCCESS;
  }

  void DestroyInstance(const IInstanceInfo&, void*) override { ++destroyCalls; }

  std::string lastSetting;
  int destroyCalls = 0;

 private:
  Behaviour m_behaviour;
  std::unique_ptr<InstanceRecord> m_other;
};

struct CreateCase {
  const char* name;
  Behaviour behaviour;
  ADDON_STATUS status;
  bool handleKept;
  const char* criticalLog;  // null: nothing logged
};

void PrintTo(const CreateCase& c, std::ostream* out) { *out << c.name; }

class CreateInstanceOutcome : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateInstanceOutcome, GivesStatusHandleAndLogLine) {
  const CreateCase& c = GetParam();
  mivu::testing::FakeHost host;
  ScriptedAddon addon(c.behaviour);
  InstanceRecord instance(ADDON_INSTANCE_VFS);

  EXPECT_EQ(CAddonBase::ADDONBASE_CreateInstance(&addon, &instance.record), c.status);
  EXPECT_EQ(instance.record.instance != nullptr, c.handleKept);
  if (c.criticalLog == nullptr) {
    EXPECT_TRUE(host.logs.empty());
  } else {
    ASSERT_EQ(host.logs.size(), 1u);
    EXPECT_EQ(host.logs[0].first, ADDON_LOG_CRITICAL);
    EXPECT_NE(host.logs[0].second.find(c.criticalLog), std::string::npos) << host.logs[0].second;
  }
  CAddonBase::ADDONBASE_DestroyInstance(&addon, &instance.record);
  EXPECT_EQ(g_liveInstances, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AddonBase, CreateInstanceOutcome,
    ::testing::Values(
        CreateCase{"created", Behaviour::Create, ADDON_STATUS_SUCCESS, true, nullptr},
        CreateCase{"other_type", Behaviour::CreateOtherType, ADDON_STATUS_FAILED, false,
                   "mivu::addon::CAddonBase CreateInstance difference between given and returned"},
        CreateCase{"ok_without_object", Behaviour::OkWithoutObject, ADDON_STATUS_FAILED, false,
                   "mivu::addon::CAddonBase CreateInstance returned an empty instance pointer, but reported OK!"},
        CreateCase{"error_without_object", Behaviour::ErrorWithoutObject, ADDON_STATUS_UNHANDLED, false, nullptr},
        CreateCase{"exception", Behaviour::Throw, ADDON_STATUS_FAILED, false, "no instance today"}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

TEST(AddonBase, DestroyInstanceDeletesTheObjectAndClearsTheHandle) {
  mivu::testing::FakeHost host;
  ScriptedAddon addon(Behaviour::Create);
  InstanceRecord instance(ADDON_INSTANCE_PVR);
  ASSERT_EQ(CAddonBase::ADDONBASE_CreateInstance(&addon, &instance.record), ADDON_STATUS_SUCCESS);
  EXPECT_EQ(g_liveInstances, 1);

  CAddonBase::ADDONBASE_DestroyInstance(&addon, &instance.record);
  EXPECT_EQ(addon.destroyCalls, 1);
  EXPECT_EQ(g_liveInstances, 0);
  EXPECT_EQ(instance.record.instance, nullptr);
}

TEST(AddonBase, DestroyInstanceWhoseHandleIsTheAddonDoesNothing) {
  mivu::testing::FakeHost host;
  ScriptedAddon addon(Behaviour::Create);
  InstanceRecord instance(ADDON_INSTANCE_PVR);
  instance.record.instance = &addon;
  CAddonBase::ADDONBASE_DestroyInstance(&addon, &instance.record);
  EXPECT_EQ(addon.destroyCalls, 0);
  EXPECT_EQ(instance.record.instance, &addon);
}

TEST(AddonBase, ParentInstanceIsAskedFirstAndAddonWhenItDeclines) {
  mivu::testing::FakeHost host;
  ScriptedAddon addon(Behaviour::Create);
  InstanceRecord parentRecord(ADDON_INSTANCE_VFS, "parent");
  CountedInstance parent{IInstanceInfo(&parentRecord.record)};
  InstanceRecord child(ADDON_INSTANCE_VFS, "child");
  child.info.parent = static_cast<IAddonInstance*>(&parent);

  // The base IAddonInstance declines (unsupported), so the add-on creates it.
  EXPECT_EQ(CAddonBase::ADDONBASE_CreateInstance(&addon, &child.record), ADDON_STATUS_SUCCESS);
  EXPECT_NE(child.record.instance, nullptr);
  CAddonBase::ADDONBASE_DestroyInstance(&addon, &child.record);
}

TEST(AddonBase, SingleInstanceObjectIsReusedAndNeverDestroyed) {
  mivu::testing::FakeHost host;
  ScriptedAddon addon(Behaviour::Create);
  InstanceRecord single(ADDON_INSTANCE_PVR, "single");
  CountedInstance object{IInstanceInfo(&single.record)};
  host.Interface().single_instance = static_cast<IAddonInstance*>(&object);
  host.Interface().first_instance = &single.record;

  EXPECT_EQ(CAddonBase::ADDONBASE_CreateInstance(&addon, &single.record), ADDON_STATUS_SUCCESS);
  EXPECT_EQ(single.record.instance, static_cast<IAddonInstance*>(&object));
  CAddonBase::ADDONBASE_DestroyInstance(&addon, &single.record);
  EXPECT_EQ(addon.destroyCalls, 0);
  EXPECT_EQ(g_liveInstances, 1);
}

TEST(AddonBase, SettingChangesArriveAsText) {
  mivu::testing::FakeHost host;
  ScriptedAddon addon(Behaviour::Create);
  struct Case {
    ADDON_STATUS (*deliver)(ScriptedAddon&);
    const char* expected;
  };
  const Case cases[] = {
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_boolean(&a, "b", true); }, "b=1"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_boolean(&a, "b", false); }, "b=0"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_integer(&a, "i", 42); }, "i=42"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_integer(&a, "i", -7); }, "i=-7"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_float(&a, "f", 1.5f); }, "f=1.500000"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_float(&a, "f", -0.25f); }, "f=-0.250000"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_string(&a, "s", "text"); }, "s=text"},
      {[](ScriptedAddon& a) { return CAddonBase::ADDONBASE_setting_change_string(&a, "s", nullptr); }, "s="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.deliver(addon), ADDON_STATUS_SUCCESS);
    EXPECT_EQ(addon.lastSetting, c.expected);
  }
}

TEST(AddonBase, ExceptionFromSetSettingBecomesFailureAndCriticalLog) {
  mivu::testing::FakeHost host;
  ScriptedAddon addon(Behaviour::Create);
  EXPECT_EQ(CAddonBase::ADDONBASE_setting_change_string(&addon, "throw", "x"), ADDON_STATUS_FAILED);
  ASSERT_EQ(host.logs.size(), 1u);
  EXPECT_EQ(host.logs[0].first, ADDON_LOG_CRITICAL);
  EXPECT_NE(host.logs[0].second.find("bad setting"), std::string::npos);
}

TEST(AddonInstance, InstallsTheInstanceSettingCallbacks) {
  mivu::testing::FakeHost host;
  InstanceRecord record(ADDON_INSTANCE_IMAGEDECODER);
  CountedInstance instance{IInstanceInfo(&record.record)};
  ASSERT_NE(record.settings.setting_change_float, nullptr);
  EXPECT_EQ(record.settings.setting_change_float(&instance, "scale", 2.0f), ADDON_STATUS_SUCCESS);
  EXPECT_EQ(instance.lastSetting, "scale=2.000000");
  EXPECT_EQ(record.settings.setting_change_boolean(&instance, "on", true), ADDON_STATUS_SUCCESS);
  EXPECT_EQ(instance.lastSetting, "on=1");
}

class EntryAddon : public CAddonBase {
 public:
  ADDON_STATUS Create() override { return ADDON_STATUS_RESTART_NEEDED; }
};

TEST(AddonEntry, CreateAddonObjectFillsTheCallbacksAndTheRecord) {
  mivu::testing::FakeHost host;
  ADDON_HOST_INTERFACE& record = host.Interface();
  record.to_addon->reserved_0 = &record;
  EntryAddon* addon = mivu::addon::CreateAddonObject<EntryAddon>(&record);
  ASSERT_NE(addon, nullptr);
  EXPECT_EQ(record.addon, addon);
  EXPECT_EQ(record.to_addon->reserved_0, nullptr);
  EXPECT_EQ(record.to_addon->create_instance, &CAddonBase::ADDONBASE_CreateInstance);
  EXPECT_EQ(record.to_addon->setting_change_float, &CAddonBase::ADDONBASE_setting_change_float);
  EXPECT_EQ(mivu::addon::RunAddonCreate(*addon), ADDON_STATUS_RESTART_NEEDED);
  record.to_addon->destroy(addon);
}

}  // namespace
