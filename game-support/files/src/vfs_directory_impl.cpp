/*
 * Walks a folder one entry at a time over the POSIX directory calls. Opening yields a handle
 * without a current entry; each read moves to the next one, and the name and folder queries then
 * describe that entry. Reading therefore has to come before either query, and closing releases all
 * the handle owns.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "files/vfs_implementation.h"
#include "paths/file_path.h"

struct retro_vfs_dir_handle {
  char* path;
  DIR* directory;
  struct dirent* entry;  // the current entry, null before the first and after the last
};

struct retro_vfs_dir_handle* retro_vfs_opendir_impl(const char* dir, bool) {
  if (dir == nullptr || *dir == '\0') return nullptr;
  auto* handle = static_cast<retro_vfs_dir_handle*>(calloc(1, sizeof(retro_vfs_dir_handle)));
  if (handle == nullptr) return nullptr;
  handle->path = strdup(dir);
  handle->directory = handle->path != nullptr ? opendir(dir) : nullptr;
  // A failed strdup arrives here too, with a null path that free accepts.
  if (handle->directory == nullptr) {
    free(handle->path);
    free(handle);
    return nullptr;
  }
  return handle;
}

bool retro_vfs_readdir_impl(struct retro_vfs_dir_handle* dirstream) {
  if (dirstream == nullptr) return false;
  dirstream->entry = readdir(dirstream->directory);
  return dirstream->entry != nullptr;
}

// The name lies in the entry that readdir returned, so copy it before the next read or the close.
const char* retro_vfs_dirent_get_name_impl(struct retro_vfs_dir_handle* dirstream) {
  return dirstream != nullptr && dirstream->entry != nullptr ? dirstream->entry->d_name : nullptr;
}

bool retro_vfs_dirent_is_dir_impl(struct retro_vfs_dir_handle* dirstream) {
  if (dirstream == nullptr || dirstream->entry == nullptr) return false;
  const unsigned char type = dirstream->entry->d_type;
  if (type == DT_DIR) return true;
  // Some file systems report no type, and a link's own type says nothing of its target, so these
  // two go on to stat, which follows links.
  if (type != DT_UNKNOWN && type != DT_LNK) return false;
  char path[PATH_WORK_BUFFER_SIZE];
#if GAME_SUPPORT_LEGACY
  fill_pathname_join(path, dirstream->path, dirstream->entry->d_name, sizeof path);
#else
  fill_pathname_join_special(path, dirstream->path, dirstream->entry->d_name, sizeof path);
#endif
  struct stat status;
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

int retro_vfs_closedir_impl(struct retro_vfs_dir_handle* dirstream) {
  if (dirstream == nullptr) return -1;
  closedir(dirstream->directory);
  free(dirstream->path);
  free(dirstream);
  return 0;
}
