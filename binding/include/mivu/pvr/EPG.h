/*
 * Gives typed access to one EPG_TAG record. Every getter and setter goes straight to the C field
 * through m_cStructure, so the wrapper caches nothing. Numbers are plain assignments, while texts
 * are heap strings of the record: getters return std::string copies and setters swap the heap copy
 * through heap_text.
 */
#pragma once

// Wrapper of the programme-guide record.

#include <cstdint>
#include <string>

#include "mivu/c-api/pvr_epg.h"
#include "mivu/pvr/HeapText.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// One guide entry. Default: season, episode and episode part -1, everything
// else 0 or empty.
class PVREPGTag : public DynamicCStructHdl<PVREPGTag, EPG_TAG> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  // Has a body of its own because three fields start at -1, which keeps a number that was never
  // set distinct from a 0.
  PVREPGTag();

  uint32_t GetUniqueBroadcastId() const { return m_cStructure->unique_broadcast_id; }
  void SetUniqueBroadcastId(uint32_t value) { m_cStructure->unique_broadcast_id = value; }
  uint32_t GetUniqueChannelId() const { return m_cStructure->unique_channel_id; }
  void SetUniqueChannelId(uint32_t value) { m_cStructure->unique_channel_id = value; }
  std::string GetTitle() const { return heap_text::Read(m_cStructure->title); }
  // Releases the old title first, so a raw pointer taken from the record's title before this call
  // dangles afterwards.
  void SetTitle(const std::string& value) { heap_text::Replace(m_cStructure->title, value); }
  int GetSeriesNumber() const { return m_cStructure->series_number; }
  void SetSeriesNumber(int value) { m_cStructure->series_number = value; }
  int GetEpisodeNumber() const { return m_cStructure->episode_number; }
  void SetEpisodeNumber(int value) { m_cStructure->episode_number = value; }
  std::string GetEpisodeName() const { return heap_text::Read(m_cStructure->episode_name); }
  // An empty value is stored as an empty heap text, not as null; the getter reads both as empty.
  void SetEpisodeName(const std::string& value) {
    heap_text::Replace(m_cStructure->episode_name, value);
  }
  // Seconds since 1970 UTC.
  int64_t GetStartTime() const { return m_cStructure->start_time; }
  void SetStartTime(int64_t value) { m_cStructure->start_time = value; }
  int64_t GetEndTime() const { return m_cStructure->end_time; }
  void SetEndTime(int64_t value) { m_cStructure->end_time = value; }
  std::string GetPlotOutline() const { return heap_text::Read(m_cStructure->plot_outline); }
  void SetPlotOutline(const std::string& value) {
    heap_text::Replace(m_cStructure->plot_outline, value);
  }
  std::string GetPlot() const { return heap_text::Read(m_cStructure->plot); }
  void SetPlot(const std::string& value) { heap_text::Replace(m_cStructure->plot, value); }
  int GetYear() const { return m_cStructure->year; }
  void SetYear(int value) { m_cStructure->year = value; }
  std::string GetIconPath() const { return heap_text::Read(m_cStructure->icon_path); }
  void SetIconPath(const std::string& value) { heap_text::Replace(m_cStructure->icon_path, value); }
  std::string GetGenreDescription() const {
    return heap_text::Read(m_cStructure->genre_description);
  }
  void SetGenreDescription(const std::string& value) {
    heap_text::Replace(m_cStructure->genre_description, value);
  }
  // EPG_TAG_FLAG_* bits.
  uint32_t GetFlags() const { return m_cStructure->flags; }
  // Replaces the whole bit set. With flags 1, SetFlags(4) leaves 4, while SetFlags(GetFlags() | 4)
  // leaves 5.
  void SetFlags(uint32_t value) { m_cStructure->flags = value; }

  // Two records must not end up sharing a text pointer, or the same text would be released twice.
  static void AllocResources(const EPG_TAG* source, EPG_TAG* target);
  static void FreeResources(EPG_TAG* record);
};

}  // namespace mivu::addon
