/*
 * Umbrella header of the add-on interface: everything the host and an add-on
 * file share. One header per concept; instance kinds add their own header
 * here (pvr.h, vfs.h, image_decoder.h).
 */
#ifndef MIVU_C_API_ADDON_INTERFACE_H
#define MIVU_C_API_ADDON_INTERFACE_H

#include "addon_base.h"
#include "filesystem.h"
#include "host_services.h"

/* Instance kinds. */
#include "image_decoder.h"
#include "pvr.h"
#include "vfs.h"

#endif /* MIVU_C_API_ADDON_INTERFACE_H */
