/* Codes and small records shared by every part of the PVR instance interface:
 * result and connection-state codes, the capability record, menu hooks and
 * the (value, text) entries that several records list. */
#ifndef MIVU_C_API_PVR_GENERAL_H
#define MIVU_C_API_PVR_GENERAL_H

#include <stdbool.h>
#include <stdint.h>

#include "abi_check.h"

#ifdef __cplusplus
extern "C" {
#endif

MIVU_ABI_CHECK(sizeof(bool) == 1, "flags in the PVR records are one byte");

/* Result of every PVR call that can fail. 32-bit signed. */
typedef enum PVR_ERROR {
  PVR_ERROR_NONE = 0,
  PVR_ERROR_UNKNOWN = -1,
  PVR_ERROR_UNSUPPORTED = -2,   /* the add-on does not offer the operation */
  PVR_ERROR_BACKEND = -3,       /* data not loaded yet, server request failed */
  PVR_ERROR_SERVER_ERROR = -4,
  PVR_ERROR_REFUSED = -5,
  PVR_ERROR_ALREADY_PRESENT = -6,
  PVR_ERROR_BAD_ARGUMENT = -7,  /* invalid request data */
  PVR_ERROR_SERVER_TIMEOUT = -8,
  PVR_ERROR_FAILURE = -9,       /* the operation failed for another reason */
  PVR_ERROR_ENSURE_32_BIT = 0x7fffffff
} PVR_ERROR;
MIVU_ABI_CHECK(sizeof(PVR_ERROR) == 4, "PVR_ERROR size");

/* State that an add-on reports for its connection to its backend. */
typedef enum PVR_CONNECTION_STATE {
  PVR_CONNECTION_STATE_UNKNOWN = 0,
  PVR_CONNECTION_STATE_UNREACHABLE = 1,
  PVR_CONNECTION_STATE_SERVER_MISMATCH = 2,
  PVR_CONNECTION_STATE_VERSION_MISMATCH = 3,
  PVR_CONNECTION_STATE_ACCESS_DENIED = 4,
  PVR_CONNECTION_STATE_CONNECTED = 5,
  PVR_CONNECTION_STATE_DISCONNECTED = 6,
  PVR_CONNECTION_STATE_CONNECTING = 7,
  PVR_CONNECTION_STATE_ENSURE_32_BIT = 0x7fffffff
} PVR_CONNECTION_STATE;
MIVU_ABI_CHECK(sizeof(PVR_CONNECTION_STATE) == 4, "PVR_CONNECTION_STATE size");

/* Why the host asks for a channel's stream; passed through uninterpreted. */
typedef enum PVR_SOURCE {
  PVR_SOURCE_DEFAULT = 0,
  PVR_SOURCE_CLIENT = 1,
  PVR_SOURCE_ENSURE_32_BIT = 0x7fffffff
} PVR_SOURCE;
MIVU_ABI_CHECK(sizeof(PVR_SOURCE) == 4, "PVR_SOURCE size");

/* The host's handle of one result list (channels, groups, ...). Opaque to the
 * add-on: it is passed back unchanged to the host's transfer calls and is only
 * valid during the host call that gave it. */
typedef struct PVR_HANDLE_STRUCT* PVR_HANDLE;

/* One entry of a list of numbered choices. The text is a heap text (new[]);
 * who frees it is said by the record that holds the list. */
typedef struct PVR_ATTRIBUTE_INT_VALUE {
  int32_t value;
  uint32_t reserved;
  char* description;
} PVR_ATTRIBUTE_INT_VALUE;
MIVU_ABI_CHECK(sizeof(PVR_ATTRIBUTE_INT_VALUE) == 16, "PVR_ATTRIBUTE_INT_VALUE size");
MIVU_ABI_CHECK(offsetof(PVR_ATTRIBUTE_INT_VALUE, description) == 8, "PVR_ATTRIBUTE_INT_VALUE.description");

/* What the add-on offers. Passed by the host to be filled: the host
 * zero-fills the record (or sets only flags), so that the add-on may store a
 * value list into it and ADDON_FreeCapabilities releases only what the add-on
 * stored. The value list and its texts belong to the add-on until the host
 * hands the record back to ADDON_FreeCapabilities. */
typedef struct PVR_ADDON_CAPABILITIES {
  bool supports_epg;                       /* 0 */
  bool supports_epg_edl;                   /* 1 */
  bool supports_tv;                        /* 2 */
  bool supports_radio;                     /* 3 */
  bool supports_recordings;                /* 4 */
  bool supports_recordings_undelete;       /* 5 */
  bool supports_timers;                    /* 6 */
  bool supports_channel_groups;            /* 7 */
  bool supports_channel_scan;              /* 8 */
  bool supports_channel_settings;          /* 9 */
  bool handles_input_stream;               /* 10 */
  bool handles_demuxing;                   /* 11 */
  bool supports_recording_play_count;      /* 12 */
  bool supports_last_played_position;      /* 13 */
  bool supports_recording_edl;             /* 14 */
  bool supports_recordings_rename;         /* 15 */
  bool supports_recordings_lifetime_change; /* 16 */
  bool supports_descramble_info;           /* 17 */
  bool supports_async_epg_transfer;        /* 18 */
  bool supports_recording_size;            /* 19 */
  bool supports_providers;                 /* 20 */
  bool supports_recordings_delete;         /* 21 */
  bool supports_multiple_recorded_streams; /* 22 */
  bool reserved_flag;                      /* 23 */
  uint32_t recordings_lifetime_values_count;
  PVR_ATTRIBUTE_INT_VALUE* recordings_lifetime_values; /* array, or null */
  uint64_t reserved;
} PVR_ADDON_CAPABILITIES;
MIVU_ABI_CHECK(sizeof(PVR_ADDON_CAPABILITIES) == 48, "PVR_ADDON_CAPABILITIES size");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CAPABILITIES, supports_recordings_delete) == 21, "PVR_ADDON_CAPABILITIES.supports_recordings_delete");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CAPABILITIES, recordings_lifetime_values_count) == 24, "PVR_ADDON_CAPABILITIES.recordings_lifetime_values_count");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CAPABILITIES, recordings_lifetime_values) == 32, "PVR_ADDON_CAPABILITIES.recordings_lifetime_values");

/* A menu entry the add-on offers; copied by the add-on for the call. */
typedef struct PVR_MENUHOOK {
  uint32_t hook_id;
  uint32_t localized_string_id;
  uint32_t category;
} PVR_MENUHOOK;
MIVU_ABI_CHECK(sizeof(PVR_MENUHOOK) == 12, "PVR_MENUHOOK size");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_GENERAL_H */
