// A stand-in for a front end's virtual file system: files live in memory and
// every call is recorded as a line ("open /x 1 0", "read 16", ...). One at a
// time: the callbacks reach the live instance through a static pointer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "libretro.h"

class FakeFrontEnd {
 public:
  // A table with the callbacks of interface version 1, 2 or 3.
  explicit FakeFrontEnd(unsigned version);
  // Puts the file streams and path tests back on the built-in files.
  ~FakeFrontEnd();
  FakeFrontEnd(const FakeFrontEnd&) = delete;
  FakeFrontEnd& operator=(const FakeFrontEnd&) = delete;

  // The record the front end answers the interface request with.
  retro_vfs_interface_info* info() { return &info_; }

  std::vector<std::string> calls;
  std::map<std::string, std::string> files;
  // The close callback fails (the handle is freed all the same).
  bool fail_close = false;

 private:
  retro_vfs_interface table_ = {};
  retro_vfs_interface_info info_ = {};
};
