#pragma once

#include "WorkerPool.h"
#include "mivu/AddonBase.h"

namespace svgimage {

// The add-on object of svgimage: owns the workers (svgimage-worker beside
// the add-on file), creates an SvgPicture for every image-decoder instance
// and refuses every other instance type. Its workers end with it.
class CSvgAddon : public mivu::addon::CAddonBase {
 public:
  CSvgAddon();
  ADDON_STATUS CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) override;

 private:
  WorkerPool m_workers;
};

}  // namespace svgimage
