// JellyfinRecordingManager: a recording's file read from the server through
// a host HTTP file; seeks become byte-range requests of the host.
#include <algorithm>
#include <climits>

#include "tunora/jellyfin/JellyfinClient.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;

}  // namespace

// Any stream still open is closed first, since the manager has a single m_recordedStream. The open
// flag is set only after all steps succeed, and the read, seek and length calls rely on it.
bool JellyfinRecordingManager::OpenRecordedStream(const mivu::addon::PVRRecording& recording) {
  std::lock_guard<std::mutex> lock(m_streamMutex);
  CloseRecordedStreamLocked();
  const std::shared_ptr<JellyfinClient> client = Client();
  if (!client) return false;
  const std::string id = recording.GetRecordingId();
  // The token travels in the header only, so the URL holds no secret; it
  // is still not logged.
  const std::string url = client->GetBaseUrl() + "/Videos/" + utilities::WebUtils::UrlEncode(id) + "/stream?static=true";
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Opening recording stream for %s", "OpenRecordedStream", id.c_str());
  // The order matters: the handle must exist before it takes the header, and the header must be
  // set before the request is sent by opening. The first failure skips the remaining steps.
  if (!m_recordedStream.CURLCreate(url) ||
      !m_recordedStream.CURLAddOption(mivu::vfs::CURLOptionType::Header, "Authorization", client->BuildAuthHeader()) ||
      !m_recordedStream.CURLOpen(ADDON_READ_NO_CACHE)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to open recording stream: %s", "OpenRecordedStream", id.c_str());
    // Closed directly, because the open flag is still false here and CloseRecordedStreamLocked
    // would return without doing anything.
    m_recordedStream.Close();
    return false;
  }
  m_recordedStreamOpen = true;
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Recording stream open, length: %lld", "OpenRecordedStream",
              static_cast<long long>(m_recordedStream.GetLength()));
  return true;
}

void JellyfinRecordingManager::CloseRecordedStream() {
  std::lock_guard<std::mutex> lock(m_streamMutex);
  CloseRecordedStreamLocked();
}

// The caller must hold m_streamMutex. OpenRecordedStream uses this form because the mutex is not
// recursive and locking it again would deadlock. Closing twice is harmless, as the flag stops the
// second call.
void JellyfinRecordingManager::CloseRecordedStreamLocked() {
  if (!m_recordedStreamOpen) return;
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Closing recording stream", "CloseRecordedStream");
  m_recordedStream.Close();
  m_recordedStreamOpen = false;
}

// Answers -1 when no stream is open. The lock is held for the whole read, so a close from another
// thread waits until the read is finished.
int JellyfinRecordingManager::ReadRecordedStream(unsigned char* buffer, unsigned int size) {
  std::lock_guard<std::mutex> lock(m_streamMutex);
  if (!m_recordedStreamOpen) return -1;
  // The count must fit the int answered.
  return static_cast<int>(m_recordedStream.Read(buffer, std::min<unsigned int>(size, INT_MAX)));
}

int64_t JellyfinRecordingManager::SeekRecordedStream(int64_t position, int whence) {
  std::lock_guard<std::mutex> lock(m_streamMutex);
  if (!m_recordedStreamOpen) return -1;
  return m_recordedStream.Seek(position, whence);
}

int64_t JellyfinRecordingManager::LengthRecordedStream() {
  std::lock_guard<std::mutex> lock(m_streamMutex);
  if (!m_recordedStreamOpen) return -1;
  return m_recordedStream.GetLength();
}

}  // namespace tunora::jellyfin
