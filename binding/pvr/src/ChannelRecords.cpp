/*
 * Gives five PVR record wrappers their handling of the text fields in the C records they hold. One
 * table per record type lists its char* members as member pointers, and the type's AllocResources
 * and FreeResources both pass that same table to the shared text_fields helpers. The set of texts
 * copied and the set released therefore cannot drift apart.
 */
#include "TextFields.h"
#include "mivu/pvr/Channels.h"

namespace mivu::addon {
namespace {

// A new text field needs an entry here and a higher array size: a size raised alone leaves a null
// member pointer at the end, while an extra entry alone does not compile.
constexpr std::array<char * PVR_CHANNEL::*, 3> kChannelTexts = {
    &PVR_CHANNEL::channel_name, &PVR_CHANNEL::mime_type, &PVR_CHANNEL::icon_path};
constexpr std::array<char * PVR_CHANNEL_GROUP::*, 1> kGroupTexts = {&PVR_CHANNEL_GROUP::group_name};
// Separate from kGroupTexts although both name group_name, since a member pointer is tied to its
// own struct type.
constexpr std::array<char * PVR_CHANNEL_GROUP_MEMBER::*, 1> kMemberTexts = {
    &PVR_CHANNEL_GROUP_MEMBER::group_name};
constexpr std::array<char * PVR_SIGNAL_STATUS::*, 5> kSignalTexts = {
    &PVR_SIGNAL_STATUS::adapter_name, &PVR_SIGNAL_STATUS::adapter_status,
    &PVR_SIGNAL_STATUS::service_name, &PVR_SIGNAL_STATUS::provider_name,
    &PVR_SIGNAL_STATUS::mux_name};
constexpr std::array<char * PVR_DESCRAMBLE_INFO::*, 4> kDescrambleTexts = {
    &PVR_DESCRAMBLE_INFO::card_system, &PVR_DESCRAMBLE_INFO::reader, &PVR_DESCRAMBLE_INFO::from,
    &PVR_DESCRAMBLE_INFO::protocol};

}  // namespace

// Starts at -1, so a channel whose provider is never set differs from one with provider uid 0.
PVRChannel::PVRChannel() { m_cStructure->client_provider_uid = -1; }

void PVRChannel::AllocResources(const PVR_CHANNEL* source, PVR_CHANNEL* target) {
  text_fields::Copy(kChannelTexts, source, target);
}
void PVRChannel::FreeResources(PVR_CHANNEL* record) { text_fields::Release(kChannelTexts, record); }

void PVRChannelGroup::AllocResources(const PVR_CHANNEL_GROUP* source, PVR_CHANNEL_GROUP* target) {
  text_fields::Copy(kGroupTexts, source, target);
}
void PVRChannelGroup::FreeResources(PVR_CHANNEL_GROUP* record) {
  text_fields::Release(kGroupTexts, record);
}

void PVRChannelGroupMember::AllocResources(const PVR_CHANNEL_GROUP_MEMBER* source,
                                           PVR_CHANNEL_GROUP_MEMBER* target) {
  text_fields::Copy(kMemberTexts, source, target);
}
void PVRChannelGroupMember::FreeResources(PVR_CHANNEL_GROUP_MEMBER* record) {
  text_fields::Release(kMemberTexts, record);
}

void PVRSignalStatus::AllocResources(const PVR_SIGNAL_STATUS* source, PVR_SIGNAL_STATUS* target) {
  text_fields::Copy(kSignalTexts, source, target);
}
void PVRSignalStatus::FreeResources(PVR_SIGNAL_STATUS* record) {
  text_fields::Release(kSignalTexts, record);
}

void PVRDescrambleInfo::AllocResources(const PVR_DESCRAMBLE_INFO* source,
                                       PVR_DESCRAMBLE_INFO* target) {
  text_fields::Copy(kDescrambleTexts, source, target);
}
void PVRDescrambleInfo::FreeResources(PVR_DESCRAMBLE_INFO* record) {
  text_fields::Release(kDescrambleTexts, record);
}

}  // namespace mivu::addon
