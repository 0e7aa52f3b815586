/* Stream records of the PVR instance interface: the (name, value) properties
 * that tell the host's player how to open a stream, the elementary streams of
 * a stream the add-on demultiplexes itself, and a stream's time line. */
#ifndef MIVU_C_API_PVR_STREAM_H
#define MIVU_C_API_PVR_STREAM_H

#include "pvr_general.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One stream property. Returned to the host in arrays of record pointers
 * that ADDON_FreeProperties releases with both texts. */
typedef struct PVR_NAMED_VALUE {
  char* name;
  char* value;
} PVR_NAMED_VALUE;
MIVU_ABI_CHECK(sizeof(PVR_NAMED_VALUE) == 16, "PVR_NAMED_VALUE size");
MIVU_ABI_CHECK(offsetof(PVR_NAMED_VALUE, value) == 8, "PVR_NAMED_VALUE.value");

/* The most elementary streams one stream-properties record holds. */
#define PVR_STREAM_MAX_STREAMS 20

/* One elementary stream. Plain numbers, no heap data. */
typedef struct PVR_STREAM_PROPERTIES_STREAM {
  uint32_t pid;
  int32_t codec_type;
  uint32_t codec_id;
  char language[4]; /* ISO 639-2 code, NUL-terminated */
  int32_t subtitle_info;
  int32_t fps_scale;
  int32_t fps_rate;
  int32_t height;
  int32_t width;
  float aspect;
  int32_t channels;
  int32_t sample_rate;
  int32_t block_align;
  int32_t bit_rate;
  int32_t bits_per_sample;
} PVR_STREAM_PROPERTIES_STREAM;
MIVU_ABI_CHECK(sizeof(PVR_STREAM_PROPERTIES_STREAM) == 60, "PVR_STREAM_PROPERTIES_STREAM size");

/* The elementary streams of the current stream. Passed by the host to be
 * filled; the add-on writes stream_count and the first stream_count entries. */
typedef struct PVR_STREAM_PROPERTIES {
  uint32_t stream_count;
  PVR_STREAM_PROPERTIES_STREAM streams[PVR_STREAM_MAX_STREAMS];
} PVR_STREAM_PROPERTIES;
MIVU_ABI_CHECK(sizeof(PVR_STREAM_PROPERTIES) == 4 + 20 * 60, "PVR_STREAM_PROPERTIES size");
MIVU_ABI_CHECK(offsetof(PVR_STREAM_PROPERTIES, streams) == 4, "PVR_STREAM_PROPERTIES.streams");

/* Time line of the current stream, in microseconds apart from start_time
 * (seconds since 1970 UTC). Passed by the host to be filled. */
typedef struct PVR_STREAM_TIMES {
  int64_t start_time;
  int64_t pts_start;
  int64_t pts_begin;
  int64_t pts_end;
} PVR_STREAM_TIMES;
MIVU_ABI_CHECK(sizeof(PVR_STREAM_TIMES) == 32, "PVR_STREAM_TIMES size");

/* A demultiplexed packet. The host allocates packets; an add-on that does not
 * demultiplex never sees one. */
typedef struct DEMUX_PACKET DEMUX_PACKET;

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_STREAM_H */
