// The persistent save file Tilefuse.srm in the front end's save directory:
// exactly the 688-byte game record, read and written through the support
// library's file streams (the front end's virtual file system when the core
// took it, else the platform's files). A Tilefuse.srm that is a link stands
// for the file it names (save_target.h): that file is read, kept aside and
// replaced.
#pragma once

#include "libretro.h"

// Looks for the file and loads it into the live record (repaired when some
// field is out of range, then settled). Only a regular file is read. A file
// of another size is refused and moved aside (Tilefuse.srm.bad, never
// replacing an earlier one); a record that needed repair is moved aside the
// same way, since the repaired one replaces it at shut-down. Returns whether
// the record may be written back at shut-down: true when there is no
// directory, no file, the refused or repaired file was moved aside, or the
// file loaded sound; false when the path does not fit its buffer, its links
// cannot be followed, or an existing file cannot be read or moved aside, so
// that the player's file is never replaced by another record.
bool save_file_load(retro_environment_t environment);

// Writes the record to a new temporary file beside the save file (whatever
// stood at its name is removed first) and renames it over the save file
// once every byte is written and the file closed cleanly. What stands at the
// save file's place and is no regular file is left alone. SIGINT and SIGTERM
// wait until the temporary file is renamed or removed. Returns whether the
// file was written.
bool save_file_write(retro_environment_t environment);
