// JellyfinChannelLoader: the playback session record in the add-on's user
// folder, kept for a service outside the add-on, and its item id read back.
#include <mivu/AddonPaths.h>
#include <mivu/Filesystem.h>
#include <mivu/tools/ShownLocation.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <string_view>

#include "tunora/jellyfin/JellyfinChannelLoader.h"
#include "tunora/jellyfin/JsonText.h"

namespace tunora::jellyfin {

namespace {

constexpr const char* kSessionFileName = "session.json";
constexpr const char* kPendingFolderName = "pending/";
constexpr size_t kReadPieceBytes = 1024;
constexpr size_t kMaxRecordBytes = 65536;

// Letters, digits and '-' stay; every other byte becomes '_'.
std::string SanitizeFileName(std::string_view name) {
  std::string sanitized;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                      byte == '-';
    sanitized += kept ? c : '_';
  }
  return sanitized;
}

// Every loader of this process writes into the same folder through the
// same interim names; one write at a time keeps two instances from writing
// into each other's interim file. A crash leaves at most one interim file
// per target, which the next write replaces.
std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}

// Replaces the file through an interim file and a rename: a reader sees the
// old record or the new one. A host whose rename does not replace a file
// gets the target removed and the rename tried again; only when that fails
// too is the old record lost. True when the new content is in place.
// Whatever stands at the interim name goes first, and the interim file is
// created only where nothing stands: a link planted there is never
// followed, so the record is written nowhere but into the user folder.
bool WriteFileReplacing(const std::string& path, const std::string& content) {
  const std::string interim = path + ".tmp";
  std::lock_guard<std::mutex> lock(WriteMutex());
  mivu::vfs::RemoveFile(interim);
  mivu::vfs::CFile file;
  if (!file.OpenFileForWrite(interim, false)) return false;
  const int64_t written = file.Write(content.data(), content.size());
  file.Close();
  if (written != static_cast<int64_t>(content.size())) {
    mivu::vfs::RemoveFile(interim);
    return false;
  }
  if (mivu::vfs::RenameFile(interim, path)) return true;
  mivu::vfs::RemoveFile(path);
  if (mivu::vfs::RenameFile(interim, path)) return true;
  mivu::vfs::RemoveFile(interim);
  return false;
}

int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void JellyfinChannelLoader::WriteSessionFile() {
  const std::string folder = mivu::addon::GetUserPath();
  Json::Value record;
  record["ItemId"] = m_itemId;
  record["MediaSourceId"] = m_mediaSourceId;
  record["PlaySessionId"] = m_playSessionId;
  record["LiveStreamId"] = m_liveStreamId;
  record["PlayMethod"] = m_playMethod;
  record["InProgress"] = m_inProgress;
  record["WrittenAtMs"] = Json::Int64(NowMilliseconds());
  // Read outside the add-on: the server as shown, without the address's
  // user part.
  record["BaseUrl"] = mivu::tools::ShownLocation(m_settings->GetJellyfinBaseUrl());
  const std::string text = WriteCompactJson(record);
  WriteFileReplacing(folder + kSessionFileName, text);

  if (m_liveStreamId.empty() || m_playSessionId.empty()) return;
  const std::string pendingFolder = folder + kPendingFolderName;
  if (!mivu::vfs::DirectoryExists(pendingFolder) && !mivu::vfs::MakeDirectory(pendingFolder)) return;
  WriteFileReplacing(pendingFolder + SanitizeFileName(m_playSessionId) + ".json", text);
}

void JellyfinChannelLoader::WritePlaylistSessionFile(const std::string& jellyfinId) {
  std::lock_guard<std::mutex> lock(m_sessionMutex);
  ClearSessionLocked();
  m_itemId = jellyfinId;
  m_inProgress = false;
  m_playMethod = "DirectPlay";
  m_playSessionId = jellyfinId + "-" + std::to_string(std::time(nullptr));
  WriteSessionFile();
}

std::string JellyfinChannelLoader::GetPlayingItemId() const {
  mivu::vfs::CFile file;
  if (!file.OpenFile(mivu::addon::GetUserPath() + kSessionFileName, ADDON_READ_NO_CACHE)) return {};
  std::string text;
  char piece[kReadPieceBytes];
  for (;;) {
    const int64_t count = file.Read(piece, sizeof(piece));
    if (count < 1) break;
    text.append(piece, static_cast<size_t>(count));
    if (text.size() > kMaxRecordBytes) return {};
  }
  file.Close();
  Json::Value record;
  std::string errors;
  if (text.empty() || !ParseJsonText(text, record, errors) || !record.isObject()) return {};
  const Json::Value& itemId = record["ItemId"];
  return itemId.isString() ? itemId.asString() : std::string();
}

}  // namespace tunora::jellyfin
