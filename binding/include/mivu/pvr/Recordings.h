/*
 * Gives add-on code typed access to one PVR_RECORDING, with each getter and setter working
 * directly on the record the base class holds. Numbers are plain field reads and writes, while
 * texts go through heap_text. The base decides ownership: a default-constructed or copied wrapper
 * owns its record, and one built from a pointer borrows it, so its setters change the host's
 * record. A moved-from wrapper holds a null record, and no accessor checks for that.
 */
#pragma once

// Wrapper of the recording record.

#include <cstdint>
#include <string>

#include "mivu/c-api/pvr_recordings.h"
#include "mivu/pvr/HeapText.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// One recording. Default: -1 in the season, episode, duration, play count,
// resume position and channel fields (and the reserved ones the record
// names), everything else 0 or empty.
class PVRRecording : public DynamicCStructHdl<PVRRecording, PVR_RECORDING> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  // Declared separately because the inherited constructors don't include the default one. The base
  // only zero-fills the new record, so the -1 defaults have to be set here; a borrowing wrapper
  // keeps the values it finds.
  PVRRecording();

  std::string GetRecordingId() const { return heap_text::Read(m_cStructure->recording_id); }
  void SetRecordingId(const std::string& value) {
    heap_text::Replace(m_cStructure->recording_id, value);
  }
  std::string GetTitle() const { return heap_text::Read(m_cStructure->title); }
  void SetTitle(const std::string& value) { heap_text::Replace(m_cStructure->title, value); }
  // A new record gives -1 here, which keeps an unset number distinct from a real 0.
  int GetSeriesNumber() const { return m_cStructure->series_number; }
  void SetSeriesNumber(int value) { m_cStructure->series_number = value; }
  int GetEpisodeNumber() const { return m_cStructure->episode_number; }
  void SetEpisodeNumber(int value) { m_cStructure->episode_number = value; }
  std::string GetEpisodeName() const { return heap_text::Read(m_cStructure->episode_name); }
  void SetEpisodeName(const std::string& value) {
    heap_text::Replace(m_cStructure->episode_name, value);
  }
  int GetYear() const { return m_cStructure->year; }
  void SetYear(int value) { m_cStructure->year = value; }
  std::string GetSeriesName() const { return heap_text::Read(m_cStructure->series_name); }
  void SetSeriesName(const std::string& value) {
    heap_text::Replace(m_cStructure->series_name, value);
  }
  std::string GetPlot() const { return heap_text::Read(m_cStructure->plot); }
  void SetPlot(const std::string& value) { heap_text::Replace(m_cStructure->plot, value); }
  std::string GetGenreDescription() const {
    return heap_text::Read(m_cStructure->genre_description);
  }
  void SetGenreDescription(const std::string& value) {
    heap_text::Replace(m_cStructure->genre_description, value);
  }
  std::string GetChannelName() const { return heap_text::Read(m_cStructure->channel_name); }
  void SetChannelName(const std::string& value) {
    heap_text::Replace(m_cStructure->channel_name, value);
  }
  std::string GetIconPath() const { return heap_text::Read(m_cStructure->icon_path); }
  void SetIconPath(const std::string& value) { heap_text::Replace(m_cStructure->icon_path, value); }
  // Seconds since 1970 UTC.
  int64_t GetRecordingTime() const { return m_cStructure->recording_time; }
  void SetRecordingTime(int64_t value) { m_cStructure->recording_time = value; }
  // Seconds.
  int GetDuration() const { return m_cStructure->duration; }
  void SetDuration(int value) { m_cStructure->duration = value; }
  int GetPlayCount() const { return m_cStructure->play_count; }
  void SetPlayCount(int value) { m_cStructure->play_count = value; }
  // Seconds.
  int GetLastPlayedPosition() const { return m_cStructure->last_played_position; }
  void SetLastPlayedPosition(int value) { m_cStructure->last_played_position = value; }
  uint32_t GetEPGEventId() const { return m_cStructure->epg_event_id; }
  void SetEPGEventId(uint32_t value) { m_cStructure->epg_event_id = value; }
  // -1 when the channel is not known.
  int GetChannelUid() const { return m_cStructure->channel_uid; }
  void SetChannelUid(int value) { m_cStructure->channel_uid = value; }
  std::string GetFirstAired() const { return heap_text::Read(m_cStructure->first_aired); }
  void SetFirstAired(const std::string& value) {
    heap_text::Replace(m_cStructure->first_aired, value);
  }
  // PVR_RECORDING_FLAG_* bits.
  uint32_t GetFlags() const { return m_cStructure->flags; }
  // Replaces the whole set of bits. With flags at 1, SetFlags(2) leaves 2, while
  // SetFlags(GetFlags() | 2) leaves 3.
  void SetFlags(uint32_t value) { m_cStructure->flags = value; }

  // DeepCopy calls this right after a byte copy, when the target's text pointers still equal the
  // source's. Each one must be replaced by a new copy, or two owning wrappers would release the
  // same text. A text field added to the record needs handling here and in FreeResources.
  static void AllocResources(const PVR_RECORDING* source, PVR_RECORDING* target);
  // Releases only what the record points to; the base destructor deletes the record itself
  // straight afterwards.
  static void FreeResources(PVR_RECORDING* record);
};

}  // namespace mivu::addon
