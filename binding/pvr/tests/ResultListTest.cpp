// Lists the add-on hands over (result sets and returned arrays) on success,
// empty, and an error after some entries were added; the limit of 20
// elementary streams; exceptions out of operations; and the instance's own
// reports to the host.

#include <thread>

#include "PvrSpyFixture.h"
#include "TrampolineCases.h"
#include "mivuhost/HostCallScope.h"
#include "mivuhost/PvrEvents.h"

namespace pvr_test {
namespace {

using mivu::host::PvrRefresh;

class ResultLists : public PvrSpyTest {
 protected:
  // The mode stays set on the instance until the next call. A failed ASSERT here leaves only this
  // helper, so the test that called it carries on.
  void SetMode(const std::string& mode) {
    ASSERT_EQ(Instance().SetSetting("mode", mode), ADDON_STATUS_SUCCESS);
  }
};

// A result set is filled entry by entry while the operation runs, so in the error case the one
// entry added before the failure still arrives along with the error code.
TEST_F(ResultLists, ResultSetsHandOverWhatWasAddedBeforeTheAnswer) {
  struct Case {
    const char* mode;
    PVR_ERROR answer;
    size_t entries;
  };
  for (const Case& c : {Case{"fill", PVR_ERROR_NONE, 2}, Case{"empty", PVR_ERROR_NONE, 0},
                        Case{"error-after-fill", PVR_ERROR_BACKEND, 1}}) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    PvrRecordCopies<PVR_CHANNEL> channels;
    EXPECT_EQ(Client().GetChannels(false, channels), c.answer);
    EXPECT_EQ(channels.size(), c.entries);
    PvrRecordCopies<PVR_TIMER> timers;
    EXPECT_EQ(Client().GetTimers(timers), c.answer);
    EXPECT_EQ(timers.size(), c.entries);
  }
}

TEST_F(ResultLists, ArraysAreHandedOverOnlyOnSuccessWithEntries) {
  HostRecords records;
  struct Case {
    const char* mode;
    PVR_ERROR answer;
    size_t entries;
  };
  // Same modes as for result sets, but the error case expects 0 entries: a returned array is
  // handed over as a whole after the operation, and not at all when it fails.
  for (const Case& c : {Case{"fill", PVR_ERROR_NONE, 2}, Case{"empty", PVR_ERROR_NONE, 0},
                        Case{"error-after-fill", PVR_ERROR_BACKEND, 0}}) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    // Straight through the table, to see the out array and count themselves.
    const auto* pvr = static_cast<const AddonInstance_PVR*>(Instance().KindRecordPointer());
    PVR_NAMED_VALUE** array = nullptr;
    // Starts at a value no case expects, so a count that was not written is noticed even where the
    // answer should be 0.
    unsigned int count = 99;
    EXPECT_EQ(
        pvr->to_addon->get_recording_stream_properties(pvr, &records.recording, &array, &count),
        c.answer);
    EXPECT_EQ(count, c.entries);
    EXPECT_EQ(array != nullptr, c.entries > 0);
    // Runs in every mode, so the free function is also called with a null array and a count of 0.
    pvr->to_addon->free_properties(pvr, array, count);

    PvrRecordCopies<PVR_TIMER_TYPE> types;
    EXPECT_EQ(Client().GetTimerTypes(types), c.answer);
    EXPECT_EQ(types.size(), c.entries);
    std::vector<PVR_EDL_ENTRY> edl;
    EXPECT_EQ(Client().GetEPGTagEdl(records.tag, edl), c.answer);
    EXPECT_EQ(edl.size(), c.entries);
  }
}

TEST_F(ResultLists, AtMostTwentyStreamsAreCopied) {
  struct Case {
    const char* streams;
    uint32_t copied;
    bool logged;
  };
  for (const Case& c : {Case{"20", 20, false}, Case{"21", 20, true}}) {
    SCOPED_TRACE(c.streams);
    // The explicit std::string matters: a bare const char* converts to bool ahead of std::string
    // in overload resolution.
    ASSERT_EQ(Instance().SetSetting("streams", std::string(c.streams)), ADDON_STATUS_SUCCESS);
    PVR_STREAM_PROPERTIES streams{};
    EXPECT_EQ(Client().GetStreamProperties(streams), PVR_ERROR_NONE);
    EXPECT_EQ(streams.stream_count, c.copied);
    // Pids count up from 1, so index 19 holding 20 shows that the last slot is filled and that,
    // with 21 streams, it is the surplus one that was dropped.
    EXPECT_EQ(streams.streams[19].pid, 20u);
    EXPECT_EQ(GetHost().Log().Contains(
                  ADDON_LOG_ERROR,
                  "CInstancePVRClient::ADDON_GetStreamProperties: Addon given with '21' more "
                  "allowed streams where '20'"),
              c.logged);
  }
}

// Each kind of return value has its own failure answer: an error code, false for OpenLiveStream,
// -1 for the read and the length.
TEST_F(ResultLists, AnExceptionIsLoggedAndAnsweredAsAFailure) {
  HostRecords records;
  SetMode("throw");
  std::string text = "unchanged";
  EXPECT_EQ(Client().GetBackendName(text), PVR_ERROR_FAILURE);
  // The caller's text must keep its old value when the operation fails.
  EXPECT_EQ(text, "unchanged");
  PvrRecordCopies<PVR_NAMED_VALUE> properties;
  EXPECT_EQ(Client().GetChannelStreamProperties(records.channel, PVR_SOURCE_DEFAULT, properties),
            PVR_ERROR_FAILURE);
  EXPECT_TRUE(properties.empty());
  EXPECT_FALSE(Client().OpenLiveStream(records.channel));
  unsigned char buffer[4];
  EXPECT_EQ(Client().ReadLiveStream(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(Client().LengthRecordedStream(1), -1);
  // Returns nothing, so the log line is the only evidence that the exception was caught.
  Client().DemuxFlush();
  EXPECT_TRUE(GetHost().Log().Contains(
      ADDON_LOG_CRITICAL, "ADDON_GetBackendName: exception caught at the host boundary"));
  EXPECT_TRUE(GetHost().Log().Contains(ADDON_LOG_CRITICAL, "ADDON_DemuxFlush"));
}

TEST_F(ResultLists, ConnectionStatesAndRefreshRequestsReachTheHost) {
  ASSERT_EQ(Instance().SetSetting("notify", true), ADDON_STATUS_SUCCESS);
  const auto& events = Client().Events();
  // Read without waiting, so the report from the other thread must already have arrived when
  // SetSetting returns.
  const auto states = events.ConnectionStates();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].connection, "http://127.0.0.1:8096");
  EXPECT_EQ(states[0].state, PVR_CONNECTION_STATE_CONNECTING);
  EXPECT_EQ(states[0].thread, std::this_thread::get_id());
  EXPECT_EQ(states[1].state, PVR_CONNECTION_STATE_CONNECTED);
  EXPECT_EQ(states[1].message, "ready");
  EXPECT_NE(states[1].thread, std::this_thread::get_id());
  for (PvrRefresh what : {PvrRefresh::Channels, PvrRefresh::ChannelGroups, PvrRefresh::Epg,
                          PvrRefresh::Recordings, PvrRefresh::Timers}) {
    EXPECT_EQ(events.RefreshCount(what), 1);
  }
  // 0xfffffff0 is 4294967280, above the signed 32-bit range, so an id that passed through a signed
  // type on its way would risk arriving as -16.
  EXPECT_EQ(events.EpgRefreshChannels(), std::vector<uint32_t>{0xfffffff0u});
}

TEST_F(ResultLists, NoCallIntoTheAddonFromInsideItsOwnCall) {
  // Must stay alive through the calls below, as it is what makes the host treat this thread as
  // being inside an add-on call.
  mivu::host::HostCallScope insideAnAddonCall;
  std::string name;
  EXPECT_EQ(Client().GetBackendName(name), PVR_ERROR_FAILURE);
  EXPECT_FALSE(Client().CanSeekStream());
  EXPECT_TRUE(
      GetHost().Log().Contains(ADDON_LOG_ERROR, "refused to call the add-on (GetBackendName)"));
  // The spy logs each operation it runs, so a different last line shows that the call was stopped
  // in the host.
  EXPECT_NE(LastLine(), "spy: GetBackendName");
}

}  // namespace
}  // namespace pvr_test
