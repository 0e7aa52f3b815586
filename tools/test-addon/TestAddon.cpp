// A small add-on built only for the tests and the demo: it drives the
// binding from a real add-on file. Its instances are plain IAddonInstance
// objects of instance type 102, and it reacts to some setting names and
// instance ids so the tests can reach the binding's failure paths:
//   instance id "refuse"   -> ADDON_STATUS_FAILED without an object
//   instance id "throw"    -> an exception out of CreateInstance
//   setting "restart"      -> ADDON_STATUS_RESTART_NEEDED
//   setting "throw"        -> an exception out of SetSetting
//   setting "write-file"   -> writes the value to <user folder>/<value>/written.txt

#include <stdexcept>
#include <string>

#include "mivu/AddonBase.h"
#include "mivu/Filesystem.h"
#include "mivu/General.h"

namespace {

constexpr uint32_t kTestInstanceType = 102;

class TestInstance : public mivu::addon::IAddonInstance {
 public:
  explicit TestInstance(const mivu::addon::IInstanceInfo& info) : IAddonInstance(info), m_id(info.GetId()) {
    mivu::Log(ADDON_LOG_INFO, "test-addon: instance %s created", m_id.c_str());
  }
  ~TestInstance() override { mivu::Log(ADDON_LOG_INFO, "test-addon: instance %s destroyed", m_id.c_str()); }

  ADDON_STATUS SetInstanceSetting(const std::string& name, const mivu::addon::CSettingValue& value) override {
    mivu::Log(ADDON_LOG_INFO, "test-addon: instance %s setting %s = %s", m_id.c_str(), name.c_str(),
              value.GetText().c_str());
    return ADDON_STATUS_SUCCESS;
  }

 private:
  std::string m_id;
};

bool WriteMarkerFile(const std::string& folder, const std::string& text) {
  mivu::vfs::CFile file;
  if (!file.OpenFileForWrite(mivu::addon::GetUserPath(folder + "/written.txt"), true)) {
    return false;
  }
  return file.Write(text.data(), text.size()) == static_cast<int64_t>(text.size());
}

class TestAddon : public mivu::addon::CAddonBase {
 public:
  ADDON_STATUS Create() override {
    mivu::Log(ADDON_LOG_INFO, "test-addon: created, user folder %s", mivu::addon::GetUserPath().c_str());
    return ADDON_STATUS_SUCCESS;
  }

  ADDON_STATUS SetSetting(const std::string& name, const mivu::addon::CSettingValue& value) override {
    mivu::Log(ADDON_LOG_INFO, "test-addon: setting %s = %s", name.c_str(), value.GetText().c_str());
    if (name == "restart") {
      return ADDON_STATUS_RESTART_NEEDED;
    }
    if (name == "throw") {
      throw std::runtime_error("setting refused loudly");
    }
    if (name == "write-file") {
      return WriteMarkerFile(value.GetText(), value.GetText()) ? ADDON_STATUS_SUCCESS : ADDON_STATUS_FAILED;
    }
    return ADDON_STATUS_SUCCESS;
  }

  ADDON_STATUS CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) override {
    if (info.GetType() != kTestInstanceType) {
      return ADDON_STATUS_UNHANDLED;
    }
    if (info.GetId() == "refuse") {
      return ADDON_STATUS_FAILED;
    }
    if (info.GetId() == "throw") {
      throw std::runtime_error("instance refused loudly");
    }
    handle = static_cast<mivu::addon::IAddonInstance*>(new TestInstance(info));
    return ADDON_STATUS_SUCCESS;
  }
};

}  // namespace

extern "C" MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record) {
  TestAddon* addon = mivu::addon::CreateAddonObject<TestAddon>(interface_record);
  if (addon == nullptr) {
    return ADDON_STATUS_FAILED;
  }
  return mivu::addon::RunAddonCreate(*addon);
}

extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type) {
  switch (type) {
    case 0:
      return "2.0.4";
    case 3:
      return "1.0.6";
    case 5:
      return "1.1.11";
    case kTestInstanceType:
      return "4.0.0";
    default:
      return "0.0.0";
  }
}
