/* Channel records of the PVR instance interface: channels, channel groups,
 * group members, and the signal and descrambling state of a channel.
 *
 * Texts are NUL-terminated heap texts allocated with new[]. A record the
 * add-on hands to the host through a transfer call stays the add-on's: the
 * host copies what it keeps during the call. A record the host passes into a
 * call is copied by the add-on and never changed. */
#ifndef MIVU_C_API_PVR_CHANNELS_H
#define MIVU_C_API_PVR_CHANNELS_H

#include "pvr_general.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One channel. Defaults: client_provider_uid -1, everything else 0. */
typedef struct PVR_CHANNEL {
  uint32_t unique_id;
  bool is_radio;
  uint8_t reserved_flags[3];
  uint32_t channel_number;
  uint32_t sub_channel_number;
  char* channel_name;
  char* mime_type;            /* reserved: not used by the add-ons */
  uint32_t encryption_system; /* reserved */
  uint32_t reserved_0;
  char* icon_path;
  bool is_hidden;
  bool has_archive;
  uint8_t reserved_flags_2[2];
  int32_t order;               /* position in the transferred list, from 1 */
  int32_t client_provider_uid; /* reserved */
  uint32_t reserved_1;
} PVR_CHANNEL;
MIVU_ABI_CHECK(sizeof(PVR_CHANNEL) == 64, "PVR_CHANNEL size");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, is_radio) == 4, "PVR_CHANNEL.is_radio");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, channel_number) == 8, "PVR_CHANNEL.channel_number");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, sub_channel_number) == 12, "PVR_CHANNEL.sub_channel_number");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, channel_name) == 16, "PVR_CHANNEL.channel_name");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, mime_type) == 24, "PVR_CHANNEL.mime_type");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, encryption_system) == 32, "PVR_CHANNEL.encryption_system");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, icon_path) == 40, "PVR_CHANNEL.icon_path");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, is_hidden) == 48, "PVR_CHANNEL.is_hidden");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, has_archive) == 49, "PVR_CHANNEL.has_archive");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, order) == 52, "PVR_CHANNEL.order");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL, client_provider_uid) == 56, "PVR_CHANNEL.client_provider_uid");

/* One channel group. */
typedef struct PVR_CHANNEL_GROUP {
  char* group_name;
  bool is_radio;
  uint8_t reserved_flags[3];
  uint32_t position;
} PVR_CHANNEL_GROUP;
MIVU_ABI_CHECK(sizeof(PVR_CHANNEL_GROUP) == 16, "PVR_CHANNEL_GROUP size");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL_GROUP, is_radio) == 8, "PVR_CHANNEL_GROUP.is_radio");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL_GROUP, position) == 12, "PVR_CHANNEL_GROUP.position");

/* One channel of a group. */
typedef struct PVR_CHANNEL_GROUP_MEMBER {
  char* group_name;
  uint32_t channel_unique_id;
  uint32_t channel_number;     /* reserved */
  uint32_t sub_channel_number; /* reserved */
  int32_t order;               /* position within the group, from 1 */
} PVR_CHANNEL_GROUP_MEMBER;
MIVU_ABI_CHECK(sizeof(PVR_CHANNEL_GROUP_MEMBER) == 24, "PVR_CHANNEL_GROUP_MEMBER size");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL_GROUP_MEMBER, channel_unique_id) == 8, "PVR_CHANNEL_GROUP_MEMBER.channel_unique_id");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL_GROUP_MEMBER, channel_number) == 12, "PVR_CHANNEL_GROUP_MEMBER.channel_number");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL_GROUP_MEMBER, sub_channel_number) == 16, "PVR_CHANNEL_GROUP_MEMBER.sub_channel_number");
MIVU_ABI_CHECK(offsetof(PVR_CHANNEL_GROUP_MEMBER, order) == 20, "PVR_CHANNEL_GROUP_MEMBER.order");

/* Reception state of a channel. Passed by the host to be filled and
 * zero-filled by it; the texts the add-on stores are released by
 * ADDON_FreeSignalStatus. */
typedef struct PVR_SIGNAL_STATUS {
  char* adapter_name;
  char* adapter_status;
  char* service_name;
  char* provider_name;
  char* mux_name;
  int32_t snr;    /* reserved */
  int32_t signal; /* reserved */
  int64_t bit_error_rate;     /* reserved */
  int64_t uncorrected_blocks; /* reserved */
} PVR_SIGNAL_STATUS;
MIVU_ABI_CHECK(sizeof(PVR_SIGNAL_STATUS) == 64, "PVR_SIGNAL_STATUS size");
MIVU_ABI_CHECK(offsetof(PVR_SIGNAL_STATUS, mux_name) == 32, "PVR_SIGNAL_STATUS.mux_name");
MIVU_ABI_CHECK(offsetof(PVR_SIGNAL_STATUS, snr) == 40, "PVR_SIGNAL_STATUS.snr");

/* Descrambling state of a channel. Passed by the host to be filled and
 * zero-filled by it; the texts the add-on stores are released by
 * ADDON_FreeDescrambleInfo. */
typedef struct PVR_DESCRAMBLE_INFO {
  int32_t pid;
  int32_t ca_id;
  int32_t provider_id;
  int32_t ecm_pid;
  int32_t hops;
  int32_t ecm_time;
  char* card_system;
  char* reader;
  char* from;
  char* protocol;
} PVR_DESCRAMBLE_INFO;
MIVU_ABI_CHECK(sizeof(PVR_DESCRAMBLE_INFO) == 56, "PVR_DESCRAMBLE_INFO size");
MIVU_ABI_CHECK(offsetof(PVR_DESCRAMBLE_INFO, card_system) == 24, "PVR_DESCRAMBLE_INFO.card_system");
MIVU_ABI_CHECK(offsetof(PVR_DESCRAMBLE_INFO, reader) == 32, "PVR_DESCRAMBLE_INFO.reader");
MIVU_ABI_CHECK(offsetof(PVR_DESCRAMBLE_INFO, from) == 40, "PVR_DESCRAMBLE_INFO.from");
MIVU_ABI_CHECK(offsetof(PVR_DESCRAMBLE_INFO, protocol) == 48, "PVR_DESCRAMBLE_INFO.protocol");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_CHANNELS_H */
