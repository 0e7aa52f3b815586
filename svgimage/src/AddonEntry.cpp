// The entry points of the svgimage add-on file.

#include "SvgAddon.h"

extern "C" MIVU_ADDON_EXPORT ADDON_STATUS ADDON_Create(ADDON_HOST_INTERFACE* interface_record) {
  // A null object is the only failure told apart here, and the host sees just the status.
  if (mivu::addon::CreateAddonObject<svgimage::CSvgAddon>(interface_record) == nullptr) {
    return ADDON_STATUS_FAILED;
  }
  return ADDON_STATUS_SUCCESS;
}

extern "C" MIVU_ADDON_EXPORT const char* ADDON_GetTypeVersion(int type) {
  switch (type) {
    case 0:
      return "2.0.4";
    case 5:
      return "1.1.11";
    case ADDON_INSTANCE_IMAGEDECODER:
      return "3.1.0";
    // Types without a case get "0.0.0", so the result is never null.
    default:
      return "0.0.0";
  }
}
