// Copying and releasing records: deep copies own every text, array and
// definition of their own (run under AddressSanitizer, a shared or leaked
// allocation fails the test), and borrowed records are never touched.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mivu/pvr/Channels.h"
#include "mivu/pvr/EPG.h"
#include "mivu/pvr/Recordings.h"
#include "mivu/pvr/Stream.h"
#include "mivu/pvr/Timers.h"

namespace mivu::addon {
namespace {

// Texts that belong to the "host" of these tests.
char kName[] = "Das Erste";
char kIcon[] = "http://127.0.0.1/logo.png";
char kTitle[] = "Tagesschau";
char kValueText[] = "custom";
char kDescription[] = "Record once";
char kChoice[] = "Choice";

// An owning copy of a host record, the way the trampolines make one.
template <class Wrapper, class Record>
Wrapper CopyOfHost(Record* record) {
  // A wrapper built from a pointer only borrows the record. Copy-constructing from that wrapper is
  // the step that makes the owning deep copy, so the result no longer depends on the borrower.
  const Wrapper borrowed(record);
  return Wrapper(borrowed);
}

// The host record sets only two texts. The others stay null from the braces, and the copy must
// keep null apart from an empty text, as the mime_type check shows.
TEST(ChannelCopy, DeepCopiesTextsAndKeepsNullTextsNull) {
  PVR_CHANNEL host{};
  host.unique_id = 42;
  host.channel_name = kName;
  host.icon_path = kIcon;

  const PVRChannel borrowed(&host);
  const PVRChannel copy(borrowed);

  EXPECT_TRUE(copy.IsOwner());
  EXPECT_EQ(copy.GetUniqueId(), 42u);
  EXPECT_EQ(copy.GetChannelName(), "Das Erste");
  // On char pointers EXPECT_NE compares addresses, not characters. Different addresses prove the
  // copy has storage of its own, and the name check above proves the content matches.
  EXPECT_NE(copy.GetCStructure()->channel_name, host.channel_name);
  EXPECT_NE(copy.GetCStructure()->icon_path, host.icon_path);
  EXPECT_EQ(copy.GetCStructure()->mime_type, nullptr);
}

// The second SetChannelName replaces a text that is already allocated, so under AddressSanitizer
// this also covers the release of the old one.
TEST(ChannelCopy, EmptyNameIsAnEmptyHeapTextNotNull) {
  PVRChannel channel;
  channel.SetChannelName("");
  ASSERT_NE(channel.GetCStructure()->channel_name, nullptr);
  EXPECT_STREQ(channel.GetCStructure()->channel_name, "");
  channel.SetChannelName("replaced");
  EXPECT_EQ(channel.GetChannelName(), "replaced");
}

TEST(BorrowedWrapper, LeavesTheHostRecordUntouched) {
  PVR_TIMER host{};
  host.title = kTitle;
  host.custom_values_count = 1;
  PVR_SETTING_KEY_VALUE_PAIR values[1] = {{7, 3, kValueText}};
  host.custom_values = values;
  PVR_TIMER before;
  // memcpy takes the whole object representation, padding included, so the memcmp further down
  // compares like with like. A plain assignment need not preserve padding bytes.
  std::memcpy(&before, &host, sizeof(host));
  {
    // The block ends both wrappers before the comparison, so anything their destructors did to the
    // host record or its texts would show up afterwards.
    PVRTimer borrowed(&host);
    EXPECT_FALSE(borrowed.IsOwner());
    EXPECT_EQ(borrowed.GetTitle(), "Tagesschau");
    PVRTimer copy(borrowed);
  }
  // Equal bytes only prove that the counts and pointers are unchanged. The two text checks that
  // follow read through those pointers to show that the storage behind them is intact too.
  EXPECT_EQ(std::memcmp(&before, &host, sizeof(host)), 0);
  EXPECT_STREQ(host.title, "Tagesschau");
  EXPECT_STREQ(host.custom_values[0].string_value, "custom");
}

TEST(TimerCopy, CustomValuesAreDeepCopied) {
  // One pair with a text and one without: the copy has to duplicate the first string and leave the
  // second null, while key and number come across for both.
  PVR_SETTING_KEY_VALUE_PAIR values[2] = {{1, 10, kValueText}, {2, 20, nullptr}};
  PVR_TIMER host{};
  host.title = kTitle;
  host.custom_values_count = 2;
  host.custom_values = values;

  const PVRTimer copy = CopyOfHost<PVRTimer>(&host);
  const PVR_TIMER& record = *copy.GetCStructure();
  ASSERT_EQ(record.custom_values_count, 2u);
  // The array itself must be new, not just the strings in it. This is a separate check because a
  // copied array could still hold the host's string pointers, which the check on string_value
  // rules out.
  ASSERT_NE(record.custom_values, values);
  EXPECT_EQ(record.custom_values[1].key, 2u);
  EXPECT_EQ(record.custom_values[1].int_value, 20);
  EXPECT_NE(record.custom_values[0].string_value, kValueText);
  EXPECT_STREQ(record.custom_values[0].string_value, "custom");
  EXPECT_EQ(record.custom_values[1].string_value, nullptr);
}

// Both cases must end alike: a count of 0 or of 3 with a null array gives a copied count of 0 and
// a non-null array pointer.
TEST(TimerCopy, NoCustomValuesGiveAnEmptyArrayOfItsOwn) {
  struct Case {
    const char* name;
    uint32_t hostCount;
  };
  // A count above 0 without an array is the host's mistake: copied as none.
  for (const Case& c : {Case{"zero values", 0}, Case{"count without array", 3}}) {
    SCOPED_TRACE(c.name);
    PVR_TIMER host{};
    host.custom_values_count = c.hostCount;
    PVRTimer copy = CopyOfHost<PVRTimer>(&host);
    EXPECT_EQ(copy.GetCStructure()->custom_values_count, 0u);
    EXPECT_NE(copy.GetCStructure()->custom_values, nullptr);
    // The wrapper still owns its record after this call and is destroyed at the end of the
    // iteration. FreeResources therefore has to null the pointer, or the same array could be
    // released a second time.
    PVRTimer::FreeResources(copy.GetCStructure());
    EXPECT_EQ(copy.GetCStructure()->custom_values, nullptr);
  }
}

// A timer type with every list and both kinds of setting definition filled,
// all pointing at the test's own storage.
struct HostTimerType {
  // The second entry has no description on purpose, so that copying a list meets both a text and a
  // null.
  PVR_ATTRIBUTE_INT_VALUE intValues[2] = {{1, 0, kChoice}, {2, 0, nullptr}};
  PVR_ATTRIBUTE_STRING_VALUE stringValues[1] = {{kValueText, kChoice}};
  PVR_INT_SETTING_DEFINITION intDefinition{2, 0, intValues, 1, 0};
  PVR_STRING_SETTING_DEFINITION stringDefinition{1, 0, stringValues, kValueText, true, {}};
  PVR_SETTING_DEFINITION intSetting{};
  PVR_SETTING_DEFINITION stringSetting{};
  // The null is a counted entry, not a terminator: custom_settings_count is 3, so copying and
  // freeing must both step over a null pointer inside the list.
  PVR_SETTING_DEFINITION* settings[3] = {&intSetting, &stringSetting, nullptr};
  PVR_TIMER_TYPE record{};

  // The pointers set here lead to members of this same object. Tests must use it in place, because
  // a copied HostTimerType would still point into the one it was copied from.
  HostTimerType() {
    intSetting.id = 5;
    intSetting.name = kName;
    intSetting.int_definition = &intDefinition;
    stringSetting.id = 6;
    stringSetting.type = PVR_SETTING_TYPE_STRING;
    stringSetting.string_definition = &stringDefinition;
    record.id = 3;
    record.attributes = 0x1234;
    record.description = kDescription;
    record.priorities_count = 2;
    // Priorities and recording groups share one host array. The copy needs a separate array for
    // each list, otherwise releasing the lists would free the same memory twice.
    record.priorities = intValues;
    record.recording_groups_count = 1;
    record.recording_groups = intValues;
    record.lifetimes_count = 0;
    record.lifetimes = intValues;  // a stale pointer behind a count of 0
    record.custom_settings_count = 3;
    record.custom_settings = settings;
  }
};

TEST(TimerTypeCopy, DeepCopiesListsAndSettingDefinitions) {
  HostTimerType host;
  PVRTimerType copy = CopyOfHost<PVRTimerType>(&host.record);
  // This refers to the record inside the copy and is not a snapshot, so the checks after
  // FreeResources see the cleared fields through it.
  const PVR_TIMER_TYPE& record = *copy.GetCStructure();

  EXPECT_EQ(copy.GetId(), 3u);
  EXPECT_EQ(copy.GetAttributes(), 0x1234u);
  EXPECT_EQ(copy.GetDescription(), "Record once");
  ASSERT_EQ(record.priorities_count, 2u);
  EXPECT_NE(record.priorities, host.intValues);
  EXPECT_STREQ(record.priorities[0].description, "Choice");
  EXPECT_EQ(record.priorities[1].description, nullptr);
  // The count of 0 decides, not the pointer: the host's non-null lifetimes must not be followed or
  // carried over. An empty list here becomes null, unlike a timer's custom values, which get an
  // array even when empty.
  EXPECT_EQ(record.lifetimes, nullptr);
  ASSERT_EQ(record.custom_settings_count, 3u);
  const PVR_SETTING_DEFINITION* intSetting = record.custom_settings[0];
  // From here on the checks go down level by level: the setting, its definition, then the values
  // in the definition. At the upper levels a new address is asserted before the content, so a
  // shallow copy is caught where it stops being deep.
  ASSERT_NE(intSetting, &host.intSetting);
  EXPECT_EQ(intSetting->id, 5u);
  EXPECT_NE(intSetting->name, kName);
  EXPECT_STREQ(intSetting->name, "Das Erste");
  ASSERT_NE(intSetting->int_definition, &host.intDefinition);
  EXPECT_EQ(intSetting->int_definition->default_value, 1);
  EXPECT_STREQ(intSetting->int_definition->values[0].description, "Choice");
  const PVR_SETTING_DEFINITION* stringSetting = record.custom_settings[1];
  ASSERT_NE(stringSetting->string_definition, &host.stringDefinition);
  EXPECT_TRUE(stringSetting->string_definition->allow_empty_value);
  EXPECT_STREQ(stringSetting->string_definition->default_value, "custom");
  EXPECT_STREQ(stringSetting->string_definition->values[0].description, "Choice");
  // The empty slot keeps its place, so indexes in the copy match those in the host's list.
  EXPECT_EQ(record.custom_settings[2], nullptr);

  // Releasing must also reset the count, since a count of 3 beside a null list would send a later
  // reader through a null pointer.
  PVRTimerType::FreeResources(copy.GetCStructure());
  EXPECT_EQ(record.custom_settings, nullptr);
  EXPECT_EQ(record.custom_settings_count, 0u);
  EXPECT_EQ(record.priorities, nullptr);
  EXPECT_EQ(record.description, nullptr);
}

// Several fields point at the same kTitle array. Each one needs an allocation of its own in the
// copy, because a shared one would be freed once per field.
TEST(GuideAndRecordingCopy, EveryTextIsCopied) {
  EPG_TAG tag{};
  tag.title = kTitle;
  tag.plot = kTitle;
  tag.title_extra_info = kTitle;
  PVREPGTag tagCopy = CopyOfHost<PVREPGTag>(&tag);
  EXPECT_NE(tagCopy.GetCStructure()->title_extra_info, kTitle);
  EXPECT_EQ(tagCopy.GetPlot(), "Tagesschau");

  PVR_RECORDING recording{};
  recording.recording_id = kTitle;
  recording.provider_name = kTitle;
  recording.first_aired = kTitle;
  PVRRecording recordingCopy = CopyOfHost<PVRRecording>(&recording);
  EXPECT_NE(recordingCopy.GetCStructure()->provider_name, kTitle);
  EXPECT_EQ(recordingCopy.GetFirstAired(), "Tagesschau");
}

TEST(StreamPropertyList, CopiesAreIndependent) {
  std::vector<PVRStreamProperty> properties;
  properties.emplace_back("streamurl", "http://127.0.0.1/live.m3u8");
  properties.emplace_back("inputstream", "inputstream.vantor");
  // Copying the vector runs the wrapper's copy constructor for each element. Changing the first
  // copy must leave its source alone, and the second element shows that even an unchanged copy has
  // a separate record.
  std::vector<PVRStreamProperty> copies = properties;
  copies[0].SetValue("changed");

  EXPECT_EQ(properties[0].GetValue(), "http://127.0.0.1/live.m3u8");
  EXPECT_NE(copies[1].GetCStructure(), properties[1].GetCStructure());
  EXPECT_EQ(copies[1].GetName(), "inputstream");

  // Assignment is a different path from copy construction: the target already has a record from
  // its default constructor, and must end up owning a value text separate from the source's.
  PVRStreamProperty assigned;
  assigned = properties[1];
  EXPECT_TRUE(assigned.IsOwner());
  EXPECT_NE(assigned.GetCStructure()->value, properties[1].GetCStructure()->value);
}

}  // namespace
}  // namespace mivu::addon
