// The persistent save file Tilefuse.srm in the front end's save directory:
// exactly the 688-byte game record, read and written through the support
// library's file streams (the front end's virtual file system when the core
// took it, else the platform's files).
#pragma once

#include "libretro.h"

// Looks for the file and loads it into the live record (repaired when some
// field is out of range, then settled). A file of another size is refused
// and moved aside (Tilefuse.srm.bad, never replacing an earlier one).
// Returns whether the record may be written back at shut-down: true when
// there is no directory, no file, the refused file was moved aside, or the
// file loaded; false when the path does not fit its buffer or an existing
// file cannot be read or moved aside, so that the player's file is never
// replaced by a fresh record.
bool save_file_load(retro_environment_t environment);

// Writes the record to a temporary file beside Tilefuse.srm and renames it
// over the old one once every byte is written and the file closed cleanly.
// Returns whether the file was written.
bool save_file_write(retro_environment_t environment);
