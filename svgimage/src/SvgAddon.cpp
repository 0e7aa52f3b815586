#include "SvgAddon.h"

#include "SvgPicture.h"

namespace svgimage {

ADDON_STATUS CSvgAddon::CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) {
  // Any other kind's record would be filled as an image-decoder table.
  if (info.GetType() != ADDON_INSTANCE_IMAGEDECODER) {
    return ADDON_STATUS_UNSUPPORTED;
  }
  handle = static_cast<mivu::addon::IAddonInstance*>(new SvgPicture(info));
  return ADDON_STATUS_SUCCESS;
}

}  // namespace svgimage
