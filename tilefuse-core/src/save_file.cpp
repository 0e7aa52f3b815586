#include "save_file.h"

#include <cstdio>
#include <cstring>

#include "core_log.h"
#include "files/file_path_stat.h"
#include "files/file_stream.h"
#include "game_record.h"
#include "game_record_check.h"
#include "game_rules.h"
#include "paths/file_path.h"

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

// Moves the refused file at `path` to the first free aside name, so that the
// record written at shut-down never replaces the player's file. False
// (logged) when it stays where it is.
bool MoveAside(const char* path) {
  char aside[kPathSize + 8];
  for (int number = 0; number < kMostAsideFiles; ++number) {
    if (number == 0) {
      std::snprintf(aside, sizeof(aside), "%s%s", path, kAsideSuffix);
    } else {
      std::snprintf(aside, sizeof(aside), "%s%s.%d", path, kAsideSuffix, number);
    }
    if (path_is_valid(aside)) continue;
    if (filestream_rename(path, aside) != 0) break;
    log_Tilefuse(RETRO_LOG_WARN, "Kept the refused save file as %s\n", aside);
    return true;
  }
  log_Tilefuse(RETRO_LOG_ERROR, "Failed to keep the refused save file as %s%s: it stays in place\n", path,
               kAsideSuffix);
  return false;
}

int64_t StreamSize(file_stream* stream) {
  if (filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_END) != 0) return -1;
  const int64_t size = filestream_tell(stream);
  if (filestream_seek(stream, 0, RETRO_VFS_SEEK_POSITION_START) != 0) return -1;
  return size;
}

void LoadRecord(game_record& record, const char* path) {
  const int repaired = game_record_repair(&record);
  if (repaired != 0)
    log_Tilefuse(RETRO_LOG_WARN, "Repaired %d out-of-range fields of the save file: %s\n", repaired, path);
  std::memcpy(game_data(), &record, sizeof(record));
  game_data_settle();
  log_Tilefuse(RETRO_LOG_INFO, "Loaded save file: %s\n", path);
}

// True when the stream received all of data and closed cleanly; the stream is
// closed in every case.
bool WriteAndClose(file_stream* stream, const void* data, int64_t length) {
  const bool written = filestream_write(stream, data, length) == length && filestream_flush(stream) == 0;
  const bool closed = filestream_close(stream) == 0;
  return written && closed;
}

}  // namespace

bool save_file_load(retro_environment_t environment) {
  const char* directory = SaveDirectory(environment);
  if (directory == nullptr) {
    log_Tilefuse(RETRO_LOG_WARN, "Unable to load game data - save directory not set.\n");
    return true;
  }
  char path[kPathSize];
  if (!BuildSavePath(directory, path)) return false;
  if (!path_is_valid(path)) {
    log_Tilefuse(RETRO_LOG_INFO, "No game data found: %s\n", path);
    return true;
  }
  // A folder in the file's place is no save of ours, and is left alone.
  file_stream* stream = path_is_directory(path)
                            ? nullptr
                            : filestream_open(path, RETRO_VFS_FILE_ACCESS_READ, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to open save file: %s\n", path);
    return false;
  }
  const int64_t size = StreamSize(stream);
  if (size != -1 && size != static_cast<int64_t>(kGameRecordSize)) {
    filestream_close(stream);
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to load save file: incorrect size.\n");
    return MoveAside(path);
  }
  game_record record;
  const bool read = size != -1 && filestream_read(stream, &record, sizeof(record)) == sizeof(record);
  filestream_close(stream);
  if (!read) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to read save file: %s\n", path);
    return false;
  }
  LoadRecord(record, path);
  return true;
}

bool save_file_write(retro_environment_t environment) {
  const char* directory = SaveDirectory(environment);
  if (directory == nullptr) {
    log_Tilefuse(RETRO_LOG_WARN, "Unable to save game data - save directory not set.\n");
    return false;
  }
  char path[kPathSize];
  if (!BuildSavePath(directory, path)) return false;
  char temporary[kPathSize];
  std::memcpy(temporary, path, sizeof(path));
  std::strcat(temporary, kTemporarySuffix);
  file_stream* stream = filestream_open(temporary, RETRO_VFS_FILE_ACCESS_WRITE, RETRO_VFS_FILE_ACCESS_HINT_NONE);
  if (stream == nullptr) {
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to open save file: %s\n", path);
    return false;
  }
  unsigned char record[kGameRecordSize];
  game_data_snapshot(record);
  if (!WriteAndClose(stream, record, sizeof(record)) || filestream_rename(temporary, path) != 0) {
    filestream_delete(temporary);
    log_Tilefuse(RETRO_LOG_ERROR, "Failed to write save file: %s\n", path);
    return false;
  }
  log_Tilefuse(RETRO_LOG_INFO, "Wrote save file: %s\n", path);
  return true;
}
