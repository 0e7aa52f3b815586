// Default records: each wrapper's fresh record is zero apart from the fields
// the type presets to -1.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mivu/pvr/Channels.h"
#include "mivu/pvr/EPG.h"
#include "mivu/pvr/Recordings.h"
#include "mivu/pvr/Stream.h"
#include "mivu/pvr/Timers.h"

namespace mivu::addon {
namespace {

struct DefaultCase {
  std::string record;
  std::function<std::vector<uint8_t>()> freshBytes;
  std::set<size_t> minusOneAt;  // 32-bit fields preset to -1
};

// Copies the record's bytes out while the wrapper is still alive. The returned pair of pointers
// picks the vector's range constructor, so the result holds sizeof(record) bytes.
template <class Wrapper>
std::vector<uint8_t> BytesOfFresh() {
  Wrapper wrapper;
  const auto* bytes = reinterpret_cast<const uint8_t*>(wrapper.GetCStructure());
  return {bytes, bytes + sizeof(*wrapper.GetCStructure())};
}

TEST(RecordDefaults, AreZeroApartFromTheMinusOneFields) {
  // The sets hold byte offsets into the records, so they depend on field order and sizes.
  // Inserting or moving a field means updating them: for EPG_TAG, the words at 24, 28 and 32 must
  // read -1 and all others 0.
  const std::vector<DefaultCase> cases = {
      {"PVR_CHANNEL", BytesOfFresh<PVRChannel>, {56}},
      {"PVR_CHANNEL_GROUP", BytesOfFresh<PVRChannelGroup>, {}},
      {"PVR_CHANNEL_GROUP_MEMBER", BytesOfFresh<PVRChannelGroupMember>, {}},
      {"EPG_TAG", BytesOfFresh<PVREPGTag>, {24, 28, 32}},
      {"PVR_RECORDING",
       BytesOfFresh<PVRRecording>,
       {24, 28, 32, 128, 132, 136, 140, 144, 148, 152, 164, 192, 196, 200}},
      {"PVR_TIMER", BytesOfFresh<PVRTimer>, {8, 88, 92, 96, 132, 136}},
      {"PVR_TIMER_TYPE", BytesOfFresh<PVRTimerType>, {40, 56, 72, 88, 104}},
      {"PVR_NAMED_VALUE", BytesOfFresh<PVRStreamProperty>, {}},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.record);
    const std::vector<uint8_t> bytes = c.freshBytes();
    // Walks the record in 32-bit steps, so gaps between fields are checked as well and must be
    // zero. memcpy reads each word without alignment or aliasing trouble.
    for (size_t offset = 0; offset < bytes.size(); offset += 4) {
      int32_t field;
      std::memcpy(&field, &bytes[offset], sizeof(field));
      EXPECT_EQ(field, c.minusOneAt.count(offset) ? -1 : 0) << "at byte " << offset;
    }
  }
}

// Reads some presets through the getters, which does not depend on offsets. A null title reads as
// an empty string.
TEST(RecordDefaults, NamedFieldsReadTheirDefaults) {
  EXPECT_EQ(PVREPGTag().GetSeriesNumber(), -1);
  EXPECT_EQ(PVREPGTag().GetEpisodeNumber(), -1);
  EXPECT_EQ(PVRTimer().GetClientChannelUid(), -1);
  EXPECT_EQ(PVRRecording().GetChannelUid(), -1);
  EXPECT_EQ(PVRRecording().GetPlayCount(), -1);
  EXPECT_EQ(PVRTimer().GetTitle(), "");
}

}  // namespace
}  // namespace mivu::addon
