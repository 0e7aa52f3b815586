/*
 * Carries an add-on's filled ImageDecoderInfoTag over into the C record the host reads.
 * CopyInfoTagToHost works in two phases: it first makes heap copies of the five texts, the step
 * that can fail, and then assigns the fields, with CopyGps filling the GPS block. The texts come
 * from malloc and pass to the holder of the record, to be released with free.
 */
#include <cstdlib>
#include <cstring>
#include <new>

#include "mivu/imagedecoder/ImageDecoderInfoTag.h"

namespace mivu::addon {

namespace {

char* HeapCopy(const std::string& text) {
  // One byte more for the terminator: "Us" takes 3 bytes, and an empty text still gets its own
  // 1-byte string instead of null.
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) {
    throw std::bad_alloc();
  }
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void CopyGps(const ImageDecoderInfoTag& tag, MIVU_ADDON_IMAGEDECODER_INFO_TAG& record) {
  record.has_gps = tag.hasGpsInfo ? 1 : 0;
  // Without GPS data the block is overwritten with blanks and zeros, so values the record held
  // before do not pass for a position.
  if (!tag.hasGpsInfo) {
    record.gps_latitude_ref = ' ';
    record.gps_longitude_ref = ' ';
    std::memset(record.gps_latitude, 0, sizeof(record.gps_latitude));
    std::memset(record.gps_longitude, 0, sizeof(record.gps_longitude));
    record.gps_altitude_ref = 0;
    record.gps_altitude = 0;
    record.gps_speed = 0;
    record.gps_direction = 0;
    return;
  }
  record.gps_latitude_ref = tag.gpsLatitudeRef;
  record.gps_longitude_ref = tag.gpsLongitudeRef;
  std::memcpy(record.gps_latitude, tag.gpsLatitude, sizeof(record.gps_latitude));
  std::memcpy(record.gps_longitude, tag.gpsLongitude, sizeof(record.gps_longitude));
  record.gps_altitude_ref = tag.gpsAltitudeRef;
  record.gps_altitude = tag.gpsAltitude;
  record.gps_speed = tag.gpsSpeed;
  record.gps_direction = tag.gpsDirection;
}

}  // namespace

void CopyInfoTagToHost(const ImageDecoderInfoTag& tag, MIVU_ADDON_IMAGEDECODER_INFO_TAG& record) {
  // Texts first: a failed allocation leaves the host's record as it was.
  char* texts[5] = {};
  // The order here must match the indexes used at the end: texts[1] is the camera model in both
  // places.
  const std::string* sources[5] = {&tag.cameraManufacturer, &tag.cameraModel, &tag.author, &tag.description,
                                   &tag.copyright};
  try {
    for (int i = 0; i < 5; ++i) {
      texts[i] = HeapCopy(*sources[i]);
    }
  } catch (...) {
    // Entries not reached are still null, which free ignores: if the third copy fails, the first
    // two are released.
    for (char* text : texts) {
      std::free(text);
    }
    throw;
  }
  record.width = tag.width;
  record.height = tag.height;
  record.orientation = tag.orientation;
  record.color = tag.color;
  record.distance = tag.distance;
  record.exposure_time = tag.exposureTime;
  record.f_number = tag.fNumber;
  record.focal_length = tag.focalLength;
  record.iso_speed = tag.isoSpeed;
  record.flash_used = tag.flashUsed;
  CopyGps(tag, record);
  record.time_created = static_cast<int64_t>(tag.timeCreated);
  record.camera_manufacturer = texts[0];
  record.camera_model = texts[1];
  record.author = texts[2];
  record.description = texts[3];
  record.copyright = texts[4];
}

}  // namespace mivu::addon
