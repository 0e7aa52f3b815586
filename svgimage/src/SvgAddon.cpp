#include "SvgAddon.h"

#include "SvgPicture.h"
#include "WorkerProgram.h"

namespace svgimage {

namespace {

// The add-on's settings: its own figures, with the worker beside the object
// file that holds this code.
WorkerSettings AddonWorkerSettings() {
  WorkerSettings settings;
  settings.program = WorkerProgramBeside(reinterpret_cast<const void*>(&AddonWorkerSettings));
  return settings;
}

}  // namespace

CSvgAddon::CSvgAddon() : m_workers(AddonWorkerSettings()) {}

ADDON_STATUS CSvgAddon::CreateInstance(const mivu::addon::IInstanceInfo& info, void*& handle) {
  // Any other kind's record would be filled as an image-decoder table.
  if (info.GetType() != ADDON_INSTANCE_IMAGEDECODER) {
    return ADDON_STATUS_UNSUPPORTED;
  }
  handle = static_cast<mivu::addon::IAddonInstance*>(new SvgPicture(info, m_workers));
  return ADDON_STATUS_SUCCESS;
}

}  // namespace svgimage
