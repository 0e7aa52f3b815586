// The host's PVR calls about streams: live and recorded streams the add-on
// reads, demultiplexing, and the stream state.

#include "PvrClientCall.h"

namespace mivu::host {

// The channel goes to the add-on by address, so the add-on sees the caller's own record for the
// length of the call; no copy is made here.
bool PvrClient::OpenLiveStream(const PVR_CHANNEL& channel) {
  return Run("OpenLiveStream", false,
             [&] { return m_table->open_live_stream(m_record, &channel); });
}

// The table entry returns nothing, so there is no result for Run to hand back. MayCall decides
// instead: when it answers false the call is skipped, and the caller is not told. The other void
// methods here follow the same pattern.
void PvrClient::CloseLiveStream() {
  if (MayCall("CloseLiveStream")) {
    m_table->close_live_stream(m_record);
  }
}

// The add-on gets the raw pointer and size, with no check here, so buffer must have room for size
// bytes. The count comes back as an int, so a size above the range of int could not be reported in
// full.
int PvrClient::ReadLiveStream(unsigned char* buffer, unsigned int size) {
  return Run("ReadLiveStream", -1,
             [&] { return m_table->read_live_stream(m_record, buffer, size); });
}

// The -1 is written as int64_t so that it has the method's own result type; a plain -1 would be an
// int. The position and whence reach the add-on unchanged.
int64_t PvrClient::SeekLiveStream(int64_t position, int whence) {
  return Run("SeekLiveStream", int64_t{-1},
             [&] { return m_table->seek_live_stream(m_record, position, whence); });
}

int64_t PvrClient::LengthLiveStream() {
  return Run("LengthLiveStream", int64_t{-1},
             [&] { return m_table->length_live_stream(m_record); });
}

// The caller's streamId changes only when the add-on reports success. If it holds 7 and the add-on
// writes 9 but returns false, the caller still has 7.
bool PvrClient::OpenRecordedStream(const PVR_RECORDING& recording, int64_t& streamId) {
  return Run("OpenRecordedStream", false, [&] {
    // Starts at 0 so that the value is defined even if the add-on reports success without writing
    // an id.
    int64_t id = 0;
    const bool opened = m_table->open_recorded_stream(m_record, &recording, &id);
    if (opened) {
      streamId = id;
    }
    return opened;
  });
}

// The id is the one OpenRecordedStream stored; it is passed on without a check that it is still
// open.
void PvrClient::CloseRecordedStream(int64_t streamId) {
  if (MayCall("CloseRecordedStream")) {
    m_table->close_recorded_stream(m_record, streamId);
  }
}

int PvrClient::ReadRecordedStream(int64_t streamId, unsigned char* buffer, unsigned int size) {
  return Run("ReadRecordedStream", -1,
             [&] { return m_table->read_recorded_stream(m_record, streamId, buffer, size); });
}

int64_t PvrClient::SeekRecordedStream(int64_t streamId, int64_t position, int whence) {
  return Run("SeekRecordedStream", int64_t{-1},
             [&] { return m_table->seek_recorded_stream(m_record, streamId, position, whence); });
}

int64_t PvrClient::LengthRecordedStream(int64_t streamId) {
  return Run("LengthRecordedStream", int64_t{-1},
             [&] { return m_table->length_recorded_stream(m_record, streamId); });
}

// There are two answers: the returned error code and the flag. Only PVR_ERROR_NONE makes realTime
// meaningful; after another code it keeps the caller's earlier value.
PVR_ERROR PvrClient::IsRecordedStreamRealTime(int64_t streamId, bool& realTime) {
  return Run("IsRecordedStreamRealTime", PVR_ERROR_FAILURE, [&] {
    bool value = false;
    const PVR_ERROR result = m_table->is_recorded_stream_real_time(m_record, streamId, &value);
    if (result == PVR_ERROR_NONE) {
      realTime = value;
    }
    return result;
  });
}

PVR_ERROR PvrClient::PauseRecordedStream(int64_t streamId, bool paused) {
  return Run("PauseRecordedStream", PVR_ERROR_FAILURE,
             [&] { return m_table->pause_recorded_stream(m_record, streamId, paused); });
}

PVR_ERROR PvrClient::GetRecordedStreamTimes(int64_t streamId, PVR_STREAM_TIMES& times) {
  return Run("GetRecordedStreamTimes", PVR_ERROR_FAILURE, [&] {
    // The braces zero the struct first, so fields the add-on leaves alone do not carry stack
    // contents to the caller.
    PVR_STREAM_TIMES record{};
    const PVR_ERROR result = m_table->get_recorded_stream_times(m_record, streamId, &record);
    if (result == PVR_ERROR_NONE) {
      times = record;
    }
    return result;
  });
}

PVR_ERROR PvrClient::GetStreamProperties(PVR_STREAM_PROPERTIES& properties) {
  return Run("GetStreamProperties", PVR_ERROR_FAILURE, [&] {
    PVR_STREAM_PROPERTIES record{};
    const PVR_ERROR result = m_table->get_stream_properties(m_record, &record);
    if (result == PVR_ERROR_NONE) {
      // The struct is taken over whole by plain assignment, and only on success, so a failed call
      // cannot leave the caller with a half-filled set.
      properties = record;
    }
    return result;
  });
}

PVR_ERROR PvrClient::StreamClosed() {
  return Run("StreamClosed", PVR_ERROR_FAILURE, [&] { return m_table->stream_closed(m_record); });
}

// The packet pointer is returned as the add-on gave it; it is neither copied nor freed here. The
// cast is needed for the type: a bare nullptr is a std::nullptr_t, not a DEMUX_PACKET*.
DEMUX_PACKET* PvrClient::DemuxRead() {
  return Run("DemuxRead", static_cast<DEMUX_PACKET*>(nullptr),
             [&] { return m_table->demux_read(m_record); });
}

void PvrClient::DemuxReset() {
  if (MayCall("DemuxReset")) {
    m_table->demux_reset(m_record);
  }
}

void PvrClient::DemuxAbort() {
  if (MayCall("DemuxAbort")) {
    m_table->demux_abort(m_record);
  }
}

void PvrClient::DemuxFlush() {
  if (MayCall("DemuxFlush")) {
    m_table->demux_flush(m_record);
  }
}

void PvrClient::SetSpeed(int speed) {
  if (MayCall("SetSpeed")) {
    m_table->set_speed(m_record, speed);
  }
}

void PvrClient::FillBuffer(bool mode) {
  if (MayCall("FillBuffer")) {
    m_table->fill_buffer(m_record, mode);
  }
}

// The add-on writes the new start into a local, and startPts takes it only when the seek
// succeeded, so a refused seek leaves the caller's clock value as it was.
bool PvrClient::SeekTime(double time, bool backwards, double& startPts) {
  return Run("SeekTime", false, [&] {
    double value = 0;
    const bool seeked = m_table->seek_time(m_record, time, backwards, &value);
    if (seeked) {
      startPts = value;
    }
    return seeked;
  });
}

bool PvrClient::CanPauseStream() {
  return Run("CanPauseStream", false, [&] { return m_table->can_pause_stream(m_record); });
}

void PvrClient::PauseStream(bool paused) {
  if (MayCall("PauseStream")) {
    m_table->pause_stream(m_record, paused);
  }
}

bool PvrClient::CanSeekStream() {
  return Run("CanSeekStream", false, [&] { return m_table->can_seek_stream(m_record); });
}

bool PvrClient::IsRealTimeStream() {
  return Run("IsRealTimeStream", false, [&] { return m_table->is_real_time_stream(m_record); });
}

PVR_ERROR PvrClient::GetStreamTimes(PVR_STREAM_TIMES& times) {
  return Run("GetStreamTimes", PVR_ERROR_FAILURE, [&] {
    PVR_STREAM_TIMES record{};
    const PVR_ERROR result = m_table->get_stream_times(m_record, &record);
    if (result == PVR_ERROR_NONE) {
      times = record;
    }
    return result;
  });
}

PVR_ERROR PvrClient::GetStreamReadChunkSize(int& chunkSize) {
  return Run("GetStreamReadChunkSize", PVR_ERROR_FAILURE, [&] {
    int value = 0;
    // The add-on writes to the local value, not to chunkSize, so a size written before an error is
    // dropped.
    const PVR_ERROR result = m_table->get_stream_read_chunk_size(m_record, &value);
    if (result == PVR_ERROR_NONE) {
      chunkSize = value;
    }
    return result;
  });
}

}  // namespace mivu::host
