#pragma once

// Wrappers of the stream records: stream properties (name, value) for the
// host's player, one elementary stream of a demultiplexed stream, and a
// stream's time line.

#include <cstdint>
#include <string>

#include "mivu/c-api/pvr_stream.h"
#include "mivu/pvr/HeapText.h"
#include "mivu/pvr/StructHdl.h"

namespace mivu::addon {

// One stream property. Lists of them are std::vector<PVRStreamProperty>,
// filled with emplace_back(name, value); copying an element deep-copies it.
class PVRStreamProperty : public DynamicCStructHdl<PVRStreamProperty, PVR_NAMED_VALUE> {
 public:
  using DynamicCStructHdl::DynamicCStructHdl;
  PVRStreamProperty() = default;
  // An owned record with heap copies of both texts.
  PVRStreamProperty(const std::string& name, const std::string& value);

  std::string GetName() const { return heap_text::Read(m_cStructure->name); }
  void SetName(const std::string& value) { heap_text::Replace(m_cStructure->name, value); }
  std::string GetValue() const { return heap_text::Read(m_cStructure->value); }
  void SetValue(const std::string& value) { heap_text::Replace(m_cStructure->value, value); }

  static void AllocResources(const PVR_NAMED_VALUE* source, PVR_NAMED_VALUE* target);
  static void FreeResources(PVR_NAMED_VALUE* record);
};

// One elementary stream of the host's stream-properties record. Plain
// numbers; the binding copies the whole record to the host.
class PVRStreamProperties : public CStructHdl<PVRStreamProperties, PVR_STREAM_PROPERTIES_STREAM> {
 public:
  using CStructHdl::CStructHdl;
  PVRStreamProperties() = default;

  uint32_t GetPID() const { return m_cStructure->pid; }
  void SetPID(uint32_t value) { m_cStructure->pid = value; }
  int GetCodecType() const { return m_cStructure->codec_type; }
  void SetCodecType(int value) { m_cStructure->codec_type = value; }
  uint32_t GetCodecId() const { return m_cStructure->codec_id; }
  void SetCodecId(uint32_t value) { m_cStructure->codec_id = value; }
  // At most three characters are kept.
  std::string GetLanguage() const;
  void SetLanguage(const std::string& value);
  int GetWidth() const { return m_cStructure->width; }
  void SetWidth(int value) { m_cStructure->width = value; }
  int GetHeight() const { return m_cStructure->height; }
  void SetHeight(int value) { m_cStructure->height = value; }
  int GetChannels() const { return m_cStructure->channels; }
  void SetChannels(int value) { m_cStructure->channels = value; }
  int GetSampleRate() const { return m_cStructure->sample_rate; }
  void SetSampleRate(int value) { m_cStructure->sample_rate = value; }
  int GetBitRate() const { return m_cStructure->bit_rate; }
  void SetBitRate(int value) { m_cStructure->bit_rate = value; }
};

// A stream's time line; borrowed from the host, which zero-fills it.
class PVRStreamTimes : public CStructHdl<PVRStreamTimes, PVR_STREAM_TIMES> {
 public:
  using CStructHdl::CStructHdl;
  PVRStreamTimes() = default;

  // Seconds since 1970 UTC.
  int64_t GetStartTime() const { return m_cStructure->start_time; }
  void SetStartTime(int64_t value) { m_cStructure->start_time = value; }
  // Microseconds.
  int64_t GetPTSStart() const { return m_cStructure->pts_start; }
  void SetPTSStart(int64_t value) { m_cStructure->pts_start = value; }
  int64_t GetPTSBegin() const { return m_cStructure->pts_begin; }
  void SetPTSBegin(int64_t value) { m_cStructure->pts_begin = value; }
  int64_t GetPTSEnd() const { return m_cStructure->pts_end; }
  void SetPTSEnd(int64_t value) { m_cStructure->pts_end = value; }
};

}  // namespace mivu::addon
