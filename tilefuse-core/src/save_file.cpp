#include "save_file.h"

#include <signal.h>

#include <cstdio>
#include <cstring>

#include "core_log.h"
#include "files/file_path_stat.h"
#include "files/file_stream.h"
#include "game_record.h"
#include "game_record_check.h"
#include "game_rules.h"
#include "paths/file_path.h"
#include "save_target.h"

namespace {

constexpr char kSaveName[] = "Tilefuse.srm";
constexpr char kTemporarySuffix[] = ".tmp";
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

// Joins the directory and the file name; false (logged) when the path,
// with room for the temporary file's suffix, would be cut by the buffer.
bool BuildSavePath(const char* directory, char (&path)[kPathSize]) {
  const size_t length = std::strlen(directory) + 1 + sizeof(kSaveName) - 1 + sizeof(kTemporarySuffix) - 1;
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
  if (save_target_follow(path, target, kPathSize)) return true;
  log_Tilefuse(RETRO_LOG_ERROR, "Failed to follow the links of the save file: %s\n", path);
  return false;
}

// Moves the file at `target` to the first free aside name, so that the
// record written at shut-down never replaces the player's file; `what` says
// which file it is in the log. False (logged) when it stays where it is.
bool MoveAside(const char* target, const char* what) {
  char aside[kPathSize + 8];
  for (int number = 0; number < kMostAsideFiles; ++number) {
    if (number == 0) {
      std::snprintf(aside, sizeof(aside), "%s%s", target, kAsideSuffix);
    } else {
      std::snprintf(aside, sizeof(aside), "%s%s.%d", target, kAsideSuffix, number);
    }
    if (path_is_valid(aside)) continue;
    if (filestream_rename(target, aside) != 0) break;
    log_Tilefuse(RETRO_LOG_WARN, "Kept the %s save file as %s\n", what, aside);
    return true;
  }
  log_Tilefuse(RETRO_LOG_ERROR, "Failed to keep the %s save file as %s%s: it stays in place\n", what, target,
               kAsideSuffix);
  return false;
}

int64_t StreamSize(file_stream* stream) {
  if (filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_END) != 0) return -1;
  const int64_t size = filestream_tell(stream);
  if (filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_START) != 0) return -1;
  return size;
}

// Loads the record, repaired first when some field is out of range; the
// player's record as it was is then kept aside, since the repaired one
// replaces it at shut-down. Returns whether the record may be written back.
bool LoadRecord(game_record& record, const char* path, const char* target) {
  const int repaired = game_record_repair(&record);
  if (repaired != 0)
    log_Tilefuse(RETRO_LOG_WARN, "Repaired %d out-of-range fields of the save file: %s\n", repaired, path);
  std::memcpy(game_data(), &record, sizeof(record));
  game_data_settle();
  log_Tilefuse(RETRO_LOG_INFO, "Loaded save file: %s\n", path);
  return repaired == 0 || MoveAside(target, "original");
}

// True when the stream received all of data and closed cleanly; the stream is
// closed in every case.
bool WriteAndClose(file_stream* stream, const void* data, int64_t length) {
  const bool written = filestream_write(stream, data, length) == length && filestream_flush(stream) == 0;
  const bool closed = filestream_close(stream) == 0;
  return written && closed;
}

// Holds SIGINT and SIGTERM off the core's thread while the temporary file
// exists: a core must not take the process's signals from its front end,
// and one that comes meanwhile takes effect once the file is gone.
class EndingSignalsDeferred {
 public:
  EndingSignalsDeferred() {
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, &previous_);
  }
  ~EndingSignalsDeferred() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
  EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;

 private:
  sigset_t previous_;
};

// Writes the record through a new temporary file renamed over `target`.
bool ReplaceSaveFile(const char* path, const char* target) {
  char temporary[kPathSize + sizeof(kTemporarySuffix)];
  std::snprintf(temporary, sizeof(temporary), "%s%s", target, kTemporarySuffix);
  unsigned char record[kGameRecordSize];
  game_data_snapshot(record);
  const EndingSignalsDeferred deferred;
  // What stands at the temporary name (a link planted there, a file an
  // earlier crash left) goes first, so that the record goes into a new file.
  filestream_delete(temporary);
  file_stream* stream = filestream_open(temporary, RETRO_VFS_FILE_ACCESS_WRITE, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to open save file: %s\n", path);
    return false;
  }
  if (!WriteAndClose(stream, record, sizeof(record)) || filestream_rename(temporary, target) != 0) {
    filestream_delete(temporary);
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to write save file: %s\n", path);
    return false;
  }
  return true;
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
  if (!path_is_valid(target)) {
    log_Tilefuse(RETRO_LOG_INFO, "No game data found: %s\n", path);
    return true;
  }
  // A folder in the file's place is no save of ours, and is left alone; the
  // file streams open nothing but a regular file.
  file_stream* stream = path_is_directory(target)
                            ? nullptr
                            : filestream_open(target, RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to open save file: %s\n", path);
    return false;
  }
  const int64_t size = StreamSize(stream);
  if (size != -1 && size != static_cast<int64_t>(kGameRecordSize)) {
    filestream_close(stream);
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to load save file: incorrect size.\n");
    return MoveAside(target, "refused");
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
