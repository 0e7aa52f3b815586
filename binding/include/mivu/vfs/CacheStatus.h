#pragma once

#include <cstdint>

#include "mivu/c-api/vfs.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::vfs {

// The host's read-ahead status record of IoControlGetCacheStatus, borrowed:
// every setter writes straight into the host's record.
class CacheStatus : public addon::CStructHdl<CacheStatus, VFS_CACHE_STATUS_DATA> {
 public:
  explicit CacheStatus(VFS_CACHE_STATUS_DATA* record) : CStructHdl(record) {}

  void SetForward(uint64_t bytes) { m_cStructure->forward = bytes; }
  uint64_t GetForward() const { return m_cStructure->forward; }
  void SetMaxRate(uint32_t rate) { m_cStructure->max_rate = rate; }
  uint32_t GetMaxRate() const { return m_cStructure->max_rate; }
  void SetCurrentRate(uint32_t rate) { m_cStructure->current_rate = rate; }
  uint32_t GetCurrentRate() const { return m_cStructure->current_rate; }
  void SetLowRate(bool low) { m_cStructure->low_rate = low; }
  bool GetLowRate() const { return m_cStructure->low_rate; }
};

}  // namespace mivu::vfs
