/* Timer and timer-type records of the PVR instance interface.
 *
 * Texts are NUL-terminated heap texts allocated with new[]. A timer the
 * add-on hands to the host through a transfer call stays the add-on's: the
 * host copies what it keeps during the call. A timer the host passes into a
 * call is copied by the add-on and never changed; a custom-value count above
 * 0 with a null array is copied as no custom values. Timer types are returned
 * in arrays that the host hands back to ADDON_FreeTimerTypes. */
#ifndef MIVU_C_API_PVR_TIMERS_H
#define MIVU_C_API_PVR_TIMERS_H

#include "pvr_general.h"
#include "pvr_settings.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One timer or series rule. Defaults: -1 in client_channel_uid, priority,
 * lifetime, max_recordings, genre_type and genre_sub_type; everything else 0.
 * Times are seconds since 1970 UTC; margins in minutes. */
typedef struct PVR_TIMER {
  uint32_t client_index;
  uint32_t parent_client_index; /* series rule the timer belongs to, 0: none */
  int32_t client_channel_uid;   /* -1: any channel */
  uint32_t reserved_0;
  int64_t start_time;
  int64_t end_time;
  bool start_any_time;          /* reserved: not used by the add-ons */
  bool end_any_time;            /* reserved */
  uint8_t reserved_flags[2];
  uint32_t state;
  uint32_t timer_type;
  uint32_t reserved_1;
  char* title;
  char* epg_search_string;      /* reserved */
  bool full_text_epg_search;    /* reserved */
  uint8_t reserved_flags_2[7];
  char* directory;              /* reserved */
  char* summary;
  int32_t priority;             /* reserved */
  int32_t lifetime;             /* reserved */
  int32_t max_recordings;       /* reserved */
  uint32_t recording_group;     /* reserved */
  int64_t first_day;            /* reserved */
  uint32_t week_days;           /* 1 Monday ... 64 Sunday */
  uint32_t prevent_duplicate_episodes;
  uint32_t epg_uid;
  uint32_t margin_start;
  uint32_t margin_end;
  int32_t genre_type;           /* reserved */
  int32_t genre_sub_type;       /* reserved */
  uint32_t reserved_2;
  char* series_link;            /* reserved */
  uint32_t custom_values_count;
  uint32_t reserved_3;
  PVR_SETTING_KEY_VALUE_PAIR* custom_values; /* custom_values_count entries */
} PVR_TIMER;
MIVU_ABI_CHECK(sizeof(PVR_TIMER) == 168, "PVR_TIMER size");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, parent_client_index) == 4, "PVR_TIMER.parent_client_index");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, client_channel_uid) == 8, "PVR_TIMER.client_channel_uid");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, start_time) == 16, "PVR_TIMER.start_time");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, end_time) == 24, "PVR_TIMER.end_time");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, state) == 36, "PVR_TIMER.state");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, timer_type) == 40, "PVR_TIMER.timer_type");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, title) == 48, "PVR_TIMER.title");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, epg_search_string) == 56, "PVR_TIMER.epg_search_string");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, directory) == 72, "PVR_TIMER.directory");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, summary) == 80, "PVR_TIMER.summary");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, priority) == 88, "PVR_TIMER.priority");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, lifetime) == 92, "PVR_TIMER.lifetime");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, max_recordings) == 96, "PVR_TIMER.max_recordings");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, week_days) == 112, "PVR_TIMER.week_days");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, prevent_duplicate_episodes) == 116, "PVR_TIMER.prevent_duplicate_episodes");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, epg_uid) == 120, "PVR_TIMER.epg_uid");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, margin_start) == 124, "PVR_TIMER.margin_start");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, margin_end) == 128, "PVR_TIMER.margin_end");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, genre_type) == 132, "PVR_TIMER.genre_type");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, genre_sub_type) == 136, "PVR_TIMER.genre_sub_type");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, series_link) == 144, "PVR_TIMER.series_link");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, custom_values_count) == 152, "PVR_TIMER.custom_values_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER, custom_values) == 160, "PVR_TIMER.custom_values");

/* One kind of timer the add-on can create. The five value lists are flat
 * (count, array, default) triples; each default is -1 when not set. Lists,
 * their texts and the setting definitions are heap allocations of the add-on
 * that ADDON_FreeTimerTypes releases. */
typedef struct PVR_TIMER_TYPE {
  uint32_t id;
  uint32_t reserved_0;
  uint64_t attributes;
  char* description;
  uint32_t priorities_count;
  uint32_t reserved_1;
  PVR_ATTRIBUTE_INT_VALUE* priorities;
  int32_t priorities_default;
  uint32_t lifetimes_count;
  PVR_ATTRIBUTE_INT_VALUE* lifetimes;
  int32_t lifetimes_default;
  uint32_t max_recordings_count;
  PVR_ATTRIBUTE_INT_VALUE* max_recordings;
  int32_t max_recordings_default;
  uint32_t prevent_duplicate_episodes_count;
  PVR_ATTRIBUTE_INT_VALUE* prevent_duplicate_episodes;
  int32_t prevent_duplicate_episodes_default;
  uint32_t recording_groups_count;
  PVR_ATTRIBUTE_INT_VALUE* recording_groups;
  int32_t recording_groups_default;
  uint32_t custom_settings_count;
  PVR_SETTING_DEFINITION** custom_settings; /* array of owned pointers */
} PVR_TIMER_TYPE;
MIVU_ABI_CHECK(sizeof(PVR_TIMER_TYPE) == 120, "PVR_TIMER_TYPE size");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, attributes) == 8, "PVR_TIMER_TYPE.attributes");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, description) == 16, "PVR_TIMER_TYPE.description");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, priorities_count) == 24, "PVR_TIMER_TYPE.priorities_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, priorities) == 32, "PVR_TIMER_TYPE.priorities");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, priorities_default) == 40, "PVR_TIMER_TYPE.priorities_default");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, lifetimes_count) == 44, "PVR_TIMER_TYPE.lifetimes_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, lifetimes) == 48, "PVR_TIMER_TYPE.lifetimes");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, lifetimes_default) == 56, "PVR_TIMER_TYPE.lifetimes_default");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, max_recordings_count) == 60, "PVR_TIMER_TYPE.max_recordings_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, max_recordings) == 64, "PVR_TIMER_TYPE.max_recordings");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, max_recordings_default) == 72, "PVR_TIMER_TYPE.max_recordings_default");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, prevent_duplicate_episodes_count) == 76, "PVR_TIMER_TYPE.prevent_duplicate_episodes_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, prevent_duplicate_episodes) == 80, "PVR_TIMER_TYPE.prevent_duplicate_episodes");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, prevent_duplicate_episodes_default) == 88, "PVR_TIMER_TYPE.prevent_duplicate_episodes_default");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, recording_groups_count) == 92, "PVR_TIMER_TYPE.recording_groups_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, recording_groups) == 96, "PVR_TIMER_TYPE.recording_groups");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, recording_groups_default) == 104, "PVR_TIMER_TYPE.recording_groups_default");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, custom_settings_count) == 108, "PVR_TIMER_TYPE.custom_settings_count");
MIVU_ABI_CHECK(offsetof(PVR_TIMER_TYPE, custom_settings) == 112, "PVR_TIMER_TYPE.custom_settings");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_TIMERS_H */
