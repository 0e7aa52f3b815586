// The spy's setting handling and its list operations (result sets and
// lists returned as arrays).

#include <cstdarg>
#include <stdexcept>
#include <thread>

#include "SpyInstance.h"
#include "mivu/Log.h"
#include "mivu/tools/StringUtils.h"

namespace spy {

// Formats the call text, logs it, and in mode "throw" raises std::runtime_error carrying that
// text. The list methods call it first, so in that mode they leave before touching their output.
// The arguments go through C varargs, so each must match its conversion: a bool arrives as int for
// %d, and a std::string needs c_str().
void SpyInstance::Called(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = mivu::tools::StringUtils::FormatV(format, args);
  va_end(args);
  mivu::Log(ADDON_LOG_DEBUG, "spy: %s", text.c_str());
  if (Mode() == "throw") {
    throw std::runtime_error("spy failure in " + text);
  }
}

// Returns a copy taken under the lock, so callers can compare it after the mutex is free while a
// setting change writes m_mode.
std::string SpyInstance::Mode() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_mode;
}

// Lets the mode decide how many entries fill is asked to add: none for "empty", one with
// PVR_ERROR_BACKEND for "error-after-fill", otherwise two with PVR_ERROR_NONE. The mode is read
// once here, so count and status agree even when the setting changes during the fill.
template <class Fill>
PVR_ERROR SpyInstance::FillList(Fill&& fill) {
  const std::string mode = Mode();
  if (mode == "empty") {
    return PVR_ERROR_NONE;
  }
  if (mode == "error-after-fill") {
    fill(1);
    return PVR_ERROR_BACKEND;
  }
  fill(2);
  return PVR_ERROR_NONE;
}

ADDON_STATUS SpyInstance::SetInstanceSetting(const std::string& name, const CSettingValue& value) {
  // Handled before the lock is taken: std::mutex is not recursive, so a host callback that came
  // back into Called or this method while it was held would block.
  if (name == "notify") {
    Notify();
    return ADDON_STATUS_SUCCESS;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  if (name == "mode") {
    m_mode = value.GetText();
  } else if (name == "streams") {
    // std::stoi throws on text without a leading number or out of int range; m_streams then keeps
    // its old value and lock_guard still releases the mutex.
    m_streams = std::stoi(value.GetText());
  } else {
    return ADDON_STATUS_UNHANDLED;
  }
  return ADDON_STATUS_SUCCESS;
}

// Reports one state from the calling thread and the next from a second thread. The join puts
// CONNECTED ahead of the refresh requests and ends the lambda's use of this before Notify returns.
void SpyInstance::Notify() {
  ReportConnectionState("http://127.0.0.1:8096", PVR_CONNECTION_STATE_CONNECTING, "");
  std::thread([this] {
    ReportConnectionState("http://127.0.0.1:8096", PVR_CONNECTION_STATE_CONNECTED, "ready");
  }).join();
  RequestChannelsRefresh();
  RequestChannelGroupsRefresh();
  // As a number this is 4294967280, above INT32_MAX, so a signed 32-bit step on its way would turn
  // it into -16.
  RequestEpgRefresh(0xfffffff0u);
  RequestRecordingsRefresh();
  RequestTimersRefresh();
}

PVR_ERROR SpyInstance::GetChannels(bool radio, PVRChannelsResultSet& results) {
  Called("GetChannels radio=%d", radio);
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVRChannel channel;
      // Ids run 101, 102 and are the ones GetChannelGroupMembers gives its members, so the two
      // lists refer to the same channels.
      channel.SetUniqueId(100 + i);
      channel.SetChannelName("Channel " + std::to_string(i));
      channel.SetIsRadio(radio);
      channel.SetOrder(i);
      results.Add(channel);
    }
  });
}

PVR_ERROR SpyInstance::GetChannelGroups(bool radio, PVRChannelGroupsResultSet& results) {
  Called("GetChannelGroups radio=%d", radio);
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVRChannelGroup group;
      group.SetGroupName("Group " + std::to_string(i));
      group.SetPosition(i);
      results.Add(group);
    }
  });
}

PVR_ERROR SpyInstance::GetChannelGroupMembers(const PVRChannelGroup& group,
                                              PVRChannelGroupMembersResultSet& results) {
  Called("GetChannelGroupMembers group=%s radio=%d position=%u", group.GetGroupName().c_str(),
         group.GetIsRadio(), group.GetPosition());
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVRChannelGroupMember member;
      member.SetGroupName(group.GetGroupName());
      member.SetChannelUniqueId(100 + i);
      member.SetOrder(i);
      results.Add(member);
    }
  });
}

PVR_ERROR SpyInstance::GetEPGForChannel(int channelUid, int64_t start, int64_t end,
                                        PVREPGTagsResultSet& results) {
  Called("GetEPGForChannel uid=%d start=%lld end=%lld", channelUid, static_cast<long long>(start),
         static_cast<long long>(end));
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVREPGTag tag;
      tag.SetUniqueBroadcastId(i);
      tag.SetUniqueChannelId(channelUid);
      tag.SetTitle("Show " + std::to_string(i));
      // With start 1000 the tags begin at 1001 and 1002; end only appears in the call text.
      tag.SetStartTime(start + i);
      results.Add(tag);
    }
  });
}

PVR_ERROR SpyInstance::GetRecordings(bool deleted, PVRRecordingsResultSet& results) {
  Called("GetRecordings deleted=%d", deleted);
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVRRecording recording;
      recording.SetRecordingId("rec-" + std::to_string(i));
      recording.SetTitle("Recording " + std::to_string(i));
      results.Add(recording);
    }
  });
}

PVR_ERROR SpyInstance::GetTimers(PVRTimersResultSet& results) {
  Called("GetTimers");
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVRTimer timer;
      timer.SetClientIndex(i);
      timer.SetTitle("Timer " + std::to_string(i));
      results.Add(timer);
    }
  });
}

PVR_ERROR SpyInstance::GetChannelStreamProperties(const PVRChannel& channel, PVR_SOURCE source,
                                                  std::vector<PVRStreamProperty>& properties) {
  Called("GetChannelStreamProperties uid=%u name=%s source=%d", channel.GetUniqueId(),
         channel.GetChannelName().c_str(), source);
  return FillList([&](int count) {
    // Added for either count, so "error-after-fill" leaves streamurl alone and a normal call adds
    // inputstream as well.
    properties.emplace_back("streamurl", "http://127.0.0.1/" + channel.GetChannelName());
    if (count > 1) {
      properties.emplace_back("inputstream", "inputstream.vantor");
    }
  });
}

PVR_ERROR SpyInstance::GetEPGTagStreamProperties(const PVREPGTag& tag,
                                                 std::vector<PVRStreamProperty>& properties) {
  Called("GetEPGTagStreamProperties id=%u title=%s", tag.GetUniqueBroadcastId(),
         tag.GetTitle().c_str());
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      properties.emplace_back("name" + std::to_string(i), tag.GetTitle());
    }
  });
}

PVR_ERROR SpyInstance::GetRecordingStreamProperties(const PVRRecording& recording,
                                                    std::vector<PVRStreamProperty>& properties) {
  Called("GetRecordingStreamProperties id=%s", recording.GetRecordingId().c_str());
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      properties.emplace_back("name" + std::to_string(i), recording.GetRecordingId());
    }
  });
}

PVR_ERROR SpyInstance::GetEPGTagEdl(const PVREPGTag& tag, std::vector<PVREDLEntry>& edl) {
  Called("GetEPGTagEdl id=%u", tag.GetUniqueBroadcastId());
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVREDLEntry entry;
      // The entries cover 1000 to 1500 and 2000 to 2500, so they do not overlap.
      entry.SetStart(1000 * i);
      entry.SetEnd(1000 * i + 500);
      entry.SetType(PVR_EDL_TYPE_COMBREAK);
      edl.push_back(entry);
    }
  });
}

PVR_ERROR SpyInstance::GetRecordingEdl(const PVRRecording& recording,
                                       std::vector<PVREDLEntry>& edl) {
  Called("GetRecordingEdl id=%s", recording.GetRecordingId().c_str());
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVREDLEntry entry;
      entry.SetStart(2000 * i);
      edl.push_back(entry);
    }
  });
}

PVR_ERROR SpyInstance::GetTimerTypes(std::vector<PVRTimerType>& types) {
  Called("GetTimerTypes");
  return FillList([&](int count) {
    for (int i = 1; i <= count; ++i) {
      PVRTimerType type;
      type.SetId(i);
      // Gives 0x200 for the first type and 0x400 for the second, one distinct bit each.
      type.SetAttributes(0x100u << i);
      type.SetDescription("Type " + std::to_string(i));
      // Lists and a setting definition, as the host may meet them.
      PVR_TIMER_TYPE& record = *type.GetCStructure();
      // Each count must equal the length of the array allocated beside it, here one, since a
      // reader of the C record has only the count to go by.
      record.priorities_count = 1;
      record.priorities = new PVR_ATTRIBUTE_INT_VALUE[1]{{50, 0, heap_text::Copy("Normal")}};
      record.custom_settings_count = 1;
      record.custom_settings = new PVR_SETTING_DEFINITION* [1] {
        new PVR_SETTING_DEFINITION {}
      };
      record.custom_settings[0]->name = heap_text::Copy("Quality");
      record.custom_settings[0]->string_definition = new PVR_STRING_SETTING_DEFINITION{};
      record.custom_settings[0]->string_definition->default_value = heap_text::Copy("HD");
      types.push_back(type);
    }
  });
}

// Takes its length from m_streams rather than FillList, so the modes "empty" and
// "error-after-fill" have no effect here; "throw" still acts through Called. A count of 0 or less
// adds nothing.
PVR_ERROR SpyInstance::GetStreamProperties(std::vector<PVRStreamProperties>& streams) {
  Called("GetStreamProperties");
  int count;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    count = m_streams;
  }
  for (int i = 1; i <= count; ++i) {
    PVRStreamProperties stream;
    stream.SetPID(i);
    stream.SetLanguage("deu");
    streams.push_back(stream);
  }
  return PVR_ERROR_NONE;
}

}  // namespace spy
