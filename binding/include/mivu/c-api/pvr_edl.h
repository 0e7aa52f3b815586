/* Cut-list (edit decision list) entries of the PVR instance interface. */
#ifndef MIVU_C_API_PVR_EDL_H
#define MIVU_C_API_PVR_EDL_H

#include "pvr_general.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What an entry marks. */
typedef enum PVR_EDL_TYPE {
  PVR_EDL_TYPE_CUT = 0,
  PVR_EDL_TYPE_MUTE = 1,
  PVR_EDL_TYPE_SCENE = 2,
  PVR_EDL_TYPE_COMBREAK = 3, /* a commercial break */
  PVR_EDL_TYPE_ENSURE_32_BIT = 0x7fffffff
} PVR_EDL_TYPE;
MIVU_ABI_CHECK(sizeof(PVR_EDL_TYPE) == 4, "PVR_EDL_TYPE size");

/* One entry, times in milliseconds from the start of the programme. Returned
 * to the host in arrays that ADDON_FreeEdlEntries releases. */
typedef struct PVR_EDL_ENTRY {
  int64_t start;
  int64_t end;
  int32_t type; /* PVR_EDL_TYPE */
  uint32_t reserved;
} PVR_EDL_ENTRY;
MIVU_ABI_CHECK(sizeof(PVR_EDL_ENTRY) == 24, "PVR_EDL_ENTRY size");
MIVU_ABI_CHECK(offsetof(PVR_EDL_ENTRY, end) == 8, "PVR_EDL_ENTRY.end");
MIVU_ABI_CHECK(offsetof(PVR_EDL_ENTRY, type) == 16, "PVR_EDL_ENTRY.type");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_EDL_H */
