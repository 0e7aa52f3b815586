#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "mivu/c-api/image_decoder.h"

namespace mivu::addon {

// What an image decoder tells the host about a picture file, filled by
// CInstanceImageDecoder::ReadTag. The binding copies it into the host's
// record only when ReadTag answers true, the GPS block only when its flag is
// set, and the texts as heap copies the host frees.
struct ImageDecoderInfoTag {
  int32_t width = 0;
  int32_t height = 0;
  int32_t orientation = 0;
  int32_t color = ADDON_IMG_COLOR_COLORED;
  float distance = 0;
  float exposureTime = 0;
  float fNumber = 0;
  float focalLength = 0;
  int32_t isoSpeed = 0;
  bool flashUsed = false;

  // Whether the eight GPS fields below hold data.
  bool hasGpsInfo = false;
  char gpsLatitudeRef = ' ';
  float gpsLatitude[3] = {0, 0, 0};
  char gpsLongitudeRef = ' ';
  float gpsLongitude[3] = {0, 0, 0};
  int32_t gpsAltitudeRef = 0;
  float gpsAltitude = 0;
  float gpsSpeed = 0;
  float gpsDirection = 0;

  time_t timeCreated = 0;
  std::string cameraManufacturer;
  std::string cameraModel;
  std::string author;
  std::string description;
  std::string copyright;
};

// Writes `tag` into the host's record: the GPS block when its flag is set,
// zeros and blanks otherwise; every text as a malloc'ed copy.
void CopyInfoTagToHost(const ImageDecoderInfoTag& tag, MIVU_ADDON_IMAGEDECODER_INFO_TAG& record);

}  // namespace mivu::addon
