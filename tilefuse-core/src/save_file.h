// The persistent save file Tilefuse.srm in the front end's save directory:
// exactly the 688-byte game record, read and written through the support
// library's file streams (the front end's virtual file system when the core
// took it, else the platform's files). A Tilefuse.srm that is a link stands
// for the file it names (save_target.h): that file is read, kept aside and
// replaced.
#pragma once

#include "libretro.h"

// Looks for the file and loads it into the live record (repaired when some
// field is out of range, then settled), first removing the interim files
// that ended sessions left beside it (save_interim_remove_leftovers). Only a
// regular file is read. A file
// of another size is refused and moved aside (Tilefuse.srm.bad, never
// replacing an earlier one). A record that needed repair stays in place, so
// that the player keeps it if the core never gets to shut-down, and a copy
// of it is kept aside the same way (unless an aside file holds it already),
// since the repaired one replaces it at shut-down. Returns whether the
// record may be written back at shut-down: true when there is no directory,
// no file, the refused file was moved or the repaired one copied aside, or
// the file loaded sound; false when the path does not fit its buffer, its
// links cannot be followed, or an existing file cannot be read or kept
// aside, so that the player's file is never replaced by another record.
bool save_file_load(retro_environment_t environment);

// Writes the record over the save file through an interim file
// (save_interim.h), once every byte is written and the file closed cleanly.
// What stands at the save file's place and is no regular file is left
// alone. Returns whether the file was written; a failure is logged with its
// reason, and the save file then holds its earlier record.
bool save_file_write(retro_environment_t environment);
