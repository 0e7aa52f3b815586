// A front end's virtual file system (interface version 2) over this
// machine's files, counting its calls and failing on request.
#pragma once

#include "libretro.h"

namespace tilefuse_test {

struct FakeVfsControl {
  bool fail_read_open = false;  // opening for reading fails
  bool short_read = false;      // reads return one byte less than asked
  bool short_write = false;     // writes store one byte less than asked
  bool fail_rename = false;     // renames fail
  int signal_on_write = 0;      // raised in each write when not 0
  int opens = 0;
  int renames = 0;
};

// The table, and the switches and counters it obeys (reset by ResetFakeVfs).
retro_vfs_interface* FakeVfs();
FakeVfsControl& FakeVfsState();
void ResetFakeVfs();

}  // namespace tilefuse_test
