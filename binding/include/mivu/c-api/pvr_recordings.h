/* Recording record of the PVR instance interface.
 *
 * Texts are NUL-terminated heap texts allocated with new[]. A recording the
 * add-on hands to the host through a transfer call stays the add-on's: the
 * host copies what it keeps during the call. A recording the host passes into
 * a call is copied by the add-on and never changed. */
#ifndef MIVU_C_API_PVR_RECORDINGS_H
#define MIVU_C_API_PVR_RECORDINGS_H

#include "pvr_general.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of PVR_RECORDING.flags. */
#define PVR_RECORDING_FLAG_IS_IN_PROGRESS 16u

/* One recording. Defaults: -1 in series_number, episode_number,
 * episode_part_number, duration, priority, lifetime, genre_type,
 * genre_sub_type, play_count, last_played_position, channel_uid,
 * client_provider_uid, parental_rating and reserved_4; everything else 0.
 * Times are seconds since 1970 UTC. 17 texts. */
typedef struct PVR_RECORDING {
  char* recording_id;
  char* title;
  char* title_extra_info;      /* reserved: not used by the add-ons */
  int32_t series_number;
  int32_t episode_number;
  int32_t episode_part_number; /* reserved */
  uint32_t reserved_0;
  char* episode_name;
  int32_t year;
  uint32_t reserved_1;
  char* series_name;
  char* directory;             /* reserved */
  char* plot;
  char* genre_description;
  char* channel_name;
  char* icon_path;
  char* thumbnail_path;        /* reserved */
  char* fanart_path;           /* reserved */
  int64_t recording_time;
  int32_t duration;            /* seconds */
  int32_t priority;            /* reserved */
  int32_t lifetime;            /* reserved */
  int32_t genre_type;          /* reserved */
  int32_t genre_sub_type;      /* reserved */
  int32_t play_count;
  int32_t last_played_position; /* seconds */
  bool is_deleted;             /* reserved */
  uint8_t reserved_flags[3];
  uint32_t epg_event_id;
  int32_t channel_uid;         /* -1: channel not known */
  int32_t channel_type;        /* reserved */
  uint32_t reserved_2;
  char* first_aired;
  uint32_t flags;              /* PVR_RECORDING_FLAG_* */
  uint32_t reserved_3;
  int32_t client_provider_uid; /* reserved */
  int32_t parental_rating;     /* reserved */
  int32_t reserved_4;
  uint32_t reserved_5;
  char* parental_rating_code;  /* reserved */
  int64_t size_in_bytes;       /* reserved */
  char* parental_rating_icon;  /* reserved */
  char* parental_rating_source; /* reserved */
  char* provider_name;         /* reserved */
} PVR_RECORDING;
MIVU_ABI_CHECK(sizeof(PVR_RECORDING) == 248, "PVR_RECORDING size");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, title) == 8, "PVR_RECORDING.title");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, title_extra_info) == 16, "PVR_RECORDING.title_extra_info");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, series_number) == 24, "PVR_RECORDING.series_number");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, episode_number) == 28, "PVR_RECORDING.episode_number");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, episode_part_number) == 32, "PVR_RECORDING.episode_part_number");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, episode_name) == 40, "PVR_RECORDING.episode_name");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, year) == 48, "PVR_RECORDING.year");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, series_name) == 56, "PVR_RECORDING.series_name");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, directory) == 64, "PVR_RECORDING.directory");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, plot) == 72, "PVR_RECORDING.plot");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, genre_description) == 80, "PVR_RECORDING.genre_description");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, channel_name) == 88, "PVR_RECORDING.channel_name");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, icon_path) == 96, "PVR_RECORDING.icon_path");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, thumbnail_path) == 104, "PVR_RECORDING.thumbnail_path");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, fanart_path) == 112, "PVR_RECORDING.fanart_path");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, recording_time) == 120, "PVR_RECORDING.recording_time");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, duration) == 128, "PVR_RECORDING.duration");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, priority) == 132, "PVR_RECORDING.priority");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, lifetime) == 136, "PVR_RECORDING.lifetime");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, genre_type) == 140, "PVR_RECORDING.genre_type");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, genre_sub_type) == 144, "PVR_RECORDING.genre_sub_type");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, play_count) == 148, "PVR_RECORDING.play_count");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, last_played_position) == 152, "PVR_RECORDING.last_played_position");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, epg_event_id) == 160, "PVR_RECORDING.epg_event_id");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, channel_uid) == 164, "PVR_RECORDING.channel_uid");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, first_aired) == 176, "PVR_RECORDING.first_aired");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, flags) == 184, "PVR_RECORDING.flags");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, client_provider_uid) == 192, "PVR_RECORDING.client_provider_uid");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, parental_rating) == 196, "PVR_RECORDING.parental_rating");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, reserved_4) == 200, "PVR_RECORDING.reserved_4");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, parental_rating_code) == 208, "PVR_RECORDING.parental_rating_code");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, size_in_bytes) == 216, "PVR_RECORDING.size_in_bytes");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, parental_rating_icon) == 224, "PVR_RECORDING.parental_rating_icon");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, parental_rating_source) == 232, "PVR_RECORDING.parental_rating_source");
MIVU_ABI_CHECK(offsetof(PVR_RECORDING, provider_name) == 240, "PVR_RECORDING.provider_name");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_RECORDINGS_H */
