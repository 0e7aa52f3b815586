#include "save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core_log.h"
#include "file-rules/follow_links.h"
#include "files/file_path_stat.h"
#include "files/file_stream.h"
#include "game_record.h"
#include "game_record_check.h"
#include "game_rules.h"
#include "paths/file_path.h"
#include "save_interim.h"
#include "save_target.h"

namespace {

constexpr char kSaveName[] = "Tilefuse.srm";
constexpr size_t kPathSize = 1024;
// A refused file is kept as Tilefuse.srm.bad, or .bad.1 to .bad.99 when
// earlier ones are there.
constexpr char kAsideSuffix[] = ".bad";
constexpr int kMostAsideFiles = 100;

const char* SaveDirectory(retro_environment_t environment) {
  const char* directory = nullptr;
  if (environment == nullptr || !environment(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, &directory)) return nullptr;
  return directory != nullptr && *directory != '\0' ? directory : nullptr;
}

// Joins the directory and the file name; false (logged) when the path would
// be cut by the buffer.
bool BuildSavePath(const char* directory, char (&path)[kPathSize]) {
  const size_t length = std::strlen(directory) + 1 + sizeof(kSaveName) - 1;
  if (length >= kPathSize) {
    log_Tilefuse(RETRO_LOG_ERROR, "Save path too long (%zu bytes): save file not used.\n", length);
    return false;
  }
  fill_pathname_join(path, directory, kSaveName, kPathSize);
  return true;
}

// The file that the save path names through its links; false (logged)
// when it cannot be found.
bool FindSaveTarget(const char* path, char (&target)[kPathSize]) {
  const int reason = file_rules::FollowLinks(path, target, kPathSize);
  if (reason == 0) return true;
  log_Tilefuse(RETRO_LOG_ERROR, "Failed to follow the links of the save file: %s: %s\n", path, std::strerror(reason));
  return false;
}

int64_t StreamSize(file_stream* stream) {
  if (filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_END) != 0) return -1;
  const int64_t size = filestream_tell(stream);
  if (filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_START) != 0) return -1;
  return size;
}

// Whether the file at `path` holds exactly `record`.
bool HoldsRecord(const char* path, const game_record& record) {
  file_stream* stream = filestream_open(path, RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) return false;
  game_record held;
  const bool same = StreamSize(stream) == static_cast<int64_t>(sizeof(held)) &&
                    filestream_read(stream, &held, sizeof(held)) == sizeof(held) &&
                    std::memcmp(&held, &record, sizeof(held)) == 0;
  filestream_close(stream);
  return same;
}

// Keeps the file at `target` at the first free aside name, so that the
// record written at shut-down never destroys the player's file: a copy of
// `copy` when it is given (the file stays in place, and one aside file
// holding the same record already is enough), else the file itself moved.
// `what` says which file it is in the log. False (logged) when it is not
// kept; it then stays where it is.
bool KeepAside(const char* target, const char* what, const game_record* copy) {
  char aside[kPathSize + 8];
  for (int number = 0; number < kMostAsideFiles; ++number) {
    if (number == 0) {
      std::snprintf(aside, sizeof(aside), "%s%s", target, kAsideSuffix);
    } else {
      std::snprintf(aside, sizeof(aside), "%s%s.%d", target, kAsideSuffix, number);
    }
    char ignored[kPathSize];
    if (path_is_valid(aside)) {
      if (copy == nullptr || !HoldsRecord(aside, *copy)) continue;
    } else if (copy != nullptr ? !save_interim_write(aside, copy, sizeof(*copy), ignored, sizeof(ignored))
                               : filestream_rename(target, aside) != 0) {
      break;
    }
    log_Tilefuse(RETRO_LOG_WARN, "Kept the %s save file as %s\n", what, aside);
    return true;
  }
  log_Tilefuse(RETRO_LOG_ERROR, "Failed to keep the %s save file as %s%s: it stays in place\n", what, target,
               kAsideSuffix);
  return false;
}

// Loads the record, repaired first when some field is out of range; the
// player's record as it was is then kept aside as a copy, since the repaired
// one replaces it at shut-down. Returns whether the record may be written
// back.
bool LoadRecord(const game_record& original, const char* path, const char* target) {
  game_record record = original;
  const int repaired = game_record_repair(&record);
  if (repaired != 0)
    log_Tilefuse(RETRO_LOG_WARN, "Repaired %d out-of-range fields of the save file: %s\n", repaired, path);
  std::memcpy(game_data(), &record, sizeof(record));
  game_data_settle();
  log_Tilefuse(RETRO_LOG_INFO, "Loaded save file: %s\n", path);
  return repaired == 0 || KeepAside(target, "original", &original);
}

// Writes the record over `target` through an interim file (save_interim.h).
bool ReplaceSaveFile(const char* path, const char* target) {
  unsigned char record[kGameRecordSize];
  game_data_snapshot(record);
  // Room for the interim file's name and the reason beside it.
  char reason[kPathSize + 128];
  if (save_interim_write(target, record, sizeof(record), reason, sizeof(reason))) return true;
  log_Tilefuse(RETRO_LOG_ERROR, "Failed to write save file: %s: %s\n", path, reason);
  return false;
}

}  // namespace

bool save_file_load(retro_environment_t environment) {
  const char* directory = SaveDirectory(environment);
  if (directory == nullptr) {
    log_Tilefuse(RETRO_LOG_WARN, "Unable to load game data - save directory not set.\n");
    return true;
  }
  char path[kPathSize];
  char target[kPathSize];
  if (!BuildSavePath(directory, path) || !FindSaveTarget(path, target)) return false;
  if (const int leftovers = save_interim_remove_leftovers(target); leftovers > 0) {
    log_Tilefuse(RETRO_LOG_INFO, "Removed %d interim file%s that ended sessions left beside the save file: %s\n",
                 leftovers, leftovers == 1 ? "" : "s", path);
  }
  if (!path_is_valid(target)) {
    log_Tilefuse(RETRO_LOG_INFO, "No game data found: %s\n", path);
    return true;
  }
  // A folder in the file's place is no save of ours, and is left alone; the
  // file streams open nothing but a regular file.
  errno = 0;
  file_stream* stream = path_is_directory(target)
                            ? nullptr
                            : filestream_open(target, RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to open save file: %s: %s\n", path, save_target_reason(target, errno));
    return false;
  }
  const int64_t size = StreamSize(stream);
  if (size != -1 && size != static_cast<int64_t>(kGameRecordSize)) {
    filestream_close(stream);
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to load save file: incorrect size.\n");
    return KeepAside(target, "refused", nullptr);
  }
  game_record record;
  const bool read = size != -1 && filestream_read(stream, &record, sizeof(record)) == sizeof(record);
  filestream_close(stream);
  if (!read) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to read save file: %s\n", path);
    return false;
  }
  return LoadRecord(record, path, target);
}

bool save_file_write(retro_environment_t environment) {
  const char* directory = SaveDirectory(environment);
  if (directory == nullptr) {
    log_Tilefuse(RETRO_LOG_WARN, "Unable to save game data - save directory not set.\n");
    return false;
  }
  char path[kPathSize];
  char target[kPathSize];
  if (!BuildSavePath(directory, path) || !FindSaveTarget(path, target)) return false;
  if (save_target_kind_of(target) == SAVE_TARGET_OTHER) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to write save file: %s is not a regular file\n", path);
    return false;
  }
  if (!ReplaceSaveFile(path, target)) return false;
  log_Tilefuse(RETRO_LOG_INFO, "Wrote save file: %s\n", path);
  return true;
}
