#pragma once

// Wrapper of one cut-list entry.

#include <cstdint>

#include "mivu/c-api/pvr_edl.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// One cut-list entry; times in milliseconds.
class PVREDLEntry : public CStructHdl<PVREDLEntry, PVR_EDL_ENTRY> {
 public:
  using CStructHdl::CStructHdl;
  PVREDLEntry() = default;

  int64_t GetStart() const { return m_cStructure->start; }
  void SetStart(int64_t value) { m_cStructure->start = value; }
  int64_t GetEnd() const { return m_cStructure->end; }
  void SetEnd(int64_t value) { m_cStructure->end = value; }
  // PVR_EDL_TYPE; PVR_EDL_TYPE_COMBREAK (3) marks a commercial break.
  int GetType() const { return m_cStructure->type; }
  void SetType(int value) { m_cStructure->type = value; }
};

}  // namespace mivu::addon
