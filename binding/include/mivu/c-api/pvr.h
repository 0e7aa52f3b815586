/* The PVR client instance kind (instance type 107): the kind record the host
 * passes with every PVR instance, the host's table of calls the add-on may
 * make, and the table of calls the add-on answers.
 *
 * Threads: the host calls the add-on table from several threads at once. The
 * add-on calls the host table from any of its threads once the instance
 * exists.
 *
 * Ownership across the boundary:
 * - Records the host passes into a call (const pointers) stay the host's; the
 *   add-on copies what it needs and never changes them.
 * - Records the host passes to be filled (capabilities, signal status,
 *   descramble information, stream times, stream properties) must be
 *   zero-filled by the host before the call: the add-on stores heap texts and
 *   arrays into them, and the matching free call releases every text and
 *   array it finds there, so anything else in those fields would be freed.
 * - Texts and arrays the add-on returns belong to the host until it hands
 *   them back to the matching free call (free_string, free_properties,
 *   free_edl_entries, free_timer_types, free_capabilities, free_signal_status,
 *   free_descramble_info). On an error result nothing is returned and the out
 *   count stays 0.
 * - Records the add-on transfers through the host table stay the add-on's;
 *   the host copies what it keeps during the transfer call. */
#ifndef MIVU_C_API_PVR_H
#define MIVU_C_API_PVR_H

#include "pvr_channels.h"
#include "pvr_edl.h"
#include "pvr_epg.h"
#include "pvr_general.h"
#include "pvr_recordings.h"
#include "pvr_settings.h"
#include "pvr_stream.h"
#include "pvr_timers.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The host's own PVR settings record; opaque to the add-on, which never reads
 * it. May be null. */
typedef struct PVR_PROPERTIES PVR_PROPERTIES;

typedef struct AddonInstance_PVR AddonInstance_PVR;

/* Calls from the add-on to the host. Every call passes host_instance first.
 * Reserved entries are the host's and are never called by the add-on. */
typedef struct PVR_HOST_CALLBACKS {
  void* host_instance;
  void (*reserved_1)(void);
  void (*reserved_2)(void);
  /* The add-on's connection to its backend changed. Both texts are the
   * add-on's and only read during the call; message may be empty. */
  void (*connection_state_change)(void* host_instance, const char* connection,
                                  PVR_CONNECTION_STATE state, const char* message);
  void (*reserved_4)(void);
  /* Transfers of one entry of a result list. handle is the one the host gave
   * to the request; the record is only valid during the call. */
  void (*transfer_channel_entry)(void* host_instance, PVR_HANDLE handle,
                                 const PVR_CHANNEL* channel);
  void (*reserved_6)(void);
  void (*transfer_channel_group)(void* host_instance, PVR_HANDLE handle,
                                 const PVR_CHANNEL_GROUP* group);
  void (*transfer_channel_group_member)(void* host_instance, PVR_HANDLE handle,
                                        const PVR_CHANNEL_GROUP_MEMBER* member);
  void (*transfer_epg_entry)(void* host_instance, PVR_HANDLE handle, const EPG_TAG* tag);
  void (*transfer_recording_entry)(void* host_instance, PVR_HANDLE handle,
                                   const PVR_RECORDING* recording);
  void (*transfer_timer_entry)(void* host_instance, PVR_HANDLE handle, const PVR_TIMER* timer);
  /* Requests that the host reads the named data again later. */
  void (*trigger_channel_update)(void* host_instance);
  void (*reserved_13)(void);
  void (*trigger_channel_groups_update)(void* host_instance);
  void (*trigger_epg_update)(void* host_instance, uint32_t channel_unique_id);
  void (*trigger_recording_update)(void* host_instance);
  void (*trigger_timer_update)(void* host_instance);
} PVR_HOST_CALLBACKS;
MIVU_ABI_CHECK(sizeof(PVR_HOST_CALLBACKS) == MIVU_SLOT(18), "PVR_HOST_CALLBACKS size");
MIVU_ABI_CHECK(offsetof(PVR_HOST_CALLBACKS, connection_state_change) == MIVU_SLOT(3), "connection_state_change");
MIVU_ABI_CHECK(offsetof(PVR_HOST_CALLBACKS, transfer_channel_entry) == MIVU_SLOT(5), "transfer_channel_entry");
MIVU_ABI_CHECK(offsetof(PVR_HOST_CALLBACKS, transfer_timer_entry) == MIVU_SLOT(11), "transfer_timer_entry");
MIVU_ABI_CHECK(offsetof(PVR_HOST_CALLBACKS, trigger_channel_update) == MIVU_SLOT(12), "trigger_channel_update");
MIVU_ABI_CHECK(offsetof(PVR_HOST_CALLBACKS, trigger_timer_update) == MIVU_SLOT(17), "trigger_timer_update");

/* Out-array types of the list answers: arrays of record pointers. */
typedef PVR_NAMED_VALUE** PVR_NAMED_VALUE_ARRAY;
typedef PVR_EDL_ENTRY** PVR_EDL_ENTRY_ARRAY;
typedef PVR_TIMER_TYPE** PVR_TIMER_TYPE_ARRAY;

/* Calls from the host to the add-on, filled by the add-on when the instance
 * is created. addon_instance is the add-on's; every call passes the kind
 * record first. Amounts and counts are written to the out pointers; list
 * answers store a new array and its count only on success. */
typedef struct PVR_ADDON_CALLBACKS {
  void* addon_instance;
  PVR_ERROR (*get_capabilities)(const AddonInstance_PVR*, PVR_ADDON_CAPABILITIES*);
  PVR_ERROR (*get_backend_name)(const AddonInstance_PVR*, char** name);
  PVR_ERROR (*get_backend_version)(const AddonInstance_PVR*, char** version);
  PVR_ERROR (*get_backend_hostname)(const AddonInstance_PVR*, char** hostname);
  PVR_ERROR (*get_connection_string)(const AddonInstance_PVR*, char** connection);
  PVR_ERROR (*get_drive_space)(const AddonInstance_PVR*, uint64_t* total, uint64_t* used);
  PVR_ERROR (*call_settings_menu_hook)(const AddonInstance_PVR*, const PVR_MENUHOOK*);
  PVR_ERROR (*get_channels_amount)(const AddonInstance_PVR*, int* amount);
  PVR_ERROR (*get_channels)(const AddonInstance_PVR*, PVR_HANDLE, bool radio);
  PVR_ERROR (*get_channel_stream_properties)(const AddonInstance_PVR*, const PVR_CHANNEL*,
                                             PVR_SOURCE, PVR_NAMED_VALUE_ARRAY* properties,
                                             unsigned int* count);
  PVR_ERROR (*get_signal_status)(const AddonInstance_PVR*, int channel_uid, PVR_SIGNAL_STATUS*);
  PVR_ERROR (*get_descramble_info)(const AddonInstance_PVR*, int channel_uid,
                                   PVR_DESCRAMBLE_INFO*);
  PVR_ERROR (*get_providers_amount)(const AddonInstance_PVR*, int* amount);
  PVR_ERROR (*get_providers)(const AddonInstance_PVR*, PVR_HANDLE);
  PVR_ERROR (*get_channel_groups_amount)(const AddonInstance_PVR*, int* amount);
  PVR_ERROR (*get_channel_groups)(const AddonInstance_PVR*, PVR_HANDLE, bool radio);
  PVR_ERROR (*get_channel_group_members)(const AddonInstance_PVR*, PVR_HANDLE,
                                         const PVR_CHANNEL_GROUP*);
  PVR_ERROR (*delete_channel)(const AddonInstance_PVR*, const PVR_CHANNEL*);
  PVR_ERROR (*rename_channel)(const AddonInstance_PVR*, const PVR_CHANNEL*);
  PVR_ERROR (*open_dialog_channel_settings)(const AddonInstance_PVR*, const PVR_CHANNEL*);
  PVR_ERROR (*open_dialog_channel_add)(const AddonInstance_PVR*, const PVR_CHANNEL*);
  PVR_ERROR (*open_dialog_channel_scan)(const AddonInstance_PVR*);
  PVR_ERROR (*call_channel_menu_hook)(const AddonInstance_PVR*, const PVR_MENUHOOK*,
                                      const PVR_CHANNEL*);
  /* start and end are seconds since 1970 UTC. */
  PVR_ERROR (*get_epg_for_channel)(const AddonInstance_PVR*, PVR_HANDLE, int channel_uid,
                                   int64_t start, int64_t end);
  PVR_ERROR (*is_epg_tag_recordable)(const AddonInstance_PVR*, const EPG_TAG*, bool* recordable);
  PVR_ERROR (*is_epg_tag_playable)(const AddonInstance_PVR*, const EPG_TAG*, bool* playable);
  PVR_ERROR (*get_epg_tag_edl)(const AddonInstance_PVR*, const EPG_TAG*,
                               PVR_EDL_ENTRY_ARRAY* entries, unsigned int* count);
  PVR_ERROR (*get_epg_tag_stream_properties)(const AddonInstance_PVR*, const EPG_TAG*,
                                             PVR_NAMED_VALUE_ARRAY* properties,
                                             unsigned int* count);
  PVR_ERROR (*set_epg_max_past_days)(const AddonInstance_PVR*, int days);
  PVR_ERROR (*set_epg_max_future_days)(const AddonInstance_PVR*, int days);
  PVR_ERROR (*call_epg_menu_hook)(const AddonInstance_PVR*, const PVR_MENUHOOK*, const EPG_TAG*);
  PVR_ERROR (*get_recordings_amount)(const AddonInstance_PVR*, bool deleted, int* amount);
  PVR_ERROR (*get_recordings)(const AddonInstance_PVR*, PVR_HANDLE, bool deleted);
  PVR_ERROR (*delete_recording)(const AddonInstance_PVR*, const PVR_RECORDING*);
  PVR_ERROR (*undelete_recording)(const AddonInstance_PVR*, const PVR_RECORDING*);
  PVR_ERROR (*delete_all_recordings_from_trash)(const AddonInstance_PVR*);
  PVR_ERROR (*rename_recording)(const AddonInstance_PVR*, const PVR_RECORDING*);
  PVR_ERROR (*set_recording_lifetime)(const AddonInstance_PVR*, const PVR_RECORDING*);
  PVR_ERROR (*set_recording_play_count)(const AddonInstance_PVR*, const PVR_RECORDING*,
                                        int count);
  PVR_ERROR (*set_recording_last_played_position)(const AddonInstance_PVR*,
                                                  const PVR_RECORDING*, int seconds);
  PVR_ERROR (*get_recording_last_played_position)(const AddonInstance_PVR*,
                                                  const PVR_RECORDING*, int* seconds);
  PVR_ERROR (*get_recording_edl)(const AddonInstance_PVR*, const PVR_RECORDING*,
                                 PVR_EDL_ENTRY_ARRAY* entries, unsigned int* count);
  PVR_ERROR (*get_recording_size)(const AddonInstance_PVR*, const PVR_RECORDING*, int64_t* size);
  PVR_ERROR (*get_recording_stream_properties)(const AddonInstance_PVR*, const PVR_RECORDING*,
                                               PVR_NAMED_VALUE_ARRAY* properties,
                                               unsigned int* count);
  PVR_ERROR (*call_recording_menu_hook)(const AddonInstance_PVR*, const PVR_MENUHOOK*,
                                        const PVR_RECORDING*);
  PVR_ERROR (*get_timer_types)(const AddonInstance_PVR*, PVR_TIMER_TYPE_ARRAY* types,
                               unsigned int* count);
  PVR_ERROR (*get_timers_amount)(const AddonInstance_PVR*, int* amount);
  PVR_ERROR (*get_timers)(const AddonInstance_PVR*, PVR_HANDLE);
  PVR_ERROR (*add_timer)(const AddonInstance_PVR*, const PVR_TIMER*);
  PVR_ERROR (*delete_timer)(const AddonInstance_PVR*, const PVR_TIMER*, bool force);
  PVR_ERROR (*update_timer)(const AddonInstance_PVR*, const PVR_TIMER*);
  PVR_ERROR (*call_timer_menu_hook)(const AddonInstance_PVR*, const PVR_MENUHOOK*,
                                    const PVR_TIMER*);
  PVR_ERROR (*on_system_sleep)(const AddonInstance_PVR*);
  PVR_ERROR (*on_system_wake)(const AddonInstance_PVR*);
  PVR_ERROR (*on_power_saving_activated)(const AddonInstance_PVR*);
  PVR_ERROR (*on_power_saving_deactivated)(const AddonInstance_PVR*);
  bool (*open_live_stream)(const AddonInstance_PVR*, const PVR_CHANNEL*);
  void (*close_live_stream)(const AddonInstance_PVR*);
  /* Reads answer the number of bytes read, -1 on failure. */
  int (*read_live_stream)(const AddonInstance_PVR*, unsigned char* buffer, unsigned int size);
  int64_t (*seek_live_stream)(const AddonInstance_PVR*, int64_t position, int whence);
  int64_t (*length_live_stream)(const AddonInstance_PVR*);
  bool (*open_recorded_stream)(const AddonInstance_PVR*, const PVR_RECORDING*,
                               int64_t* stream_id);
  void (*close_recorded_stream)(const AddonInstance_PVR*, int64_t stream_id);
  int (*read_recorded_stream)(const AddonInstance_PVR*, int64_t stream_id,
                              unsigned char* buffer, unsigned int size);
  int64_t (*seek_recorded_stream)(const AddonInstance_PVR*, int64_t stream_id,
                                  int64_t position, int whence);
  int64_t (*length_recorded_stream)(const AddonInstance_PVR*, int64_t stream_id);
  PVR_ERROR (*is_recorded_stream_real_time)(const AddonInstance_PVR*, int64_t stream_id,
                                            bool* real_time);
  PVR_ERROR (*pause_recorded_stream)(const AddonInstance_PVR*, int64_t stream_id, bool paused);
  PVR_ERROR (*get_recorded_stream_times)(const AddonInstance_PVR*, int64_t stream_id,
                                         PVR_STREAM_TIMES*);
  PVR_ERROR (*get_stream_properties)(const AddonInstance_PVR*, PVR_STREAM_PROPERTIES*);
  PVR_ERROR (*stream_closed)(const AddonInstance_PVR*);
  /* The returned packet, or null, is the host's. */
  DEMUX_PACKET* (*demux_read)(const AddonInstance_PVR*);
  void (*demux_reset)(const AddonInstance_PVR*);
  void (*demux_abort)(const AddonInstance_PVR*);
  void (*demux_flush)(const AddonInstance_PVR*);
  void (*set_speed)(const AddonInstance_PVR*, int speed);
  void (*fill_buffer)(const AddonInstance_PVR*, bool mode);
  bool (*seek_time)(const AddonInstance_PVR*, double time, bool backwards, double* start_pts);
  bool (*can_pause_stream)(const AddonInstance_PVR*);
  void (*pause_stream)(const AddonInstance_PVR*, bool paused);
  bool (*can_seek_stream)(const AddonInstance_PVR*);
  bool (*is_real_time_stream)(const AddonInstance_PVR*);
  PVR_ERROR (*get_stream_times)(const AddonInstance_PVR*, PVR_STREAM_TIMES*);
  PVR_ERROR (*get_stream_read_chunk_size)(const AddonInstance_PVR*, int* chunk_size);
  /* Release what the add-on returned; each answers PVR_ERROR_NONE. The
   * records of free_capabilities, free_signal_status and free_descramble_info
   * are the host's: only the texts and lists in them are released. */
  PVR_ERROR (*free_capabilities)(const AddonInstance_PVR*, PVR_ADDON_CAPABILITIES*);
  PVR_ERROR (*free_timer_types)(const AddonInstance_PVR*, PVR_TIMER_TYPE_ARRAY types,
                                unsigned int count);
  PVR_ERROR (*free_properties)(const AddonInstance_PVR*, PVR_NAMED_VALUE_ARRAY properties,
                               unsigned int count);
  PVR_ERROR (*free_descramble_info)(const AddonInstance_PVR*, PVR_DESCRAMBLE_INFO*);
  PVR_ERROR (*free_signal_status)(const AddonInstance_PVR*, PVR_SIGNAL_STATUS*);
  PVR_ERROR (*free_edl_entries)(const AddonInstance_PVR*, PVR_EDL_ENTRY_ARRAY entries,
                                unsigned int count);
  PVR_ERROR (*free_string)(const AddonInstance_PVR*, char* text);
} PVR_ADDON_CALLBACKS;
MIVU_ABI_CHECK(sizeof(PVR_ADDON_CALLBACKS) == MIVU_SLOT(92), "PVR_ADDON_CALLBACKS size");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, get_capabilities) == MIVU_SLOT(1), "get_capabilities");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, get_epg_for_channel) == MIVU_SLOT(24), "get_epg_for_channel");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, get_timer_types) == MIVU_SLOT(46), "get_timer_types");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, open_live_stream) == MIVU_SLOT(57), "open_live_stream");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, get_stream_read_chunk_size) == MIVU_SLOT(84), "get_stream_read_chunk_size");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, free_capabilities) == MIVU_SLOT(85), "free_capabilities");
MIVU_ABI_CHECK(offsetof(PVR_ADDON_CALLBACKS, free_string) == MIVU_SLOT(91), "free_string");

/* The kind record of one PVR instance, owned by the host for the life of the
 * instance. */
struct AddonInstance_PVR {
  PVR_PROPERTIES* properties;
  PVR_HOST_CALLBACKS* to_host;
  PVR_ADDON_CALLBACKS* to_addon;
};
MIVU_ABI_CHECK(sizeof(AddonInstance_PVR) == MIVU_SLOT(3), "AddonInstance_PVR size");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_H */
