// Where the save file really is: Tilefuse.srm may be a link to a save kept
// elsewhere, and the file it names is the one read, kept aside and replaced,
// so that the link keeps leading to the player's progress.
#pragma once

#include <cstddef>

enum save_target_kind {
  SAVE_TARGET_NONE,     // nothing stands there yet
  SAVE_TARGET_FILE,     // a regular file
  SAVE_TARGET_OTHER,    // a folder, a FIFO, a device, or what cannot be looked at
};

// Follows the links at `path`, link by link (a link's text names a path from
// the link's own folder unless it starts at the root), into `target` of
// `size` bytes: `path` itself when it is no link, the name a dangling link
// gives when nothing stands there. False when a link cannot be read, the
// links loop, or a name does not fit in `size` bytes.
bool save_target_follow(const char* path, char* target, size_t size);

// What stands at `target`, following no more links than the system does.
save_target_kind save_target_kind_of(const char* target);
