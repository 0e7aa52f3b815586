#pragma once

#include "mivu/AddonBase.h"

namespace svgimage {

// The add-on object of svgimage: creates an SvgPicture for every
// image-decoder instance and refuses every other instance type.
class CSvgAddon : public mivu::addon::CAddonBase {
 public:
  ADDON_STATUS CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) override;
};

}  // namespace svgimage
