#pragma once

#include <cstdint>
#include <ctime>

#include "mivu/c-api/filesystem.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::vfs {

// The host's file-status record of a Stat call, borrowed: every setter writes
// straight into the host's record, which must outlive the wrapper.
class FileStatus : public addon::CStructHdl<FileStatus, STAT_STRUCTURE> {
 public:
  explicit FileStatus(STAT_STRUCTURE* record) : CStructHdl(record) {}

  void SetSize(uint64_t size) { m_cStructure->size = size; }
  uint64_t GetSize() const { return m_cStructure->size; }
  void SetAccessTime(time_t time) { m_cStructure->access_time = time; }
  time_t GetAccessTime() const { return m_cStructure->access_time; }
  void SetModificationTime(time_t time) { m_cStructure->modification_time = time; }
  time_t GetModificationTime() const { return m_cStructure->modification_time; }
  void SetStatusTime(time_t time) { m_cStructure->status_time = time; }
  time_t GetStatusTime() const { return m_cStructure->status_time; }
  void SetIsDirectory(bool directory) { m_cStructure->is_directory = directory; }
  bool GetIsDirectory() const { return m_cStructure->is_directory; }
  void SetIsRegular(bool regular) { m_cStructure->is_regular = regular; }
  bool GetIsRegular() const { return m_cStructure->is_regular; }
};

}  // namespace mivu::vfs
