// Trampolines of the stream calls: live and recorded streams read by the
// add-on, demultiplexing, and the stream state. An exception escaping from a
// read, seek or length answers -1 (failure), from a query false, from the
// demultiplexer no packet.

#include <cstring>
#include <vector>

#include "TrampolineSupport.h"
#include "mivu/Log.h"
#include "mivu/pvr/InstancePVRClient.h"

namespace mivu::addon {

using namespace pvr_trampolines;

// The fallback for an exception is false, so to the host a throwing override looks the same as one
// that could not open the stream.
bool CInstancePVRClient::ADDON_OpenLiveStream(Pvr instance, const PVR_CHANNEL* channel) {
  return CallGuarded(__func__, false, [&] {
    return Instance(instance).OpenLiveStream(CopyOf<PVRChannel>(channel));
  });
}

void CInstancePVRClient::ADDON_CloseLiveStream(Pvr instance) {
  CallGuardedVoid(__func__, [&] { Instance(instance).CloseLiveStream(); });
}

// The override writes straight into the host's buffer and must not go past size bytes. Its result
// is passed on as it is, so a read of 0 bytes stays distinct from the -1 of an exception.
int CInstancePVRClient::ADDON_ReadLiveStream(Pvr instance, unsigned char* buffer,
                                             unsigned int size) {
  return CallGuarded(__func__, -1, [&] { return Instance(instance).ReadLiveStream(buffer, size); });
}

// int64_t{-1} gives the fallback the same type as the result; a bare -1 would be an int.
int64_t CInstancePVRClient::ADDON_SeekLiveStream(Pvr instance, int64_t position, int whence) {
  return CallGuarded(__func__, int64_t{-1},
                     [&] { return Instance(instance).SeekLiveStream(position, whence); });
}

int64_t CInstancePVRClient::ADDON_LengthLiveStream(Pvr instance) {
  return CallGuarded(__func__, int64_t{-1}, [&] { return Instance(instance).LengthLiveStream(); });
}

// *streamId is written by the override and is the id that the other recorded-stream calls take by
// value. It is not preset here, so the host can use it only when the result is true.
bool CInstancePVRClient::ADDON_OpenRecordedStream(Pvr instance, const PVR_RECORDING* recording,
                                                  int64_t* streamId) {
  return CallGuarded(__func__, false, [&] {
    return Instance(instance).OpenRecordedStream(CopyOf<PVRRecording>(recording), *streamId);
  });
}

void CInstancePVRClient::ADDON_CloseRecordedStream(Pvr instance, int64_t streamId) {
  CallGuardedVoid(__func__, [&] { Instance(instance).CloseRecordedStream(streamId); });
}

int CInstancePVRClient::ADDON_ReadRecordedStream(Pvr instance, int64_t streamId,
                                                 unsigned char* buffer, unsigned int size) {
  return CallGuarded(__func__, -1,
                     [&] { return Instance(instance).ReadRecordedStream(streamId, buffer, size); });
}

int64_t CInstancePVRClient::ADDON_SeekRecordedStream(Pvr instance, int64_t streamId,
                                                     int64_t position, int whence) {
  return CallGuarded(__func__, int64_t{-1}, [&] {
    return Instance(instance).SeekRecordedStream(streamId, position, whence);
  });
}

int64_t CInstancePVRClient::ADDON_LengthRecordedStream(Pvr instance, int64_t streamId) {
  return CallGuarded(__func__, int64_t{-1},
                     [&] { return Instance(instance).LengthRecordedStream(streamId); });
}

// Unlike ADDON_IsRealTimeStream, which returns the bool itself, this call returns an error code
// and puts the answer in *isRealTime, so an unsupported query can be told from a plain no.
PVR_ERROR CInstancePVRClient::ADDON_IsRecordedStreamRealTime(Pvr instance, int64_t streamId,
                                                             bool* isRealTime) {
  return Guard(__func__,
               [&] { return Instance(instance).IsRecordedStreamRealTime(streamId, *isRealTime); });
}

PVR_ERROR CInstancePVRClient::ADDON_PauseRecordedStream(Pvr instance, int64_t streamId,
                                                        bool paused) {
  return Guard(__func__, [&] { return Instance(instance).PauseRecordedStream(streamId, paused); });
}

PVR_ERROR CInstancePVRClient::ADDON_GetRecordedStreamTimes(Pvr instance, int64_t streamId,
                                                           PVR_STREAM_TIMES* times) {
  return Guard(__func__, [&] {
    PVRStreamTimes borrowed(times);
    return Instance(instance).GetRecordedStreamTimes(streamId, borrowed);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetStreamProperties(Pvr instance,
                                                        PVR_STREAM_PROPERTIES* properties) {
  // Serves as both the reported count and the write index of the loop below. Zeroing it before
  // Guard means that an error or exception from the override leaves no streams reported, and that
  // copying starts at slot 0.
  properties->stream_count = 0;
  return Guard(__func__, [&] {
    std::vector<PVRStreamProperties> streams;
    const PVR_ERROR result = Instance(instance).GetStreamProperties(streams);
    if (result != PVR_ERROR_NONE) {
      return result;
    }
    for (const PVRStreamProperties& stream : streams) {
      // Checked before each copy, so the fixed array cannot overrun. With a limit of N, exactly N
      // streams pass without a message; with N + 1, the first N are copied and the last one leads
      // here.
      if (properties->stream_count == PVR_STREAM_MAX_STREAMS) {
        // The name is spelled out, as __func__ inside the lambda would give operator(). The first
        // number logged is the total the add-on supplied, not the excess.
        Log(ADDON_LOG_ERROR,
            "CInstancePVRClient::%s: Addon given with '%li' more allowed streams where '%i'",
            "ADDON_GetStreamProperties", static_cast<long>(streams.size()), PVR_STREAM_MAX_STREAMS);
        // The call still returns PVR_ERROR_NONE with the list cut short, so only the log shows
        // that streams were dropped.
        break;
      }
      // Copies bytes only, while the stream objects die with the vector at the end of the lambda;
      // the C record must therefore hold no pointer to memory such an object owns.
      std::memcpy(&properties->streams[properties->stream_count], stream.GetCStructure(),
                  sizeof(PVR_STREAM_PROPERTIES_STREAM));
      ++properties->stream_count;
    }
    return result;
  });
}

PVR_ERROR CInstancePVRClient::ADDON_StreamClosed(Pvr instance) {
  return Guard(__func__, [&] { return Instance(instance).StreamClosed(); });
}

// The packet pointer is handed on without copying or freeing. The cast gives the fallback the type
// DEMUX_PACKET*, where a bare nullptr would be a std::nullptr_t.
DEMUX_PACKET* CInstancePVRClient::ADDON_DemuxRead(Pvr instance) {
  return CallGuarded(__func__, static_cast<DEMUX_PACKET*>(nullptr),
                     [&] { return Instance(instance).DemuxRead(); });
}

void CInstancePVRClient::ADDON_DemuxReset(Pvr instance) {
  CallGuardedVoid(__func__, [&] { Instance(instance).DemuxReset(); });
}

void CInstancePVRClient::ADDON_DemuxAbort(Pvr instance) {
  CallGuardedVoid(__func__, [&] { Instance(instance).DemuxAbort(); });
}

void CInstancePVRClient::ADDON_DemuxFlush(Pvr instance) {
  CallGuardedVoid(__func__, [&] { Instance(instance).DemuxFlush(); });
}

void CInstancePVRClient::ADDON_SetSpeed(Pvr instance, int speed) {
  CallGuardedVoid(__func__, [&] { Instance(instance).SetSpeed(speed); });
}

void CInstancePVRClient::ADDON_FillBuffer(Pvr instance, bool mode) {
  CallGuardedVoid(__func__, [&] { Instance(instance).FillBuffer(mode); });
}

// *startpts is an output with no preset, so it carries meaning only when the override has set it.
bool CInstancePVRClient::ADDON_SeekTime(Pvr instance, double time, bool backwards,
                                        double* startpts) {
  return CallGuarded(__func__, false,
                     [&] { return Instance(instance).SeekTime(time, backwards, *startpts); });
}

bool CInstancePVRClient::ADDON_CanPauseStream(Pvr instance) {
  return CallGuarded(__func__, false, [&] { return Instance(instance).CanPauseStream(); });
}

void CInstancePVRClient::ADDON_PauseStream(Pvr instance, bool paused) {
  CallGuardedVoid(__func__, [&] { Instance(instance).PauseStream(paused); });
}

bool CInstancePVRClient::ADDON_CanSeekStream(Pvr instance) {
  return CallGuarded(__func__, false, [&] { return Instance(instance).CanSeekStream(); });
}

bool CInstancePVRClient::ADDON_IsRealTimeStream(Pvr instance) {
  return CallGuarded(__func__, false, [&] { return Instance(instance).IsRealTimeStream(); });
}

PVR_ERROR CInstancePVRClient::ADDON_GetStreamTimes(Pvr instance, PVR_STREAM_TIMES* times) {
  return Guard(__func__, [&] {
    PVRStreamTimes borrowed(times);
    return Instance(instance).GetStreamTimes(borrowed);
  });
}

PVR_ERROR CInstancePVRClient::ADDON_GetStreamReadChunkSize(Pvr instance, int* chunkSize) {
  return Guard(__func__, [&] { return Instance(instance).GetStreamReadChunkSize(*chunkSize); });
}

}  // namespace mivu::addon
