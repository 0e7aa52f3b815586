/*
 * Checks how the properties of a channel turn into its playback overrides. Each test puts property
 * texts on a bare channel, calls ChannelOverrides::FromChannel and compares the optional fields.
 * The distinction kept throughout is between an absent property, which leaves the field empty, and
 * a present one, which sets it even when its text is empty or makes no sense.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tunora/data/Channel.h"
#include "tunora/jellyfin/ChannelOverrides.h"

namespace tunora::jellyfin {
namespace {

// Puts one text under all three switch properties and expects them to be read alike, so a single
// result can stand for the three.
std::optional<bool> BoolOverride(const std::string& value) {
  data::Channel channel(nullptr);
  channel.AddProperty("tivra-force-remux", value);
  channel.AddProperty("tivra-force-transcode", value);
  channel.AddProperty("tivra-force-direct-play", value);
  const ChannelOverrides overrides = ChannelOverrides::FromChannel(channel);
  EXPECT_EQ(overrides.forceTranscode, overrides.forceRemux);
  EXPECT_EQ(overrides.forceDirectPlay, overrides.forceRemux);
  return overrides.forceRemux;
}

// Only 1, true, yes and on, in upper or lower case, mean true. Other text, even " true" with its
// leading blank, is a present false, which is not the same as no override.
TEST(ChannelOverrides, SwitchesArePresentWhenTheirPropertyIs) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true},   {"true", true},  {"Yes", true},  {"ON", true},  {"TRUE", true},
      {"0", false},  {"no", false},   {"", false},    {" true", false}, {"2", false}, {"yess", false},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(BoolOverride(value), std::optional<bool>(expected)) << value;

  const ChannelOverrides none = ChannelOverrides::FromChannel(data::Channel(nullptr));
  EXPECT_FALSE(none.forceRemux);
  EXPECT_FALSE(none.forceTranscode);
  EXPECT_FALSE(none.forceDirectPlay);
  EXPECT_FALSE(none.bitrateLimit);
  EXPECT_FALSE(none.inputstream);
}

// The property's number is multiplied by 1000: "2147483" gives 2147483000, which still fits, while
// "2147484" would give 2147484000, above 2147483647, and is capped there. Leading blanks, a plus
// sign and trailing text are accepted. Zero, negative and non-numeric texts become 1000000000.
TEST(ChannelOverrides, BitrateLimitIsInKilobitsAndNeverOverflows) {
  const std::pair<const char*, int32_t> cases[] = {
      {"8000", 8000000},          {" +8000kbit", 8000000},   {"1", 1000},
      {"0", 1000000000},          {"-5", 1000000000},        {"abc", 1000000000},
      {"", 1000000000},           {"2147483", 2147483000},   {"2147484", INT32_MAX},
      {"99999999999999999999", INT32_MAX},
  };
  for (const auto& [value, expected] : cases) {
    data::Channel channel(nullptr);
    channel.AddProperty("tivra-bitrate-limit", value);
    EXPECT_EQ(ChannelOverrides::FromChannel(channel).bitrateLimit, std::optional<int32_t>(expected)) << value;
  }
}

TEST(ChannelOverrides, PlayerIsTakenAsWritten) {
  data::Channel channel(nullptr);
  channel.AddProperty("inputstream", "inputstream.vantor");
  EXPECT_EQ(ChannelOverrides::FromChannel(channel).inputstream, std::optional<std::string>("inputstream.vantor"));
  data::Channel empty(nullptr);
  empty.AddProperty("inputstream", "");
  EXPECT_EQ(ChannelOverrides::FromChannel(empty).inputstream, std::optional<std::string>(""));
}

}  // namespace
}  // namespace tunora::jellyfin
