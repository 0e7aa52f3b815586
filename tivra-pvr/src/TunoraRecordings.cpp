// Tunora: recordings, all answered by the recording manager; before the
// first successful login there is none and the defaults below answer.
#include "Tunora.h"
#include "tunora/jellyfin/JellyfinRecordingManager.h"

namespace tunora {

namespace {

// Passes the host's recording calls on to the recording manager. Each method takes its own copy of
// the manager pointer, so the object stays alive for the call and the instance lock is not held
// during it. With no manager, lists are empty, changes are unsupported and stream calls fail. The
// recorded stream's state lies with the manager, which is why a constant id is enough for the
// host.
constexpr int64_t kRecordedStreamId = 1;

}  // namespace

PVR_ERROR Tunora::GetRecordingsAmount(bool deleted, int& amount) {
  const auto manager = RecordingManager();
  // The condition groups as (manager && !deleted). Deleted recordings are not offered, so their
  // count is 0, matching the empty list from GetRecordings.
  amount = manager && !deleted ? manager->GetRecordingsAmount() : 0;
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetRecordings(bool deleted, mivu::addon::PVRRecordingsResultSet& results) {
  const auto manager = RecordingManager();
  if (!manager || deleted) return PVR_ERROR_NONE;
  return manager->GetRecordings(results);
}

PVR_ERROR Tunora::DeleteRecording(const mivu::addon::PVRRecording& recording) {
  const auto manager = RecordingManager();
  if (!manager) return PVR_ERROR_UNSUPPORTED;
  const PVR_ERROR result = manager->DeleteRecording(recording);
  if (result != PVR_ERROR_NONE) return result;
  // The refresh is requested after a successful delete; a failed one returns above and leaves the
  // host's list as it is.
  RequestRecordingsRefresh();
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::GetRecordingStreamProperties(const mivu::addon::PVRRecording& recording,
                                               std::vector<mivu::addon::PVRStreamProperty>& properties) {
  const auto manager = RecordingManager();
  if (!manager) return PVR_ERROR_UNSUPPORTED;
  const PVR_ERROR result = manager->GetRecordingStreamProperties(recording, properties);
  if (result != PVR_ERROR_NONE) return result;
  // The session id is read from the channel loader, so the tag has to follow the manager's call
  // that sets up the playback. On failure nothing is tagged.
  TagStreamSession(properties);
  return PVR_ERROR_NONE;
}

PVR_ERROR Tunora::SetRecordingPlayCount(const mivu::addon::PVRRecording& recording, int count) {
  const auto manager = RecordingManager();
  return manager ? manager->SetRecordingPlayCount(recording, count) : PVR_ERROR_UNSUPPORTED;
}

PVR_ERROR Tunora::SetRecordingLastPlayedPosition(const mivu::addon::PVRRecording& recording, int position) {
  const auto manager = RecordingManager();
  return manager ? manager->SetRecordingLastPlayedPosition(recording, position) : PVR_ERROR_UNSUPPORTED;
}

PVR_ERROR Tunora::GetRecordingLastPlayedPosition(const mivu::addon::PVRRecording& recording, int& position) {
  const auto manager = RecordingManager();
  return manager ? manager->GetRecordingLastPlayedPosition(recording, position) : PVR_ERROR_UNSUPPORTED;
}

PVR_ERROR Tunora::GetRecordingEdl(const mivu::addon::PVRRecording& recording,
                                  std::vector<mivu::addon::PVREDLEntry>& entries) {
  const auto manager = RecordingManager();
  return manager ? manager->GetRecordingEdl(recording, entries) : PVR_ERROR_UNSUPPORTED;
}

bool Tunora::OpenRecordedStream(const mivu::addon::PVRRecording& recording, int64_t& streamId) {
  // The id is set even when opening fails; the returned bool alone tells whether there is a stream
  // to read.
  streamId = kRecordedStreamId;
  const auto manager = RecordingManager();
  return manager && manager->OpenRecordedStream(recording);
}

void Tunora::CloseRecordedStream(int64_t) {
  // Closing without a manager does nothing, so the host may call it at any time.
  if (const auto manager = RecordingManager()) manager->CloseRecordedStream();
}

int Tunora::ReadRecordedStream(int64_t, unsigned char* buffer, unsigned int size) {
  const auto manager = RecordingManager();
  // Without a manager the answer is -1 and not 0, so that the failure cannot pass for a read that
  // merely delivered no bytes. Seek and length answer the same way.
  return manager ? manager->ReadRecordedStream(buffer, size) : -1;
}

int64_t Tunora::SeekRecordedStream(int64_t, int64_t position, int whence) {
  const auto manager = RecordingManager();
  return manager ? manager->SeekRecordedStream(position, whence) : -1;
}

int64_t Tunora::LengthRecordedStream(int64_t) {
  const auto manager = RecordingManager();
  return manager ? manager->LengthRecordedStream() : -1;
}

}  // namespace tunora
