/*
 * The image-decoder instance kind (instance type 111): the pixel formats, the
 * picture-information record, the table of calls the add-on answers and the
 * kind record that points to it.
 *
 * Threads: the host may call different instances from different threads at
 * once; the calls on one instance do not overlap (an instance keeps the
 * picture it loaded for the decode calls that follow).
 *
 * Ownership across the boundary:
 * - Paths, the mime type and the file bytes stay the host's and are valid
 *   during the call only.
 * - The pixel buffer of decode is the host's; the add-on writes at most
 *   `pixels_size` bytes into it.
 * - MIVU_ADDON_IMAGEDECODER_INFO_TAG is the host's record, zero-filled by the
 *   host. On true read_tag has stored five texts in it, each malloc'ed by the
 *   add-on (or null); the host frees them with free().
 */
#ifndef MIVU_C_API_IMAGE_DECODER_H
#define MIVU_C_API_IMAGE_DECODER_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "abi_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Pixel formats the host asks decode for. 32-bit. The host knows further
 * values (2, 4 and up); the add-ons of this project refuse them.
 */
typedef enum ADDON_IMG_FMT {
  /* One native-endian 32-bit word 0xAARRGGBB per pixel, colours premultiplied by alpha. */
  ADDON_IMG_FMT_A8R8G8B8 = 1,
  /* Bytes red, green, blue, alpha per pixel, colours not premultiplied. */
  ADDON_IMG_FMT_RGBA8 = 3
} ADDON_IMG_FMT;
MIVU_ABI_CHECK(sizeof(ADDON_IMG_FMT) == 4, "ADDON_IMG_FMT is 32-bit");

/* Colour kind of a picture in MIVU_ADDON_IMAGEDECODER_INFO_TAG::color. */
enum {
  ADDON_IMG_COLOR_COLORED = 0,
  ADDON_IMG_COLOR_BLACK_WHITE = 1
};

/*
 * What read_tag tells about a picture file (mostly camera data). The GPS
 * block is valid only when has_gps is 1; its two reference fields are one
 * character each ('N'/'S', 'E'/'W'), a blank when unknown.
 */
typedef struct MIVU_ADDON_IMAGEDECODER_INFO_TAG {
  int32_t width;
  int32_t height;
  /* EXIF orientation 1-8, 0 when unknown. */
  int32_t orientation;
  int32_t color;
  float distance;
  float exposure_time;
  float f_number;
  float focal_length;
  int32_t iso_speed;
  bool flash_used;
  /* 1 when the eight GPS fields below hold data. */
  uint8_t has_gps;
  char gps_latitude_ref;
  char gps_longitude_ref;
  float gps_latitude[3];
  float gps_longitude[3];
  int32_t gps_altitude_ref;
  float gps_altitude;
  float gps_speed;
  float gps_direction;
  /* Seconds since 1970 UTC, 0 when unknown. */
  int64_t time_created;
  /* malloc'ed by the add-on, freed by the host; null when absent. */
  char* camera_manufacturer;
  char* camera_model;
  char* author;
  char* description;
  char* copyright;
} MIVU_ADDON_IMAGEDECODER_INFO_TAG;
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, iso_speed) == 32, "info tag iso speed");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, has_gps) == 37, "info tag GPS flag");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, gps_latitude) == 40, "info tag latitude");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, gps_altitude_ref) == 64, "info tag altitude ref");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, time_created) == 80, "info tag time");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, camera_manufacturer) == 88, "info tag texts");
MIVU_ABI_CHECK(offsetof(MIVU_ADDON_IMAGEDECODER_INFO_TAG, copyright) == 120, "info tag copyright");
MIVU_ABI_CHECK(sizeof(MIVU_ADDON_IMAGEDECODER_INFO_TAG) == 128, "info tag size");

/*
 * The calls the host makes on an image-decoder instance. Filled by the add-on
 * when it creates the instance; every call passes the instance handle
 * (MIVU_ADDON_INSTANCE_STRUCT::instance) first. None throws; false is the
 * failure answer of each.
 */
typedef struct IMAGEDECODER_ADDON_CALLBACKS {
  /* Whether the file at `path` (read through the host's files) is one this add-on decodes. */
  bool (*supports_file)(void* instance, const char* path);
  /* Fills `tag` with what the file tells about the picture; untouched on false. */
  bool (*read_tag)(void* instance, const char* path, MIVU_ADDON_IMAGEDECODER_INFO_TAG* tag);
  /*
   * Parses a whole file of `size` bytes and keeps the picture for decode.
   * On entry *width and *height are the size the host wants to show (0 and 0:
   * no wish); on true they hold the size the picture will be decoded at.
   * `mime_type` may be null.
   */
  bool (*load_image_from_memory)(void* instance, const char* mime_type, const uint8_t* data,
                                 size_t size, uint32_t* width, uint32_t* height);
  /*
   * Draws the loaded picture at width x height into `pixels`, rows `pitch`
   * bytes apart, in `format`. Bytes of a row past the pixels are not written.
   */
  bool (*decode)(void* instance, uint8_t* pixels, size_t pixels_size, uint32_t width,
                 uint32_t height, uint32_t pitch, ADDON_IMG_FMT format);
} IMAGEDECODER_ADDON_CALLBACKS;
MIVU_ABI_CHECK(offsetof(IMAGEDECODER_ADDON_CALLBACKS, read_tag) == MIVU_SLOT(1), "decoder read tag");
MIVU_ABI_CHECK(offsetof(IMAGEDECODER_ADDON_CALLBACKS, decode) == MIVU_SLOT(3), "decoder decode");
MIVU_ABI_CHECK(sizeof(IMAGEDECODER_ADDON_CALLBACKS) == MIVU_SLOT(4), "decoder table has 4 entries");

/*
 * The kind record of one image-decoder instance
 * (MIVU_ADDON_INSTANCE_STRUCT::kind.imagedecoder). Host-owned.
 */
typedef struct AddonInstance_ImageDecoder {
  /* The host's own; the add-on does not read it. */
  void* reserved_properties;
  /* The host-owned table the add-on fills when it creates the instance. */
  IMAGEDECODER_ADDON_CALLBACKS* to_addon;
} AddonInstance_ImageDecoder;
MIVU_ABI_CHECK(offsetof(AddonInstance_ImageDecoder, to_addon) == MIVU_SLOT(1), "decoder kind table");
MIVU_ABI_CHECK(sizeof(AddonInstance_ImageDecoder) == MIVU_SLOT(2), "decoder kind record size");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_IMAGE_DECODER_H */
