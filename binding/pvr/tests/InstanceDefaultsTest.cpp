// An instance that overrides only the three required operations answers
// every other call with the base's default: "not supported" (-2) for the
// operations that report an error, false for the open and capability
// queries, 0 for reads, seeks and lengths, nothing for the rest.

#include <functional>
#include <string>
#include <vector>

#include "PvrSpyFixture.h"
#include "TrampolineCases.h"

namespace pvr_test {
namespace {

// One row of the table: the operation's name for failure messages, the expected result and a call
// that yields the actual one. Error codes, bools, byte counts and positions are all widened to
// int64_t, so a single comparison serves every row.
struct DefaultCase {
  const char* operation;
  // A false in a row becomes 0 here, so an open or capability query that says no compares as 0.
  int64_t expected;
  // Takes the client and the input records as arguments instead of capturing them, so building the
  // table needs neither of them.
  std::function<int64_t(PvrClient&, HostRecords&)> call;
};

constexpr int64_t kUnsupported = PVR_ERROR_UNSUPPORTED;

// Builds the rows without calling any operation. The lambdas that pass a captured value as an
// output are mutable, because captured copies are otherwise const and could not bind to a
// non-const reference. Rows that need a list or record to be filled create it inside the lambda
// instead. DemuxRead is reduced to "is there a packet", so a null pointer counts as 0.
std::vector<DefaultCase> DefaultCases() {
  std::string text;
  int number = 0;
  bool flag = false;
  uint64_t total = 0, used = 0;
  int64_t wide = 0;
  double pts = 0;
  // Captured as a whole array, so each read row has its own four bytes, matching the size of 4 it
  // passes.
  unsigned char buffer[4] = {};
  PVR_STREAM_TIMES times{};
  PVR_STREAM_PROPERTIES streams{};
  using C = PvrClient&;
  using R = HostRecords&;
  // The cases run after this function returned: each keeps its own copy of
  // the out values it needs (captured by value, mutable).
  return {
      {"GetBackendHostname", kUnsupported,
       [=](C c, R) mutable { return c.GetBackendHostname(text); }},
      {"GetConnectionString", kUnsupported,
       [=](C c, R) mutable { return c.GetConnectionString(text); }},
      {"GetDriveSpace", kUnsupported, [=](C c, R) mutable { return c.GetDriveSpace(total, used); }},
      {"CallSettingsMenuHook", kUnsupported,
       [](C c, R r) { return c.CallSettingsMenuHook(r.hook); }},
      {"GetProvidersAmount", kUnsupported,
       [=](C c, R) mutable { return c.GetProvidersAmount(number); }},
      {"GetProviders", kUnsupported, [](C c, R) { return c.GetProviders(); }},
      {"GetChannelsAmount", kUnsupported,
       [=](C c, R) mutable { return c.GetChannelsAmount(number); }},
      {"GetChannels", kUnsupported,
       [](C c, R) {
         // A fresh list for the call, local to the lambda, so nothing carries over between rows.
         // It is only an argument: the row checks the returned code and does not look at the list.
         PvrRecordCopies<PVR_CHANNEL> l;
         return c.GetChannels(false, l);
       }},
      {"GetChannelStreamProperties", kUnsupported,
       [](C c, R r) {
         PvrRecordCopies<PVR_NAMED_VALUE> l;
         // PVR_SOURCE_DEFAULT is just a value to pass; the expected -2 does not depend on it.
         return c.GetChannelStreamProperties(r.channel, PVR_SOURCE_DEFAULT, l);
       }},
      {"GetSignalStatus", kUnsupported,
       [](C c, R) {
         // Gives the call a record to fill; as with the lists, its contents are not looked at.
         PvrRecordCopy<PVR_SIGNAL_STATUS> s;
         return c.GetSignalStatus(1, s);
       }},
      {"GetDescrambleInfo", kUnsupported,
       [](C c, R) {
         PvrRecordCopy<PVR_DESCRAMBLE_INFO> s;
         return c.GetDescrambleInfo(1, s);
       }},
      {"GetChannelGroupsAmount", kUnsupported,
       [=](C c, R) mutable { return c.GetChannelGroupsAmount(number); }},
      {"GetChannelGroups", kUnsupported,
       [](C c, R) {
         PvrRecordCopies<PVR_CHANNEL_GROUP> l;
         return c.GetChannelGroups(true, l);
       }},
      {"GetChannelGroupMembers", kUnsupported,
       [](C c, R r) {
         PvrRecordCopies<PVR_CHANNEL_GROUP_MEMBER> l;
         // The group comes from HostRecords, which supplies the input for the rows that need a
         // channel, group, tag, recording, timer or hook.
         return c.GetChannelGroupMembers(r.group, l);
       }},
      {"DeleteChannel", kUnsupported, [](C c, R r) { return c.DeleteChannel(r.channel); }},
      {"RenameChannel", kUnsupported, [](C c, R r) { return c.RenameChannel(r.channel); }},
      {"OpenDialogChannelSettings", kUnsupported,
       [](C c, R r) { return c.OpenDialogChannelSettings(r.channel); }},
      {"OpenDialogChannelAdd", kUnsupported,
       [](C c, R r) { return c.OpenDialogChannelAdd(r.channel); }},
      {"OpenDialogChannelScan", kUnsupported, [](C c, R) { return c.OpenDialogChannelScan(); }},
      {"CallChannelMenuHook", kUnsupported,
       [](C c, R r) { return c.CallChannelMenuHook(r.hook, r.channel); }},
      {"GetEPGForChannel", kUnsupported,
       [](C c, R) {
         PvrRecordCopies<EPG_TAG> l;
         // Channel 1 and the range 0 to 10 are plain input: the base has no guide data, and the
         // expected answer is -2.
         return c.GetEPGForChannel(1, 0, 10, l);
       }},
      {"IsEPGTagRecordable", kUnsupported,
       [=](C c, R r) mutable { return c.IsEPGTagRecordable(r.tag, flag); }},
      {"IsEPGTagPlayable", kUnsupported,
       [=](C c, R r) mutable { return c.IsEPGTagPlayable(r.tag, flag); }},
      {"GetEPGTagEdl", kUnsupported,
       [](C c, R r) {
         // EDL entries are gathered as plain C records in a std::vector, unlike the channel, tag
         // and timer lists, which use PvrRecordCopies.
         std::vector<PVR_EDL_ENTRY> l;
         return c.GetEPGTagEdl(r.tag, l);
       }},
      {"GetEPGTagStreamProperties", kUnsupported,
       [](C c, R r) {
         PvrRecordCopies<PVR_NAMED_VALUE> l;
         return c.GetEPGTagStreamProperties(r.tag, l);
       }},
      {"SetEPGMaxPastDays", kUnsupported, [](C c, R) { return c.SetEPGMaxPastDays(1); }},
      {"SetEPGMaxFutureDays", kUnsupported, [](C c, R) { return c.SetEPGMaxFutureDays(1); }},
      {"CallEPGMenuHook", kUnsupported, [](C c, R r) { return c.CallEPGMenuHook(r.hook, r.tag); }},
      {"GetRecordingsAmount", kUnsupported,
       [=](C c, R) mutable { return c.GetRecordingsAmount(false, number); }},
      {"GetRecordings", kUnsupported,
       [](C c, R) {
         PvrRecordCopies<PVR_RECORDING> l;
         return c.GetRecordings(false, l);
       }},
      {"DeleteRecording", kUnsupported, [](C c, R r) { return c.DeleteRecording(r.recording); }},
      {"UndeleteRecording", kUnsupported,
       [](C c, R r) { return c.UndeleteRecording(r.recording); }},
      {"DeleteAllRecordingsFromTrash", kUnsupported,
       [](C c, R) { return c.DeleteAllRecordingsFromTrash(); }},
      {"RenameRecording", kUnsupported, [](C c, R r) { return c.RenameRecording(r.recording); }},
      {"SetRecordingLifetime", kUnsupported,
       [](C c, R r) { return c.SetRecordingLifetime(r.recording); }},
      {"SetRecordingPlayCount", kUnsupported,
       [](C c, R r) { return c.SetRecordingPlayCount(r.recording, 1); }},
      {"SetRecordingLastPlayedPosition", kUnsupported,
       [](C c, R r) { return c.SetRecordingLastPlayedPosition(r.recording, 1); }},
      {"GetRecordingLastPlayedPosition", kUnsupported,
       [=](C c, R r) mutable { return c.GetRecordingLastPlayedPosition(r.recording, number); }},
      {"GetRecordingEdl", kUnsupported,
       [](C c, R r) {
         std::vector<PVR_EDL_ENTRY> l;
         return c.GetRecordingEdl(r.recording, l);
       }},
      {"GetRecordingSize", kUnsupported,
       [=](C c, R r) mutable { return c.GetRecordingSize(r.recording, wide); }},
      {"GetRecordingStreamProperties", kUnsupported,
       [](C c, R r) {
         PvrRecordCopies<PVR_NAMED_VALUE> l;
         return c.GetRecordingStreamProperties(r.recording, l);
       }},
      {"CallRecordingMenuHook", kUnsupported,
       [](C c, R r) { return c.CallRecordingMenuHook(r.hook, r.recording); }},
      {"GetTimerTypes", kUnsupported,
       [](C c, R) {
         PvrRecordCopies<PVR_TIMER_TYPE> l;
         return c.GetTimerTypes(l);
       }},
      {"GetTimersAmount", kUnsupported, [=](C c, R) mutable { return c.GetTimersAmount(number); }},
      {"GetTimers", kUnsupported,
       [](C c, R) {
         PvrRecordCopies<PVR_TIMER> l;
         return c.GetTimers(l);
       }},
      {"AddTimer", kUnsupported, [](C c, R r) { return c.AddTimer(r.timer); }},
      {"DeleteTimer", kUnsupported, [](C c, R r) { return c.DeleteTimer(r.timer, false); }},
      {"UpdateTimer", kUnsupported, [](C c, R r) { return c.UpdateTimer(r.timer); }},
      {"CallTimerMenuHook", kUnsupported,
       [](C c, R r) { return c.CallTimerMenuHook(r.hook, r.timer); }},
      {"OnSystemSleep", kUnsupported, [](C c, R) { return c.OnSystemSleep(); }},
      {"OnSystemWake", kUnsupported, [](C c, R) { return c.OnSystemWake(); }},
      {"OnPowerSavingActivated", kUnsupported, [](C c, R) { return c.OnPowerSavingActivated(); }},
      {"OnPowerSavingDeactivated", kUnsupported,
       [](C c, R) { return c.OnPowerSavingDeactivated(); }},
      {"OpenLiveStream", false, [](C c, R r) { return int64_t{c.OpenLiveStream(r.channel)}; }},
      {"CloseLiveStream", 0,
       [](C c, R) {
         c.CloseLiveStream();
         // The operation returns nothing, so the row supplies its own 0 to match the expected
         // value. It passes if the call comes back without throwing.
         return int64_t{0};
       }},
      {"ReadLiveStream", 0, [=](C c, R) mutable { return int64_t{c.ReadLiveStream(buffer, 4)}; }},
      {"SeekLiveStream", 0, [](C c, R) { return c.SeekLiveStream(10, 0); }},
      {"LengthLiveStream", 0, [](C c, R) { return c.LengthLiveStream(); }},
      {"OpenRecordedStream", false,
       [=](C c, R r) mutable { return int64_t{c.OpenRecordedStream(r.recording, wide)}; }},
      {"CloseRecordedStream", 0,
       [](C c, R) {
         // No earlier open returned the id 1; the base's default has to accept it all the same.
         c.CloseRecordedStream(1);
         return int64_t{0};
       }},
      {"ReadRecordedStream", 0,
       [=](C c, R) mutable { return int64_t{c.ReadRecordedStream(1, buffer, 4)}; }},
      {"SeekRecordedStream", 0, [](C c, R) { return c.SeekRecordedStream(1, 10, 0); }},
      {"LengthRecordedStream", 0, [](C c, R) { return c.LengthRecordedStream(1); }},
      {"IsRecordedStreamRealTime", kUnsupported,
       [=](C c, R) mutable { return c.IsRecordedStreamRealTime(1, flag); }},
      {"PauseRecordedStream", kUnsupported, [](C c, R) { return c.PauseRecordedStream(1, true); }},
      {"GetRecordedStreamTimes", kUnsupported,
       [=](C c, R) mutable { return c.GetRecordedStreamTimes(1, times); }},
      {"GetStreamProperties", kUnsupported,
       [=](C c, R) mutable { return c.GetStreamProperties(streams); }},
      {"StreamClosed", kUnsupported, [](C c, R) { return c.StreamClosed(); }},
      {"DemuxRead", 0, [](C c, R) { return int64_t{c.DemuxRead() != nullptr}; }},
      {"DemuxReset", 0,
       [](C c, R) {
         c.DemuxReset();
         return int64_t{0};
       }},
      {"DemuxAbort", 0,
       [](C c, R) {
         c.DemuxAbort();
         return int64_t{0};
       }},
      {"DemuxFlush", 0,
       [](C c, R) {
         c.DemuxFlush();
         return int64_t{0};
       }},
      {"SetSpeed", 0,
       [](C c, R) {
         c.SetSpeed(1);
         return int64_t{0};
       }},
      {"FillBuffer", 0,
       [](C c, R) {
         c.FillBuffer(true);
         return int64_t{0};
       }},
      {"SeekTime", false, [=](C c, R) mutable { return int64_t{c.SeekTime(1.0, false, pts)}; }},
      {"CanPauseStream", false, [](C c, R) { return int64_t{c.CanPauseStream()}; }},
      {"PauseStream", 0,
       [](C c, R) {
         c.PauseStream(true);
         // PauseStream reports nothing, while PauseRecordedStream returns an error code; hence
         // this row expects 0 and the other one -2.
         return int64_t{0};
       }},
      {"CanSeekStream", false, [](C c, R) { return int64_t{c.CanSeekStream()}; }},
      {"IsRealTimeStream", false, [](C c, R) { return int64_t{c.IsRealTimeStream()}; }},
      {"GetStreamTimes", kUnsupported, [=](C c, R) mutable { return c.GetStreamTimes(times); }},
      {"GetStreamReadChunkSize", kUnsupported,
       [=](C c, R) mutable { return c.GetStreamReadChunkSize(number); }},
  };
}

// The fixture takes "base" as its argument, and the tests below reach the instance it provides
// through Client().
class BaseOnlyInstance : public PvrSpyTest {
 protected:
  BaseOnlyInstance() : PvrSpyTest("base") {}
};

// Sends each row through the client and compares the widened result with the expected one. For
// GetChannels, PVR_ERROR_UNSUPPORTED becomes -2 and must equal kUnsupported; for CanSeekStream,
// false becomes 0.
TEST_F(BaseOnlyInstance, AnswersTheDefaultOfEveryOperationItDoesNotOverride) {
  // One set of input records serves all rows in turn, so a change made to a record by one call
  // would be seen by later rows.
  HostRecords records;
  // The vector is const, yet the mutable lambdas can still write to their captured copies, since
  // the call operator of std::function is itself const.
  const std::vector<DefaultCase> cases = DefaultCases();
  // Catches a row lost or added by accident; whoever adds an operation to the table has to raise
  // this number. ASSERT ends the test here, before an incomplete table is run.
  ASSERT_EQ(cases.size(), 81u);
  for (const DefaultCase& c : cases) {
    // EXPECT goes on after a mismatch, so one run names every operation with a wrong answer.
    EXPECT_EQ(c.call(Client(), records), c.expected) << c.operation;
  }
}

// The counterpart to the defaults: GetBackendName is overridden, so it must answer success and
// fill in the text.
TEST_F(BaseOnlyInstance, AnswersTheRequiredOperations) {
  std::string name;
  // The string starts empty, so the next check shows that the text came from this call.
  EXPECT_EQ(Client().GetBackendName(name), PVR_ERROR_NONE);
  EXPECT_EQ(name, "Base");
}

}  // namespace
}  // namespace pvr_test
