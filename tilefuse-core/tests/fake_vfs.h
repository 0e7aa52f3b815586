// A front end's virtual file system (interface version 2) over this
// machine's files, counting its calls and failing on request.
#pragma once

#include <functional>
#include <string>

#include "libretro.h"

namespace tilefuse_test {

struct FakeVfsControl {
  bool fail_read_open = false;  // opening for reading fails
  bool short_read = false;      // reads return one byte less than asked
  bool short_write = false;     // writes store one byte less than asked
  bool fail_rename = false;     // renames fail
  int write_error = 0;          // writes fail with this errno when not 0
  std::function<void()> on_write;  // called at the start of each write when set
  // When set, every remove and every open for writing plants a link to
  // plant_target at plant_at (where nothing stands), as a process racing
  // the core would.
  std::string plant_at;
  std::string plant_target;
  int opens = 0;
  int renames = 0;
};

// The table, and the switches and counters it obeys (reset by ResetFakeVfs).
retro_vfs_interface* FakeVfs();
// A table with only remove and rename: the core opens files with its own.
retro_vfs_interface* FakeVfsWithoutFiles();
FakeVfsControl& FakeVfsState();
void ResetFakeVfs();

}  // namespace tilefuse_test
