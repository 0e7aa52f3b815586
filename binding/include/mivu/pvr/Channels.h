#pragma once

// Wrappers of the channel records: channel, channel group, group member, and
// the signal and descrambling state the host asks for.

#include <cstdint>
#include <string>

#include "mivu/c-api/pvr_channels.h"
#include "mivu/pvr/HeapText.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// One channel. Default: client provider -1, everything else 0 or empty.
class PVRChannel : public DynamicCStructHdl<PVRChannel, PVR_CHANNEL> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRChannel();

  uint32_t GetUniqueId() const { return m_cStructure->unique_id; }
  void SetUniqueId(uint32_t value) { m_cStructure->unique_id = value; }
  bool GetIsRadio() const { return m_cStructure->is_radio; }
  void SetIsRadio(bool value) { m_cStructure->is_radio = value; }
  uint32_t GetChannelNumber() const { return m_cStructure->channel_number; }
  void SetChannelNumber(uint32_t value) { m_cStructure->channel_number = value; }
  uint32_t GetSubChannelNumber() const { return m_cStructure->sub_channel_number; }
  void SetSubChannelNumber(uint32_t value) { m_cStructure->sub_channel_number = value; }
  std::string GetChannelName() const { return heap_text::Read(m_cStructure->channel_name); }
  void SetChannelName(const std::string& value) {
    heap_text::Replace(m_cStructure->channel_name, value);
  }
  std::string GetIconPath() const { return heap_text::Read(m_cStructure->icon_path); }
  void SetIconPath(const std::string& value) { heap_text::Replace(m_cStructure->icon_path, value); }
  bool GetIsHidden() const { return m_cStructure->is_hidden; }
  void SetIsHidden(bool value) { m_cStructure->is_hidden = value; }
  bool GetHasArchive() const { return m_cStructure->has_archive; }
  void SetHasArchive(bool value) { m_cStructure->has_archive = value; }
  // Position in the transferred list, counted from 1.
  int GetOrder() const { return m_cStructure->order; }
  void SetOrder(int value) { m_cStructure->order = value; }

  static void AllocResources(const PVR_CHANNEL* source, PVR_CHANNEL* target);
  static void FreeResources(PVR_CHANNEL* record);
};

// One channel group.
class PVRChannelGroup : public DynamicCStructHdl<PVRChannelGroup, PVR_CHANNEL_GROUP> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRChannelGroup() = default;

  std::string GetGroupName() const { return heap_text::Read(m_cStructure->group_name); }
  void SetGroupName(const std::string& value) {
    heap_text::Replace(m_cStructure->group_name, value);
  }
  bool GetIsRadio() const { return m_cStructure->is_radio; }
  void SetIsRadio(bool value) { m_cStructure->is_radio = value; }
  uint32_t GetPosition() const { return m_cStructure->position; }
  void SetPosition(uint32_t value) { m_cStructure->position = value; }

  static void AllocResources(const PVR_CHANNEL_GROUP* source, PVR_CHANNEL_GROUP* target);
  static void FreeResources(PVR_CHANNEL_GROUP* record);
};

// One channel of a group.
class PVRChannelGroupMember
    : public DynamicCStructHdl<PVRChannelGroupMember, PVR_CHANNEL_GROUP_MEMBER> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRChannelGroupMember() = default;

  std::string GetGroupName() const { return heap_text::Read(m_cStructure->group_name); }
  void SetGroupName(const std::string& value) {
    heap_text::Replace(m_cStructure->group_name, value);
  }
  uint32_t GetChannelUniqueId() const { return m_cStructure->channel_unique_id; }
  void SetChannelUniqueId(uint32_t value) { m_cStructure->channel_unique_id = value; }
  // Position within the group, counted from 1.
  int GetOrder() const { return m_cStructure->order; }
  void SetOrder(int value) { m_cStructure->order = value; }

  static void AllocResources(const PVR_CHANNEL_GROUP_MEMBER* source,
                             PVR_CHANNEL_GROUP_MEMBER* target);
  static void FreeResources(PVR_CHANNEL_GROUP_MEMBER* record);
};

// Reception state of a channel; borrowed from the host, which zero-fills it.
// Texts stored here are released by the host's call of ADDON_FreeSignalStatus.
class PVRSignalStatus : public DynamicCStructHdl<PVRSignalStatus, PVR_SIGNAL_STATUS> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRSignalStatus() = default;

  std::string GetAdapterName() const { return heap_text::Read(m_cStructure->adapter_name); }
  void SetAdapterName(const std::string& value) {
    heap_text::Replace(m_cStructure->adapter_name, value);
  }
  std::string GetAdapterStatus() const { return heap_text::Read(m_cStructure->adapter_status); }
  void SetAdapterStatus(const std::string& value) {
    heap_text::Replace(m_cStructure->adapter_status, value);
  }

  static void AllocResources(const PVR_SIGNAL_STATUS* source, PVR_SIGNAL_STATUS* target);
  // Releases the five texts and sets them to null.
  static void FreeResources(PVR_SIGNAL_STATUS* record);
};

// Descrambling state of a channel; borrowed from the host, which zero-fills
// it. No add-on fills it; its texts are released by ADDON_FreeDescrambleInfo.
class PVRDescrambleInfo : public DynamicCStructHdl<PVRDescrambleInfo, PVR_DESCRAMBLE_INFO> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRDescrambleInfo() = default;

  static void AllocResources(const PVR_DESCRAMBLE_INFO* source, PVR_DESCRAMBLE_INFO* target);
  // Releases the four texts and sets them to null.
  static void FreeResources(PVR_DESCRAMBLE_INFO* record);
};

}  // namespace mivu::addon
