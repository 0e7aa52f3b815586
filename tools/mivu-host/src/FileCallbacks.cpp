// The file table: real files and folders, and HTTP through HttpFile. A file
// handle given to the add-on is a HostFile*, owned by the host until
// close_file.

#include <mivu/tools/ServerAddress.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "CallbackGuard.h"
#include "HttpFile.h"
#include "LocalFile.h"

namespace mivu::host {

namespace {

// A scheme in any letter case, as libcurl and the server address read it.
bool IsHttpUrl(const std::string& path) {
  const std::string scheme = tools::AddressScheme(path);
  return scheme == "http" || scheme == "https";
}

// A void* must be cast back to the exact pointer type it was made from, so each function that
// hands out a handle converts to HostFile* first.
HostFile& FileOf(void* file) { return *static_cast<HostFile*>(file); }

bool CreateDirectory(void* handle, const char* path) {
  return GuardCallback(handle, false, [&](Host&) {
    std::error_code error;
    // The result is ignored because it is also false when the folder already exists; missing
    // parent folders are created along the way.
    std::filesystem::create_directories(TextOrEmpty(path), error);
    // An existing folder thus counts as success. The second check decides what the add-on is told.
    return !error && std::filesystem::is_directory(TextOrEmpty(path), error);
  });
}

bool DirectoryExists(void* handle, const char* path) {
  return GuardCallback(handle, false, [&](Host&) {
    std::error_code error;
    // With the error_code overload a missing path simply gives false; the throwing one would turn
    // an ordinary question into an error line in the log.
    return std::filesystem::is_directory(TextOrEmpty(path), error);
  });
}

bool FileExists(void* handle, const char* path, bool) {
  return GuardCallback(handle, false, [&](Host&) {
    struct stat status {};
    // Anything that is not a folder counts as a file, a pipe or device included. stat follows
    // links, so a link whose target is gone is reported as missing.
    return ::stat(TextOrEmpty(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
  });
}

bool StatFile(void* handle, const char* path, STAT_STRUCTURE* result) {
  return GuardCallback(handle, false, [&](Host&) {
    struct stat status {};
    // On failure *result is left untouched, so the add-on may read it only after true.
    if (::stat(TextOrEmpty(path).c_str(), &status) != 0) {
      return false;
    }
    result->device_id = static_cast<uint32_t>(status.st_dev);
    result->size = static_cast<uint64_t>(status.st_size);
    result->access_time = status.st_atime;
    result->modification_time = status.st_mtime;
    result->status_time = status.st_ctime;
    result->is_directory = S_ISDIR(status.st_mode);
    result->is_symlink = S_ISLNK(status.st_mode);
    result->is_block = S_ISBLK(status.st_mode);
    result->is_character = S_ISCHR(status.st_mode);
    result->is_fifo = S_ISFIFO(status.st_mode);
    result->is_regular = S_ISREG(status.st_mode);
    result->is_socket = S_ISSOCK(status.st_mode);
    result->file_serial_number = status.st_ino;
    return true;
  });
}

bool DeleteFile(void* handle, const char* path) {
  // unlink removes the name only; data still open elsewhere lives on until its last user closes
  // it.
  return GuardCallback(handle, false, [&](Host&) { return ::unlink(TextOrEmpty(path).c_str()) == 0; });
}

bool RenameFile(void* handle, const char* oldPath, const char* newPath) {
  return GuardCallback(handle, false, [&](Host&) {
    // Under POSIX an existing target file is replaced without a question, and a move to another
    // file system fails.
    return std::rename(TextOrEmpty(oldPath).c_str(), TextOrEmpty(newPath).c_str()) == 0;
  });
}

void* OpenFile(void* handle, const char* path, uint32_t) {
  return GuardCallback(handle, static_cast<void*>(nullptr), [&](Host& host) -> void* {
    const std::string location = TextOrEmpty(path);
    if (IsHttpUrl(location)) {
      auto file = std::make_unique<HttpFile>(host, location);
      // Ownership goes to the add-on's handle only after Open has succeeded. Otherwise the
      // unique_ptr destroys the request on return, and the add-on gets null with nothing to close.
      return file->Open() ? static_cast<HostFile*>(file.release()) : nullptr;
    }
    // Releasing an empty pointer gives null, so a file that could not be opened needs no branch of
    // its own.
    return static_cast<HostFile*>(LocalFile::OpenForRead(location).release());
  });
}

// There is no URL branch here: the path goes to LocalFile whatever its scheme.
void* OpenFileForWrite(void* handle, const char* path, bool overwrite) {
  return GuardCallback(handle, static_cast<void*>(nullptr), [&](Host&) -> void* {
    return static_cast<HostFile*>(LocalFile::OpenForWrite(TextOrEmpty(path), overwrite).release());
  });
}

int64_t ReadFile(void* handle, void* file, void* buffer, uint64_t size) {
  // The virtual call lets one table entry serve local files and HTTP alike. An exception reaches
  // the add-on as -1, the same as a read error; 0 stays reserved for the end of data.
  return GuardCallback(handle, int64_t{-1}, [&](Host&) { return FileOf(file).Read(buffer, size); });
}

int64_t WriteFile(void* handle, void* file, const void* buffer, uint64_t size) {
  return GuardCallback(handle, int64_t{-1}, [&](Host&) { return FileOf(file).Write(buffer, size); });
}

int64_t SeekFile(void* handle, void* file, int64_t position, int whence) {
  return GuardCallback(handle, int64_t{-1}, [&](Host&) { return FileOf(file).Seek(position, whence); });
}

int64_t GetFileLength(void* handle, void* file) {
  return GuardCallback(handle, int64_t{-1}, [&](Host&) { return FileOf(file).Length(); });
}

void CloseFile(void* handle, void* file) {
  // The virtual destructor ends the right kind of file, and a null handle does nothing. The handle
  // must not be used again after this.
  GuardVoidCallback(handle, [&](Host&) { delete static_cast<HostFile*>(file); });
}

void* CurlCreate(void* handle, const char* url) {
  return GuardCallback(handle, static_cast<void*>(nullptr), [&](Host& host) -> void* {
    const std::string location = TextOrEmpty(url);
    if (!IsHttpUrl(location)) {
      // The message leaves the URL out of the log.
      host.Log().Add(ADDON_LOG_ERROR, "mivu-host: not an http or https URL");
      return nullptr;
    }
    // The request is created but not opened, which leaves room for curl_add_option calls before
    // curl_open. OpenFile does both steps at once and so takes no options. The add-on must close
    // the handle even if curl_open fails.
    return static_cast<HostFile*>(new HttpFile(host, location));
  });
}

HttpFile* HttpFileOf(Host& host, void* file) {
  // Local files and HTTP requests share one handle type, so the real kind is checked at run time.
  // A LocalFile or a null handle both give null here, and the caller then returns false instead of
  // touching the wrong object.
  auto* http = dynamic_cast<HttpFile*>(static_cast<HostFile*>(file));
  if (http == nullptr) {
    host.Log().Add(ADDON_LOG_ERROR, "mivu-host: HTTP call on a handle that is not an HTTP request");
  }
  return http;
}

bool CurlAddOption(void* handle, void* file, int32_t type, const char* name, const char* value) {
  return GuardCallback(handle, false, [&](Host& host) {
    HttpFile* http = HttpFileOf(host, file);
    // The null test must come first, since HttpFileOf has logged the wrong handle but returned all
    // the same.
    return http != nullptr && http->AddOption(type, TextOrEmpty(name), TextOrEmpty(value));
  });
}

bool CurlOpen(void* handle, void* file, uint32_t) {
  return GuardCallback(handle, false, [&](Host& host) {
    HttpFile* http = HttpFileOf(host, file);
    return http != nullptr && http->Open();
  });
}

}  // namespace

// The read, write, seek, length and close entries also serve handles from curl_create, so both
// kinds must stay HostFile objects.
void FillFilesystemTable(ADDON_HOST_FILESYSTEM& table) {
  table.create_directory = CreateDirectory;
  table.directory_exists = DirectoryExists;
  table.file_exists = FileExists;
  table.stat_file = StatFile;
  table.delete_file = DeleteFile;
  table.rename_file = RenameFile;
  table.open_file = OpenFile;
  table.open_file_for_write = OpenFileForWrite;
  table.read_file = ReadFile;
  table.write_file = WriteFile;
  table.seek = SeekFile;
  table.get_file_length = GetFileLength;
  table.close_file = CloseFile;
  table.curl_create = CurlCreate;
  table.curl_add_option = CurlAddOption;
  table.curl_open = CurlOpen;
}

}  // namespace mivu::host
