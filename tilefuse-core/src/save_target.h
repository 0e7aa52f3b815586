// What stands where the save file is: Tilefuse.srm may be a link to a save
// kept elsewhere (the links are followed by the shared rules,
// file-rules/follow_links.h), and the file it names is the one read, kept aside and
// replaced, so that the link keeps leading to the player's progress.
#pragma once

enum save_target_kind {
  SAVE_TARGET_NONE,     // nothing stands there yet
  SAVE_TARGET_FILE,     // a regular file
  SAVE_TARGET_OTHER,    // a folder, a FIFO, a device, or what cannot be looked at
};

// What stands at `target`, following no more links than the system does.
save_target_kind save_target_kind_of(const char* target);

// Why `target` could not be opened, for the log: what stands there when it
// is no regular file ("is a folder", "is a FIFO", "is a device", "is not a
// regular file"), else the system's reason for `error` (an errno value), or
// that the file system refused it when `error` is 0.
const char* save_target_reason(const char* target, int error);
