#pragma once

// The host's entry array of a folder listing: built from the binding's
// entries, released by the host's free_directory call.

#include <vector>

#include "mivu/c-api/vfs.h"
#include "mivu/vfs/DirEntry.h"

namespace mivu::addon::vfs_listing {

// A malloc'ed array of items.size() entries with malloc'ed copies of every
// text and property, in order; null when items is empty or memory ran out
// (nothing is left allocated then).
VFSDirEntry* MakeDirectoryArray(const std::vector<vfs::CDirEntry>& items);

// Releases an array from MakeDirectoryArray, with everything it points to.
// Null texts and arrays are skipped.
void FreeDirectoryArray(VFSDirEntry* entries, int count);

}  // namespace mivu::addon::vfs_listing
