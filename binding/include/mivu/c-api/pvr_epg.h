/* Programme-guide record of the PVR instance interface.
 *
 * Texts are NUL-terminated heap texts allocated with new[]. A guide entry the
 * add-on hands to the host through a transfer call stays the add-on's: the
 * host copies what it keeps during the call. A guide entry the host passes
 * into a call is copied by the add-on and never changed. */
#ifndef MIVU_C_API_PVR_EPG_H
#define MIVU_C_API_PVR_EPG_H

#include "pvr_general.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of EPG_TAG.flags. */
#define EPG_TAG_FLAG_IS_NEW 2u
#define EPG_TAG_FLAG_IS_PREMIERE 4u

/* One programme of a channel's guide. Defaults: series_number,
 * episode_number and episode_part_number -1, everything else 0. Times are
 * seconds since 1970 UTC. 17 texts. */
typedef struct EPG_TAG {
  uint32_t unique_broadcast_id;
  uint32_t unique_channel_id;
  char* title;
  char* original_title;        /* reserved: not used by the add-ons */
  int32_t series_number;
  int32_t episode_number;
  int32_t episode_part_number; /* reserved */
  int32_t parental_rating;     /* reserved */
  char* episode_name;
  int64_t start_time;
  int64_t end_time;
  char* plot_outline;
  char* plot;
  char* cast;                  /* reserved */
  char* director;              /* reserved */
  char* writer;                /* reserved */
  char* imdb_number;           /* reserved */
  int32_t year;
  int32_t star_rating;         /* reserved */
  char* series_link;           /* reserved */
  char* icon_path;
  int32_t genre_type;          /* reserved */
  int32_t genre_sub_type;      /* reserved */
  char* genre_description;
  char* first_aired;           /* reserved */
  int32_t reserved_0;
  uint32_t reserved_1;
  char* parental_rating_code;  /* reserved */
  char* parental_rating_icon;  /* reserved */
  char* parental_rating_source; /* reserved */
  int32_t reserved_2;
  uint32_t flags;              /* EPG_TAG_FLAG_* */
  char* title_extra_info;      /* reserved */
} EPG_TAG;
MIVU_ABI_CHECK(sizeof(EPG_TAG) == 208, "EPG_TAG size");
MIVU_ABI_CHECK(offsetof(EPG_TAG, unique_channel_id) == 4, "EPG_TAG.unique_channel_id");
MIVU_ABI_CHECK(offsetof(EPG_TAG, title) == 8, "EPG_TAG.title");
MIVU_ABI_CHECK(offsetof(EPG_TAG, original_title) == 16, "EPG_TAG.original_title");
MIVU_ABI_CHECK(offsetof(EPG_TAG, series_number) == 24, "EPG_TAG.series_number");
MIVU_ABI_CHECK(offsetof(EPG_TAG, episode_number) == 28, "EPG_TAG.episode_number");
MIVU_ABI_CHECK(offsetof(EPG_TAG, episode_part_number) == 32, "EPG_TAG.episode_part_number");
MIVU_ABI_CHECK(offsetof(EPG_TAG, parental_rating) == 36, "EPG_TAG.parental_rating");
MIVU_ABI_CHECK(offsetof(EPG_TAG, episode_name) == 40, "EPG_TAG.episode_name");
MIVU_ABI_CHECK(offsetof(EPG_TAG, start_time) == 48, "EPG_TAG.start_time");
MIVU_ABI_CHECK(offsetof(EPG_TAG, end_time) == 56, "EPG_TAG.end_time");
MIVU_ABI_CHECK(offsetof(EPG_TAG, plot_outline) == 64, "EPG_TAG.plot_outline");
MIVU_ABI_CHECK(offsetof(EPG_TAG, plot) == 72, "EPG_TAG.plot");
MIVU_ABI_CHECK(offsetof(EPG_TAG, cast) == 80, "EPG_TAG.cast");
MIVU_ABI_CHECK(offsetof(EPG_TAG, director) == 88, "EPG_TAG.director");
MIVU_ABI_CHECK(offsetof(EPG_TAG, writer) == 96, "EPG_TAG.writer");
MIVU_ABI_CHECK(offsetof(EPG_TAG, imdb_number) == 104, "EPG_TAG.imdb_number");
MIVU_ABI_CHECK(offsetof(EPG_TAG, year) == 112, "EPG_TAG.year");
MIVU_ABI_CHECK(offsetof(EPG_TAG, star_rating) == 116, "EPG_TAG.star_rating");
MIVU_ABI_CHECK(offsetof(EPG_TAG, series_link) == 120, "EPG_TAG.series_link");
MIVU_ABI_CHECK(offsetof(EPG_TAG, icon_path) == 128, "EPG_TAG.icon_path");
MIVU_ABI_CHECK(offsetof(EPG_TAG, genre_type) == 136, "EPG_TAG.genre_type");
MIVU_ABI_CHECK(offsetof(EPG_TAG, genre_sub_type) == 140, "EPG_TAG.genre_sub_type");
MIVU_ABI_CHECK(offsetof(EPG_TAG, genre_description) == 144, "EPG_TAG.genre_description");
MIVU_ABI_CHECK(offsetof(EPG_TAG, first_aired) == 152, "EPG_TAG.first_aired");
MIVU_ABI_CHECK(offsetof(EPG_TAG, reserved_0) == 160, "EPG_TAG.reserved_0");
MIVU_ABI_CHECK(offsetof(EPG_TAG, parental_rating_code) == 168, "EPG_TAG.parental_rating_code");
MIVU_ABI_CHECK(offsetof(EPG_TAG, parental_rating_icon) == 176, "EPG_TAG.parental_rating_icon");
MIVU_ABI_CHECK(offsetof(EPG_TAG, parental_rating_source) == 184, "EPG_TAG.parental_rating_source");
MIVU_ABI_CHECK(offsetof(EPG_TAG, reserved_2) == 192, "EPG_TAG.reserved_2");
MIVU_ABI_CHECK(offsetof(EPG_TAG, flags) == 196, "EPG_TAG.flags");
MIVU_ABI_CHECK(offsetof(EPG_TAG, title_extra_info) == 200, "EPG_TAG.title_extra_info");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_EPG_H */
