// Recordings through the PVR instance: what answers before the first login,
// and the recording manager's answers after it, a guide entry's recording
// among them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/InstanceTestBed.h"

namespace tunora::testing {
namespace {

using jellyfin::testing::kAdminName;
using mivu::host::PvrRefresh;

// Seeds the fake server with a recording in progress and an older film before a test starts, and
// leaves connecting to the test: the one about default answers creates the instance with no stored
// login, the others go through Connect.
class InstanceRecordingsTest : public InstanceTestBed {
 protected:
  InstanceRecordingsTest() {
    const std::time_t now = m_manualClock->WallTime();
    auto& guide = Server().State().Guide();
    const std::string news = guide.AddChannel({"", "News 24", "1", ""});
    // The ids chain from call to call: the channel's goes into the programme, both go into the
    // timer, and the timer's starts the recording. The programme began 600 seconds ago and has
    // 3000 to go, so it is running when the instance connects.
    const std::string running =
        guide.AddProgram({"", news, "Running Show", now - 600, now + 3000, "", "", {}, {}, {}, {}, false, ""});
    auto& recordings = Server().State().Recordings();
    const std::string timer = recordings.AddTimer({"", news, running, "", "Running Show", "", now - 600, now + 3000});
    m_runningId = recordings.StartRecording(timer, 4096);
    fakejellyfin::LiveTvRecording film;
    film.name = "Old Film";
    film.dateCreated = m_manualClock->WallTime() - 86400;
    film.runTimeTicks = 36000000000;
    // The playing test expects this length back from the opened stream.
    film.streamBytes = 1000;
    m_filmId = recordings.AddRecording(film);
  }

  // The login has to be stored before CreateInstance, which runs Initialise straight away.
  void Connect() {
    StoreLogin(kAdminName);
    CreateInstance();
    AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  }

  // The host's copy of the recording with that title.
  PVR_RECORDING Recording(const std::string& title, mivu::host::PvrRecordCopies<PVR_RECORDING>& list) {
    // The list belongs to the caller, so it outlives this call together with the record taken from
    // it. A missing title adds a non-fatal failure and yields a zeroed record, so the calling test
    // runs on.
    EXPECT_EQ(Client().GetRecordings(false, list), PVR_ERROR_NONE);
    for (const auto& recording : list)
      if (mivu::host::PvrText(recording->title) == title) return recording.Get();
    ADD_FAILURE() << "no recording " << title;
    return PVR_RECORDING{};
  }

  std::map<std::string, std::string> Properties(const mivu::host::PvrRecordCopies<PVR_NAMED_VALUE>& values) {
    std::map<std::string, std::string> properties;
    for (const auto& value : values) properties[mivu::host::PvrText(value->name)] = mivu::host::PvrText(value->value);
    return properties;
  }

  std::string m_runningId;
  std::string m_filmId;
};

TEST_F(InstanceRecordingsTest, BeforeTheFirstLoginRecordingsAndTimersAnswerTheirDefaults) {
  CreateInstance();
  AwaitConnectionState(PVR_CONNECTION_STATE_CONNECTED);
  // Starting at -1 shows that the zero is written by the call and not left over.
  int amount = -1;
  EXPECT_EQ(Client().GetRecordingsAmount(false, amount), PVR_ERROR_NONE);
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(Client().GetTimersAmount(amount), PVR_ERROR_NONE);
  EXPECT_EQ(amount, 0);
  mivu::host::PvrRecordCopies<PVR_TIMER_TYPE> types;
  EXPECT_EQ(Client().GetTimerTypes(types), PVR_ERROR_UNSUPPORTED);
  PVR_RECORDING recording{};
  EXPECT_EQ(Client().DeleteRecording(recording), PVR_ERROR_UNSUPPORTED);
  EXPECT_EQ(Client().AddTimer(PVR_TIMER{}), PVR_ERROR_UNSUPPORTED);

  int64_t streamId = 0;
  EXPECT_FALSE(Client().OpenRecordedStream(recording, streamId));
  unsigned char buffer[16];
  // Stream 1 was never opened, as the open above failed, so reading, seeking and asking for the
  // length all answer -1.
  EXPECT_EQ(Client().ReadRecordedStream(1, buffer, sizeof buffer), -1);
  EXPECT_EQ(Client().SeekRecordedStream(1, 0, SEEK_SET), -1);
  EXPECT_EQ(Client().LengthRecordedStream(1), -1);
}

TEST_F(InstanceRecordingsTest, TheServersRecordingsAreListedPlayedReadAndDeleted) {
  Connect();
  int amount = 0;
  EXPECT_EQ(Client().GetRecordingsAmount(false, amount), PVR_ERROR_NONE);
  // Both seeded recordings count, the one still being written included.
  EXPECT_EQ(amount, 2);
  EXPECT_EQ(Client().GetRecordingsAmount(true, amount), PVR_ERROR_NONE);
  EXPECT_EQ(amount, 0) << "no deleted recordings are kept";

  mivu::host::PvrRecordCopies<PVR_RECORDING> list;
  const PVR_RECORDING film = Recording("Old Film", list);
  mivu::host::PvrRecordCopies<PVR_NAMED_VALUE> values;
  ASSERT_EQ(Client().GetRecordingStreamProperties(film, values), PVR_ERROR_NONE);
  auto properties = Properties(values);
  EXPECT_TRUE(properties["streamurl"].starts_with(Server().BaseUrl() + "/Videos/" + m_filmId)) << properties["streamurl"];
  EXPECT_FALSE(properties["tivra-pvr.playsessionid"].empty());

  int64_t streamId = 0;
  ASSERT_TRUE(Client().OpenRecordedStream(film, streamId));
  EXPECT_EQ(streamId, 1);
  EXPECT_EQ(Client().LengthRecordedStream(streamId), 1000);
  unsigned char buffer[16];
  // The film has 1000 bytes, so one read fills the whole 16-byte buffer.
  EXPECT_EQ(Client().ReadRecordedStream(streamId, buffer, sizeof buffer), 16);
  Client().CloseRecordedStream(streamId);

  EXPECT_EQ(Client().SetRecordingPlayCount(film, 1), PVR_ERROR_NONE);
  // Taken after the play count was set, so a refresh asked for by then is not put down to the
  // deletion. The count is read again without waiting, so DeleteRecording must have asked for its
  // refresh before it returns.
  const int before = Events().RefreshCount(PvrRefresh::Recordings);
  EXPECT_EQ(Client().DeleteRecording(film), PVR_ERROR_NONE);
  EXPECT_EQ(Events().RefreshCount(PvrRefresh::Recordings), before + 1);
  EXPECT_FALSE(Server().State().Recordings().FindRecording(m_filmId).has_value());
}

TEST_F(InstanceRecordingsTest, AGuideEntryWithARecordingPlaysTheRecording) {
  Connect();
  const unsigned channel = ChannelUid("News 24");
  mivu::host::PvrRecordCopies<EPG_TAG> tags;
  // The window reaches an hour to both sides of now. Running Show, from 600 seconds ago to 3000
  // ahead, lies inside it and is the sole programme on the server, hence exactly one tag.
  ASSERT_EQ(Client().GetEPGForChannel(static_cast<int>(channel), m_manualClock->WallTime() - 3600,
                                      m_manualClock->WallTime() + 3600, tags),
            PVR_ERROR_NONE);
  // Fatal, because tags[0] is used below.
  ASSERT_EQ(tags.size(), 1u);

  // The channel has no catch-up: only the recording makes it playable.
  bool playable = false;
  EXPECT_EQ(Client().IsEPGTagPlayable(tags[0].Get(), playable), PVR_ERROR_NONE);
  EXPECT_TRUE(playable);
  mivu::host::PvrRecordCopies<PVR_NAMED_VALUE> values;
  ASSERT_EQ(Client().GetEPGTagStreamProperties(tags[0].Get(), values), PVR_ERROR_NONE);
  const auto properties = Properties(values);
  EXPECT_TRUE(properties.count("streamurl")) << "the recording being written plays";
  EXPECT_TRUE(properties.count("tivra-pvr.playsessionid"));
  // The id in the log line tells the running recording from the film, which the property checks
  // above do not.
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "Playing recording " + m_runningId + " for EPG 'Running Show'"));
}

}  // namespace
}  // namespace tunora::testing
