// Every entry of a PVR instance's call table, called by the test host, must
// reach its own operation with its own arguments and bring the operation's
// answer back: the spy logs what ran, and each case checks the log line and
// the answer. A slot filled with the wrong trampoline fails here.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PvrSpyFixture.h"
#include "TrampolineCases.h"

namespace pvr_test {
namespace {

// Each case pairs the expected log line with the call that should cause it. Arguments appear in
// the line, so they are checked on the way in, while the lambda checks the answer on the way out.
// To add a case, write the line exactly as the spy logs it, without the "spy: " prefix.
std::vector<SlotCase> BackendAndChannelCases() {
  return {
      {"GetCapabilities",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopy<PVR_ADDON_CAPABILITIES> caps;
         // A failed ASSERT returns from this lambda only. The loop in the test still compares the
         // log line and goes on to the next case.
         ASSERT_EQ(c.GetCapabilities(caps), PVR_ERROR_NONE);
         EXPECT_TRUE(caps->supports_epg);
         EXPECT_TRUE(caps->supports_recordings_delete);
         // A flag that must be false, next to two that must be true, so a record with everything
         // set would not pass.
         EXPECT_FALSE(caps->supports_tv);
         // Fatal, because the next line indexes the array and would read past its end if the count
         // were 0.
         ASSERT_EQ(caps->recordings_lifetime_values_count, 1u);
         EXPECT_STREQ(caps->recordings_lifetime_values[0].description, "A week");
       }},
      {"GetBackendName",
       [](PvrClient& c, HostRecords&) {
         std::string text;
         EXPECT_EQ(c.GetBackendName(text), PVR_ERROR_NONE);
         EXPECT_EQ(text, "Spy Backend");
       }},
      {"GetBackendVersion",
       [](PvrClient& c, HostRecords&) {
         std::string text;
         EXPECT_EQ(c.GetBackendVersion(text), PVR_ERROR_NONE);
         EXPECT_EQ(text, "1.2.3");
       }},
      {"GetBackendHostname",
       [](PvrClient& c, HostRecords&) {
         std::string text;
         EXPECT_EQ(c.GetBackendHostname(text), PVR_ERROR_NONE);
         EXPECT_EQ(text, "spy.local");
       }},
      {"GetConnectionString",
       [](PvrClient& c, HostRecords&) {
         std::string text;
         EXPECT_EQ(c.GetConnectionString(text), PVR_ERROR_NONE);
         EXPECT_EQ(text, "spy-connection");
       }},
      {"GetDriveSpace",
       [](PvrClient& c, HostRecords&) {
         // The two results differ, 1000 and 250, so swapped output parameters are noticed.
         uint64_t total = 0, used = 0;
         EXPECT_EQ(c.GetDriveSpace(total, used), PVR_ERROR_NONE);
         EXPECT_EQ(total, 1000u);
         EXPECT_EQ(used, 250u);
       }},
      {"CallSettingsMenuHook hook=31 string=32 category=33",
       [](PvrClient& c, HostRecords& r) {
         // The hook's three fields hold 31, 32 and 33, so a mix-up between them changes the logged
         // line.
         EXPECT_EQ(c.CallSettingsMenuHook(r.hook), PVR_ERROR_NONE);
       }},
      {"GetChannelsAmount",
       [](PvrClient& c, HostRecords&) {
         // The amount operations have the same signature and could be swapped without a type
         // error. Each returns its own number: 11 for channels, 14 for providers, 12 for groups,
         // 13 for timers and 21 for recordings.
         int amount = 0;
         EXPECT_EQ(c.GetChannelsAmount(amount), PVR_ERROR_NONE);
         EXPECT_EQ(amount, 11);
       }},
      {"GetChannels radio=1",
       [](PvrClient& c, HostRecords&) {
         // Passes true, which the spy logs as 1, while GetChannelGroups below passes false and is
         // logged as 0. Between them they show that the radio flag is not fixed at either value.
         PvrRecordCopies<PVR_CHANNEL> channels;
         EXPECT_EQ(c.GetChannels(true, channels), PVR_ERROR_NONE);
         ASSERT_EQ(channels.size(), 2u);
         EXPECT_EQ(PvrText(channels[1]->channel_name), "Channel 2");
         EXPECT_EQ(channels[1]->order, 2);
       }},
      {"GetChannelStreamProperties uid=42 name=Das Erste source=1",
       [](PvrClient& c, HostRecords& r) {
         PvrRecordCopies<PVR_NAMED_VALUE> properties;
         EXPECT_EQ(c.GetChannelStreamProperties(r.channel, PVR_SOURCE_CLIENT, properties),
                   PVR_ERROR_NONE);
         ASSERT_EQ(properties.size(), 2u);
         // The value contains the channel name from the host's record, so the text has gone into
         // the add-on and come back in the answer.
         EXPECT_EQ(PvrText(properties[0]->value), "http://127.0.0.1/Das Erste");
       }},
      {"GetSignalStatus uid=42",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopy<PVR_SIGNAL_STATUS> status;
         // The uid goes in as a plain number, not inside a channel record. GetDescrambleInfo takes
         // 43 instead of 42, so the two similar calls differ in their argument as well as in their
         // name.
         EXPECT_EQ(c.GetSignalStatus(42, status), PVR_ERROR_NONE);
         EXPECT_EQ(PvrText(status->adapter_name), "Spy Adapter");
         EXPECT_EQ(PvrText(status->adapter_status), "locked");
       }},
      {"GetDescrambleInfo uid=43",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopy<PVR_DESCRAMBLE_INFO> info;
         EXPECT_EQ(c.GetDescrambleInfo(43, info), PVR_ERROR_NONE);
         EXPECT_EQ(info->ca_id, 0x0d05);
         EXPECT_EQ(PvrText(info->protocol), "protocol");
       }},
      {"GetProvidersAmount",
       [](PvrClient& c, HostRecords&) {
         int amount = 0;
         EXPECT_EQ(c.GetProvidersAmount(amount), PVR_ERROR_NONE);
         EXPECT_EQ(amount, 14);
       }},
      {"GetProviders",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.GetProviders(), PVR_ERROR_NONE); }},
      {"GetChannelGroupsAmount",
       [](PvrClient& c, HostRecords&) {
         int amount = 0;
         EXPECT_EQ(c.GetChannelGroupsAmount(amount), PVR_ERROR_NONE);
         EXPECT_EQ(amount, 12);
       }},
      {"GetChannelGroups radio=0",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopies<PVR_CHANNEL_GROUP> groups;
         EXPECT_EQ(c.GetChannelGroups(false, groups), PVR_ERROR_NONE);
         ASSERT_EQ(groups.size(), 2u);
         EXPECT_EQ(PvrText(groups[0]->group_name), "Group 1");
       }},
      {"GetChannelGroupMembers group=Favourites radio=1 position=4",
       [](PvrClient& c, HostRecords& r) {
         PvrRecordCopies<PVR_CHANNEL_GROUP_MEMBER> members;
         EXPECT_EQ(c.GetChannelGroupMembers(r.group, members), PVR_ERROR_NONE);
         ASSERT_EQ(members.size(), 2u);
         // The member carries the name of the group that was passed in, which shows that the
         // answer was built from this argument. The channel id 102 belongs to the second entry.
         EXPECT_EQ(PvrText(members[1]->group_name), "Favourites");
         EXPECT_EQ(members[1]->channel_unique_id, 102u);
       }},
      {"DeleteChannel uid=42 name=Das Erste",
       [](PvrClient& c, HostRecords& r) { EXPECT_EQ(c.DeleteChannel(r.channel), PVR_ERROR_NONE); }},
      {"RenameChannel uid=42 name=Das Erste",
       [](PvrClient& c, HostRecords& r) { EXPECT_EQ(c.RenameChannel(r.channel), PVR_ERROR_NONE); }},
      {"OpenDialogChannelSettings uid=42",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.OpenDialogChannelSettings(r.channel), PVR_ERROR_NONE);
       }},
      {"OpenDialogChannelAdd uid=42",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.OpenDialogChannelAdd(r.channel), PVR_ERROR_NONE);
       }},
      {"OpenDialogChannelScan",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.OpenDialogChannelScan(), PVR_ERROR_NONE); }},
      {"CallChannelMenuHook hook=31 uid=42",
       [](PvrClient& c, HostRecords& r) {
         // Two records in one call: 31 comes from the hook and 42 from the channel, so the line
         // shows that both arrived.
         EXPECT_EQ(c.CallChannelMenuHook(r.hook, r.channel), PVR_ERROR_NONE);
       }},
  };
}

// Guide cases use the tag with id 77 and recording cases use "rec-9", so a line also tells which
// of the host's records reached the operation.
std::vector<SlotCase> GuideAndRecordingCases() {
  return {
      {"GetEPGForChannel uid=42 start=1000 end=2000",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopies<EPG_TAG> tags;
         // Channel, start and end are three different numbers, so their order is checked by the
         // log line. The answer depends on them as well: the first tag carries uid 42, and the
         // second starts at 1000 + 2 = 1002.
         EXPECT_EQ(c.GetEPGForChannel(42, 1000, 2000, tags), PVR_ERROR_NONE);
         ASSERT_EQ(tags.size(), 2u);
         EXPECT_EQ(tags[0]->unique_channel_id, 42u);
         EXPECT_EQ(tags[1]->start_time, 1002);
         // The preset of a fresh guide tag, which must come through as -1 and not turn into 0.
         EXPECT_EQ(tags[1]->series_number, -1);
       }},
      {"IsEPGTagRecordable id=77 title=News",
       [](PvrClient& c, HostRecords& r) {
         // Starts as false, so true can only have come from the operation.
         bool answer = false;
         EXPECT_EQ(c.IsEPGTagRecordable(r.tag, answer), PVR_ERROR_NONE);
         EXPECT_TRUE(answer);
       }},
      {"IsEPGTagPlayable id=77 season=3",
       [](PvrClient& c, HostRecords& r) {
         // The tag's series_number of 3 is what the spy logs as season, which shows that a numeric
         // field of the record arrives besides its id.
         bool answer = false;
         EXPECT_EQ(c.IsEPGTagPlayable(r.tag, answer), PVR_ERROR_NONE);
         EXPECT_TRUE(answer);
       }},
      {"GetEPGTagEdl id=77",
       [](PvrClient& c, HostRecords& r) {
         std::vector<PVR_EDL_ENTRY> edl;
         EXPECT_EQ(c.GetEPGTagEdl(r.tag, edl), PVR_ERROR_NONE);
         ASSERT_EQ(edl.size(), 2u);
         // The second entry starts at 2000 here and at 4000 in GetRecordingEdl, which tells the
         // two edit lists apart although both use the same entry type.
         EXPECT_EQ(edl[1].start, 2000);
         EXPECT_EQ(edl[1].type, PVR_EDL_TYPE_COMBREAK);
       }},
      {"GetEPGTagStreamProperties id=77 title=News",
       [](PvrClient& c, HostRecords& r) {
         PvrRecordCopies<PVR_NAMED_VALUE> properties;
         EXPECT_EQ(c.GetEPGTagStreamProperties(r.tag, properties), PVR_ERROR_NONE);
         ASSERT_EQ(properties.size(), 2u);
         EXPECT_EQ(PvrText(properties[1]->name), "name2");
       }},
      {"SetEPGMaxPastDays 7",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.SetEPGMaxPastDays(7), PVR_ERROR_NONE); }},
      {"SetEPGMaxFutureDays 14",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.SetEPGMaxFutureDays(14), PVR_ERROR_NONE); }},
      {"CallEPGMenuHook hook=31 id=77",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.CallEPGMenuHook(r.hook, r.tag), PVR_ERROR_NONE);
       }},
      {"GetRecordingsAmount deleted=1",
       [](PvrClient& c, HostRecords&) {
         int amount = 0;
         // The flag is true here and false in GetRecordings, so both values are seen in the log.
         EXPECT_EQ(c.GetRecordingsAmount(true, amount), PVR_ERROR_NONE);
         EXPECT_EQ(amount, 21);
       }},
      {"GetRecordings deleted=0",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopies<PVR_RECORDING> recordings;
         EXPECT_EQ(c.GetRecordings(false, recordings), PVR_ERROR_NONE);
         ASSERT_EQ(recordings.size(), 2u);
         // Ids in the answer count from 1, so index 1 is "rec-2". It differs from the "rec-9" the
         // host passes in elsewhere, so the two cannot be confused.
         EXPECT_EQ(PvrText(recordings[1]->recording_id), "rec-2");
       }},
      {"DeleteRecording id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.DeleteRecording(r.recording), PVR_ERROR_NONE);
       }},
      {"UndeleteRecording id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.UndeleteRecording(r.recording), PVR_ERROR_NONE);
       }},
      {"DeleteAllRecordingsFromTrash",
       [](PvrClient& c, HostRecords&) {
         EXPECT_EQ(c.DeleteAllRecordingsFromTrash(), PVR_ERROR_NONE);
       }},
      {"RenameRecording id=rec-9 title=Film",
       [](PvrClient& c, HostRecords& r) {
         // The new title travels inside the record, so the line has to show it together with the
         // id.
         EXPECT_EQ(c.RenameRecording(r.recording), PVR_ERROR_NONE);
       }},
      {"SetRecordingLifetime id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.SetRecordingLifetime(r.recording), PVR_ERROR_NONE);
       }},
      {"SetRecordingPlayCount id=rec-9 count=3",
       [](PvrClient& c, HostRecords& r) {
         // The count is an argument of its own beside the record, whose play count field
         // HostRecords leaves at 0. A logged 3 therefore comes from the argument.
         EXPECT_EQ(c.SetRecordingPlayCount(r.recording, 3), PVR_ERROR_NONE);
       }},
      {"SetRecordingLastPlayedPosition id=rec-9 position=120",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.SetRecordingLastPlayedPosition(r.recording, 120), PVR_ERROR_NONE);
       }},
      {"GetRecordingLastPlayedPosition id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         int position = 0;
         // Answers 77, not the 120 passed to the setter above: the spy's answer is fixed, and the
         // different number keeps the getter and the setter apart.
         EXPECT_EQ(c.GetRecordingLastPlayedPosition(r.recording, position), PVR_ERROR_NONE);
         EXPECT_EQ(position, 77);
       }},
      {"GetRecordingEdl id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         std::vector<PVR_EDL_ENTRY> edl;
         EXPECT_EQ(c.GetRecordingEdl(r.recording, edl), PVR_ERROR_NONE);
         ASSERT_EQ(edl.size(), 2u);
         EXPECT_EQ(edl[1].start, 4000);
       }},
      {"GetRecordingSize id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         int64_t size = 0;
         EXPECT_EQ(c.GetRecordingSize(r.recording, size), PVR_ERROR_NONE);
         EXPECT_EQ(size, 123456789);
       }},
      {"GetRecordingStreamProperties id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         PvrRecordCopies<PVR_NAMED_VALUE> properties;
         EXPECT_EQ(c.GetRecordingStreamProperties(r.recording, properties), PVR_ERROR_NONE);
         ASSERT_EQ(properties.size(), 2u);
         // The first property's value repeats the recording id, which ties the answer to the
         // record passed in. The guide tag case checks the name of the second property instead.
         EXPECT_EQ(PvrText(properties[0]->value), "rec-9");
       }},
      {"CallRecordingMenuHook hook=31 id=rec-9",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.CallRecordingMenuHook(r.hook, r.recording), PVR_ERROR_NONE);
       }},
  };
}

// AddTimer expects custom=0 although the host's timer says custom_values_count = 2. That count has
// no array behind it, so the add-on's copy has no values and the spy logs 0.
std::vector<SlotCase> TimerAndPowerCases() {
  return {
      {"GetTimerTypes",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopies<PVR_TIMER_TYPE> types;
         EXPECT_EQ(c.GetTimerTypes(types), PVR_ERROR_NONE);
         ASSERT_EQ(types.size(), 2u);
         EXPECT_EQ(types[1]->id, 2u);
         EXPECT_EQ(PvrText(types[1]->description), "Type 2");
         // Another preset of -1 that must survive the way to the host unchanged.
         EXPECT_EQ(types[1]->lifetimes_default, -1);
         ASSERT_EQ(types[1]->priorities_count, 1u);
         EXPECT_STREQ(types[1]->priorities[0].description, "Normal");
         ASSERT_EQ(types[1]->custom_settings_count, 1u);
         // Follows the list, the setting and its string definition down to the text, so a copy
         // that carried only the flat fields of a timer type would fail here.
         EXPECT_STREQ(types[1]->custom_settings[0]->string_definition->default_value, "HD");
       }},
      {"GetTimersAmount",
       [](PvrClient& c, HostRecords&) {
         int amount = 0;
         EXPECT_EQ(c.GetTimersAmount(amount), PVR_ERROR_NONE);
         EXPECT_EQ(amount, 13);
       }},
      {"GetTimers",
       [](PvrClient& c, HostRecords&) {
         PvrRecordCopies<PVR_TIMER> timers;
         EXPECT_EQ(c.GetTimers(timers), PVR_ERROR_NONE);
         ASSERT_EQ(timers.size(), 2u);
         EXPECT_EQ(PvrText(timers[0]->title), "Timer 1");
         // The spy's timers keep the preset channel uid, so -1 must arrive, in contrast to the 17
         // of the host's own timer.
         EXPECT_EQ(timers[0]->client_channel_uid, -1);
       }},
      {"AddTimer index=5 title=Timer custom=0",
       [](PvrClient& c, HostRecords& r) { EXPECT_EQ(c.AddTimer(r.timer), PVR_ERROR_NONE); }},
      {"DeleteTimer index=5 force=1",
       [](PvrClient& c, HostRecords& r) {
         // force is passed as true and logged as 1, separately from the record's index 5.
         EXPECT_EQ(c.DeleteTimer(r.timer, true), PVR_ERROR_NONE);
       }},
      {"UpdateTimer index=5 channel=17",
       [](PvrClient& c, HostRecords& r) { EXPECT_EQ(c.UpdateTimer(r.timer), PVR_ERROR_NONE); }},
      {"CallTimerMenuHook hook=31 index=5",
       [](PvrClient& c, HostRecords& r) {
         EXPECT_EQ(c.CallTimerMenuHook(r.hook, r.timer), PVR_ERROR_NONE);
       }},
      {"OnSystemSleep",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.OnSystemSleep(), PVR_ERROR_NONE); }},
      {"OnSystemWake",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.OnSystemWake(), PVR_ERROR_NONE); }},
      {"OnPowerSavingActivated",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.OnPowerSavingActivated(), PVR_ERROR_NONE); }},
      {"OnPowerSavingDeactivated",
       [](PvrClient& c, HostRecords&) { EXPECT_EQ(c.OnPowerSavingDeactivated(), PVR_ERROR_NONE); }},
  };
}

// Adds nothing to the fixture. It names the suite and uses the default "spy" instance, not "base".
class TrampolineSlots : public PvrSpyTest {};

TEST_F(TrampolineSlots, EveryEntryReachesItsOperationWithItsArguments) {
  HostRecords records;
  // Built by the same constructor as records, with its text pointers leading to the same global
  // arrays, so it serves as the reference for the byte comparison at the end.
  const HostRecords before;
  std::vector<SlotCase> cases = BackendAndChannelCases();
  // The three functions have the same type, so their addresses form one list. Each call returns a
  // temporary vector that lives until its inner loop ends, which is why its cases can be moved
  // out.
  for (auto* more : {&GuideAndRecordingCases, &TimerAndPowerCases, &StreamCases}) {
    for (SlotCase& c : more()) {
      cases.push_back(std::move(c));
    }
  }
  // Guards against a case being dropped or forgotten. The lists in this file give 23 + 22 + 11 =
  // 56, so StreamCases has to supply the other 28. Adding or removing a case means changing this
  // number.
  ASSERT_EQ(cases.size(), 84u);
  // All cases run one after another on the same instance and the same records, so a call that
  // altered a record would also affect the cases after it.
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.line);
    c.call(Client(), records);
    // Only the last logged line is compared, so an operation has to log its own line last. If a
    // call does not reach the spy, the line of the previous case is still there and the comparison
    // fails.
    EXPECT_EQ(LastLine(), "spy: " + c.line);
  }
  // The host's records went in by copy: none of them changed.
  EXPECT_EQ(std::memcmp(&records.channel, &before.channel, sizeof(PVR_CHANNEL)), 0);
  // memcmp compares the text pointers, not the characters behind them: it shows that no field was
  // replaced, but would not notice a text edited in place.
  EXPECT_EQ(std::memcmp(&records.tag, &before.tag, sizeof(EPG_TAG)), 0);
  EXPECT_EQ(std::memcmp(&records.recording, &before.recording, sizeof(PVR_RECORDING)), 0);
  EXPECT_EQ(std::memcmp(&records.timer, &before.timer, sizeof(PVR_TIMER)), 0);
  EXPECT_EQ(std::memcmp(&records.group, &before.group, sizeof(PVR_CHANNEL_GROUP)), 0);
}

}  // namespace
}  // namespace pvr_test
