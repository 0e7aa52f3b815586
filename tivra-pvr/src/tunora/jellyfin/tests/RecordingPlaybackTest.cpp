/*
 * Checks what a player gets from a recording manager for one recording: stream properties, watched
 * state and resume position, commercial breaks and the raw bytes. The base fixture puts a finished
 * two-hour film with prepared media segments on the fake server; its subclass adds a recording in
 * progress and a channel table that counts look-ups. The tests call the manager through host
 * types, then compare the returned values and the requests the server received. Host settings are
 * read into a settings object before a manager is built, so a test that changes a setting makes
 * new settings first and its manager afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tunora/data/Channel.h"
#include "tunora/jellyfin/tests/RecordingManagerTestBed.h"
#include "tunora/utilities/WebUtils.h"

namespace tunora::jellyfin::testing {
namespace {

using fakejellyfin::Fault;
using fakejellyfin::LiveTvRecording;
using fakejellyfin::MediaSegment;
using mivu::addon::PVRRecording;
using utilities::WebUtils;

// A tick is 100 ns, so one millisecond is 10000 ticks. The film's 7200 seconds come to 72000000000
// ticks, which needs the 64-bit type.
constexpr int64_t kSecond = 10000000;  // in ticks

// Owns the film's server id and the host-side recording that carries it. m_film has nothing but
// that id set, so the manager has to work from the id and not from a title, a time or a channel.
class RecordingPlaybackTest : public RecordingManagerTestBed {
 protected:
  RecordingPlaybackTest() {
    LiveTvRecording film;
    film.name = "Film";
    film.start = kNoon - 7200;
    film.end = kNoon;
    film.runTimeTicks = 7200 * kSecond;
    film.streamBytes = 100000;
    // Each segment stands for one rule of the break list: an ordinary break, a type to leave out,
    // a break of zero length, and a start that is no whole millisecond (9000012345 ticks are
    // 900001.2345 ms).
    film.segments = {{"Commercial", 120 * kSecond, 150 * kSecond},
                     {"Intro", 0, 30 * kSecond},
                     {"Commercial", 600 * kSecond, 600 * kSecond},
                     {"Commercial", 900 * kSecond + 12345, 960 * kSecond}};
    m_filmId = ServerRecordings().AddRecording(film);
    m_film.SetRecordingId(m_filmId);
  }

  // Replaces m_settings after changing the host values. Call it before MakeManager, because a
  // manager made earlier was built from the previous settings object.
  void EnableCommercialBreaks() {
    Host().Settings().Set("mediaSegmentsEnabled", true);
    Host().Settings().Set("skipCommercialMode", 1);
    m_settings = MakeSettings();
  }

  std::string m_filmId;
  PVRRecording m_film;
};

// A running recording of a programme of channel "One", whose channel forces
// transcoding. The server names no channel for it: its timer does.
class RecordingStreamPropertiesTest : public RecordingPlaybackTest {
 protected:
  // The programme runs from ten minutes before kNoon to ten minutes after, so it is on air at the
  // fixture's clock. Programme, timer and recording are created in that order because each needs
  // the id returned by the one before.
  RecordingStreamPropertiesTest() {
    fakejellyfin::LiveTvProgram program;
    program.channelId = m_channelOne;
    program.name = "Live";
    program.start = kNoon - 600;
    program.end = kNoon + 600;
    fakejellyfin::LiveTvTimer timer;
    timer.programId = Server().State().Guide().AddProgram(program);
    timer.channelId = m_channelOne;
    timer.name = program.name;
    timer.start = program.start;
    timer.end = program.end;
    m_running.SetRecordingId(ServerRecordings().StartRecording(ServerRecordings().AddTimer(timer), 0));
  }

  // The manager after a reload, with a channel table that knows channel
  // "One" (forcing transcoding) and counts its look-ups.
  std::shared_ptr<JellyfinRecordingManager> LoadedManager() {
    auto manager = MakeManager();
    // The look-up captures the fixture, so the manager must not outlive the test. An unknown uid
    // returns false and leaves the channel untouched, but is still counted.
    manager->SetChannelLookup([this](int uid, data::Channel& channel) {
      ++m_lookups;
      if (uid != ChannelUid("One")) return false;
      channel.channelName = "One";
      channel.AddProperty("tivra-force-transcode", "true");
      return true;
    });
    // Brings in the running recording together with its timer. The recording gets its channel from
    // that timer, and without it there would be no uid to look up.
    manager->Reload();
    return manager;
  }

  // Flattens the properties to "name=value" in their given order, so that one comparison covers
  // names, values and sequence.
  static std::vector<std::string> Texts(const std::vector<mivu::addon::PVRStreamProperty>& properties) {
    std::vector<std::string> texts;
    for (const auto& property : properties) texts.push_back(property.GetName() + "=" + property.GetValue());
    return texts;
  }

  PVRRecording m_running;
  // Adds up over every manager a test makes, since each LoadedManager call hooks its look-up to
  // this same field.
  int m_lookups = 0;
};

TEST_F(RecordingStreamPropertiesTest, AFinishedRecordingPlaysItsFileWithoutChannelChoices) {
  auto manager = LoadedManager();
  std::vector<mivu::addon::PVRStreamProperty> properties;
  ASSERT_EQ(manager->GetRecordingStreamProperties(m_film, properties), PVR_ERROR_NONE);
  // Here the access token is part of the URL, because the player opens that address itself. A
  // stream opened by the manager sends the token in a header instead, as the last test checks.
  EXPECT_EQ(Texts(properties), (std::vector<std::string>{"streamurl=" + Server().BaseUrl() + "/Videos/" + m_filmId +
                                                             "/stream?static=true&ApiKey=" + m_client->GetAccessToken(),
                                                         "isrealtimestream=false"}));
  EXPECT_EQ(m_lookups, 0);
}

TEST_F(RecordingStreamPropertiesTest, ARunningRecordingPlaysAsItsChannelWould) {
  // Pairs each value of the setting with the number of properties expected. Two are the URL and
  // the real-time flag; value 0 adds four more that select and configure an input stream add-on.
  const struct {
    int player;
    size_t count;
  } cases[] = {{1, 2}, {0, 6}, {2, 2}};
  for (const auto& c : cases) {
    Host().Settings().Set("inProgressInputStream", c.player);
    m_settings = MakeSettings();
    auto manager = LoadedManager();
    std::vector<mivu::addon::PVRStreamProperty> properties;
    ASSERT_EQ(manager->GetRecordingStreamProperties(m_running, properties), PVR_ERROR_NONE);
    const std::vector<std::string> texts = Texts(properties);
    // Stops the test on a wrong count, because the checks below index into the list.
    ASSERT_EQ(texts.size(), c.count) << c.player;
    EXPECT_NE(texts[0].find("/master.m3u8?"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("allowVideoStreamCopy=false&allowAudioStreamCopy=false"), std::string::npos)
        << "the channel forces transcoding: " << texts[0];
    EXPECT_EQ(texts[1], "isrealtimestream=true");
    if (c.count == 6) {
      EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
                (std::vector<std::string>{"inputstream=inputstream.vantor", "mimetype=application/vnd.apple.mpegurl",
                                          "inputstream.vantor.manifest_type=hls",
                                          "inputstream.vantor.play_timeshift_buffer=true"}));
    }
  }
  // One look-up for each of the three passes: the reloads cause none, and each request for
  // properties asks the table once.
  EXPECT_EQ(m_lookups, 3);
}

TEST_F(RecordingStreamPropertiesTest, ARecordingTheServerWillNotPlayHasNoProperties) {
  // The refusal is tied to the film's id. Even a finished recording, whose URL could be put
  // together from the id alone, is put to the server first.
  fakejellyfin::PlaybackScenario refusal;
  refusal.errorCode = "NotAllowed";
  Server().State().Playback().SetScenario(m_filmId, refusal);
  auto manager = LoadedManager();
  std::vector<mivu::addon::PVRStreamProperty> properties;
  EXPECT_EQ(manager->GetRecordingStreamProperties(m_film, properties), PVR_ERROR_BACKEND);
  EXPECT_TRUE(properties.empty());
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "GetRecordingStreamProperties - Failed to get recording stream URL for " + m_filmId));
}

TEST_F(RecordingPlaybackTest, PlayedStateAndPositionReachTheServer) {
  auto manager = MakeManager();
  const std::string userId = UserId(kUserName);
  // A count above zero marks the film played with a POST, and zero or less clears the mark with a
  // DELETE. Counts 1 and 3 therefore give two POSTs, and 0 and -2 give two DELETEs.
  const struct {
    int count;
    bool played;
  } counts[] = {{1, true}, {0, false}, {3, true}, {-2, false}};
  for (const auto& c : counts) {
    EXPECT_EQ(manager->SetRecordingPlayCount(m_film, c.count), PVR_ERROR_NONE) << c.count;
    EXPECT_EQ(ServerRecordings().UserData(userId, m_filmId).played, c.played) << c.count;
  }
  EXPECT_EQ(CountRequests("POST", "/UserPlayedItems/" + m_filmId), 2u);
  EXPECT_EQ(CountRequests("DELETE", "/UserPlayedItems/" + m_filmId), 2u);
  EXPECT_EQ(Server().Requests().Matching("POST", "/UserPlayedItems/" + m_filmId).back().rawQuery, "userId=" + userId);

  // Seconds are multiplied by 10000000, so 90 becomes 900000000, and a negative position is sent
  // as 0. The last pair gives 71990000000 ticks, more than 32 bits can hold.
  const std::pair<int, int64_t> positions[] = {{90, 900000000}, {-5, 0}, {0, 0}, {7199, 7199 * kSecond}};
  for (const auto& [seconds, ticks] : positions) {
    EXPECT_EQ(manager->SetRecordingLastPlayedPosition(m_film, seconds), PVR_ERROR_NONE) << seconds;
    EXPECT_EQ(Server().Requests().Matching("POST", "/UserItems/" + m_filmId + "/UserData").back().body,
              "{\"PlaybackPositionTicks\":" + std::to_string(ticks) + "}");
    EXPECT_EQ(ServerRecordings().UserData(userId, m_filmId).playbackPositionTicks, ticks) << seconds;
  }
  // Starts at a value the method does not return, so that the -1 proves the output was written
  // although the call is unsupported.
  int position = 12;
  EXPECT_EQ(manager->GetRecordingLastPlayedPosition(m_film, position), PVR_ERROR_UNSUPPORTED);
  EXPECT_EQ(position, -1);

  PVRRecording gone;
  gone.SetRecordingId("no-such-item");
  EXPECT_EQ(manager->SetRecordingPlayCount(gone, 1), PVR_ERROR_BACKEND);
  EXPECT_EQ(manager->SetRecordingLastPlayedPosition(gone, 10), PVR_ERROR_BACKEND);
  // From here the manager has no client. The request count is taken after the switch, so the final
  // comparison covers just the two calls that follow.
  manager->SetClient(nullptr);
  const size_t requests = Server().Requests().All().size();
  EXPECT_EQ(manager->SetRecordingPlayCount(m_film, 1), PVR_ERROR_BACKEND);
  EXPECT_EQ(manager->SetRecordingLastPlayedPosition(m_film, 10), PVR_ERROR_BACKEND);
  EXPECT_EQ(Server().Requests().All().size(), requests) << "no client, no request";
}

// Ids from the server and the stored user id stay inside their path
// segment or query value: a dot segment or a '?' in one must neither reach
// another endpoint nor add query words.
TEST_F(RecordingPlaybackTest, ServerIdsStayInsideTheirPathSegmentOrQueryValue) {
  EnableCommercialBreaks();
  const std::string hostileUser = UserId(kUserName) + "&IsInProgress=true";
  Host().Settings().Set("jellyfinUserId", hostileUser);
  m_settings = MakeSettings();
  // The fixture's client was built on the earlier settings, so a new one is needed for the changed
  // user id to take effect.
  m_client = std::make_shared<JellyfinClient>(m_settings, m_clock);
  auto manager = MakeManager();
  const std::string id = "../../Items/" + m_filmId + "?Recursive=true";
  PVRRecording hostile;
  hostile.SetRecordingId(id);
  std::vector<mivu::addon::PVREDLEntry> entries;

  // The results of these calls are ignored, since the test judges the requests alone. The reload
  // comes first to produce the list request that is checked at the end.
  manager->Reload();
  manager->SetRecordingPlayCount(hostile, 1);
  manager->SetRecordingPlayCount(hostile, 0);
  manager->SetRecordingLastPlayedPosition(hostile, 10);
  manager->GetRecordingEdl(hostile, entries);
  manager->OpenRecordedStream(hostile);
  manager->CloseRecordedStream();
  manager->DeleteRecording(hostile);

  // Paths are compared in decoded form and queries as sent, so the id appears here as it was set
  // while the user id appears encoded. Both DELETE paths of a deletion are listed because the
  // manager tries the live-TV recording after the library item is refused.
  const struct {
    const char* method;
    std::string path;
    std::string rawQuery;
  } expected[] = {
      {"POST", "/UserPlayedItems/" + id, "userId=" + WebUtils::UrlEncode(hostileUser)},
      {"DELETE", "/UserPlayedItems/" + id, "userId=" + WebUtils::UrlEncode(hostileUser)},
      {"POST", "/UserItems/" + id + "/UserData", "userId=" + WebUtils::UrlEncode(hostileUser)},
      {"GET", "/MediaSegments/" + id, "includeSegmentTypes=Commercial"},
      {"GET", "/Videos/" + id + "/stream", "static=true"},
      {"DELETE", "/Items/" + id, ""},
      {"DELETE", "/LiveTv/Recordings/" + id, ""},
  };
  for (const auto& e : expected) {
    const auto requests = Server().Requests().Matching(e.method, e.path);
    ASSERT_EQ(requests.size(), 1u) << e.method << " " << e.path;
    EXPECT_EQ(requests[0].rawQuery, e.rawQuery) << e.method << " " << e.path;
  }
  EXPECT_EQ(CountRequests("GET", "/LiveTv/Recordings"), 1u);
  // With the dot segments resolved, the id would lead to the film's own item path. No request of
  // any method may arrive there.
  for (const auto& request : Server().Requests().All()) {
    EXPECT_NE(request.path, "/Items/" + m_filmId) << request.method;
    if (request.path == "/LiveTv/Recordings") {
      EXPECT_TRUE(request.rawQuery.starts_with("UserId=" + WebUtils::UrlEncode(hostileUser) + "&")) << request.rawQuery;
    }
  }
  EXPECT_FALSE(ServerRecordings().Recordings().empty()) << "the film was not deleted";
}

TEST_F(RecordingPlaybackTest, CommercialBreaksComeFromTheMediaSegments) {
  const struct {
    bool segments;
    int mode;
  } off[] = {{false, 1}, {true, 2}, {true, 0}};
  // Breaks are fetched when segments are enabled and the mode is 1. Each row misses one of these
  // conditions and must return success with an empty list, without asking the server.
  for (const auto& c : off) {
    Host().Settings().Set("mediaSegmentsEnabled", c.segments);
    Host().Settings().Set("skipCommercialMode", c.mode);
    m_settings = MakeSettings();
    std::vector<mivu::addon::PVREDLEntry> entries;
    EXPECT_EQ(MakeManager()->GetRecordingEdl(m_film, entries), PVR_ERROR_NONE);
    EXPECT_TRUE(entries.empty());
  }
  EXPECT_EQ(CountRequests("GET", "/MediaSegments/" + m_filmId), 0u);

  EnableCommercialBreaks();
  auto manager = MakeManager();
  std::vector<mivu::addon::PVREDLEntry> entries;
  EXPECT_EQ(manager->GetRecordingEdl(m_film, entries), PVR_ERROR_NONE);
  ASSERT_EQ(entries.size(), 2u) << "commercials only, none of length 0";
  // Ticks are divided by 10000 and the remainder dropped: 1200000000 gives 120000 ms, and
  // 9000012345 gives 900001.
  EXPECT_EQ(entries[0].GetStart(), 120000);
  EXPECT_EQ(entries[0].GetEnd(), 150000);
  EXPECT_EQ(entries[0].GetType(), PVR_EDL_TYPE_COMBREAK);
  EXPECT_EQ(entries[1].GetStart(), 900001);
  EXPECT_EQ(entries[1].GetEnd(), 960000);
  EXPECT_EQ(Server().Requests().Matching("GET", "/MediaSegments/" + m_filmId).back().rawQuery,
            "includeSegmentTypes=Commercial");

  // Three unusable entries come before a good one: a word for a number, a number beyond 64 bits,
  // and a string in place of an object. The good one runs from 1 to 2 ms and must survive them.
  Server().SetFault("/MediaSegments/" + m_filmId, Fault::Body(200, R"({"Items":[
    {"Type":"Commercial","StartTicks":"soon","EndTicks":10},
    {"Type":"Commercial","StartTicks":1e300,"EndTicks":10},
    "not a segment",
    {"Type":"Commercial","StartTicks":10000,"EndTicks":20000}]})"));
  entries.clear();
  EXPECT_EQ(manager->GetRecordingEdl(m_film, entries), PVR_ERROR_NONE);
  ASSERT_EQ(entries.size(), 1u) << "malformed segments are skipped one by one";
  EXPECT_EQ(entries[0].GetEnd(), 2);
  EXPECT_TRUE(Logged(ADDON_LOG_WARNING, "GetRecordingEdlInternal - skipping a malformed segment of recording " + m_filmId));

  Server().SetFault("/MediaSegments/" + m_filmId, Fault::Body(200, R"({"Items":[
    {"Type":"Commercial","StartTicks":10000,"EndTicks":20000},{"Type":{"odd":1}}]})"));
  // The list still holds the entry of the previous call. A type that is an object fails the whole
  // answer, and the caller gets neither the old entry nor the valid segment read before the
  // failure.
  EXPECT_EQ(manager->GetRecordingEdl(m_film, entries), PVR_ERROR_BACKEND);
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "GetRecordingEdl - Exception reading commercial breaks: "));

  // A 404 counts as a recording without segments, unlike the unreadable answer above, which is an
  // error.
  Server().SetFault("/MediaSegments/" + m_filmId, Fault::Status(404, true));
  EXPECT_EQ(manager->GetRecordingEdl(m_film, entries), PVR_ERROR_NONE);
  EXPECT_TRUE(entries.empty());
}

TEST_F(RecordingPlaybackTest, ARecordingStillBeingWrittenHasNoCommercialBreaks) {
  EnableCommercialBreaks();
  fakejellyfin::LiveTvTimer timer;
  timer.channelId = m_channelOne;
  timer.name = "Live";
  timer.start = kNoon - 600;
  timer.end = kNoon + 600;
  PVRRecording running;
  running.SetRecordingId(ServerRecordings().StartRecording(ServerRecordings().AddTimer(timer), 0));
  auto manager = MakeManager();
  // The loaded list tells the manager that this recording is in progress. The film in the test
  // before is asked for without a reload and does get its breaks.
  manager->Reload();
  std::vector<mivu::addon::PVREDLEntry> entries;
  EXPECT_EQ(manager->GetRecordingEdl(running, entries), PVR_ERROR_NONE);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(CountRequests("GET", "/MediaSegments/" + running.GetRecordingId()), 0u);
}

TEST_F(RecordingPlaybackTest, TheRecordedStreamIsReadWithSeeksAcrossTheFile) {
  auto manager = MakeManager();
  unsigned char buffer[4096];
  // With no stream open, reading, seeking and asking for the length all return -1. A read of 0 is
  // kept for the end of the file.
  EXPECT_EQ(manager->ReadRecordedStream(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(manager->SeekRecordedStream(0, SEEK_SET), -1);
  EXPECT_EQ(manager->LengthRecordedStream(), -1);

  ASSERT_TRUE(manager->OpenRecordedStream(m_film));
  EXPECT_EQ(manager->LengthRecordedStream(), 100000);
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "OpenRecordedStream - Recording stream open, length: 100000"));
  const auto request = Server().Requests().Matching("GET", "/Videos/" + m_filmId + "/stream").back();
  EXPECT_EQ(request.rawQuery, "static=true");
  EXPECT_EQ(request.Header("Authorization"), m_client->BuildAuthHeader()) << "the token only in the header";

  // The steps build on one another, because each read moves the position. The read at 99990 yields
  // the last 10 bytes and ends at 100000, from where -60000 leads to 40000. A target past the end
  // is refused.
  const struct {
    int64_t offset;
    int whence;
    int64_t position;
  } seeks[] = {{0, SEEK_CUR, 0}, {50000, SEEK_SET, 50000}, {-10, SEEK_END, 99990}, {-60000, SEEK_CUR, 40000},
               {99999, SEEK_SET, 99999}, {100001, SEEK_SET, -1}};
  int64_t position = 0;
  for (const auto& seek : seeks) {
    EXPECT_EQ(manager->SeekRecordedStream(seek.offset, seek.whence), seek.position) << seek.offset;
    // A refused seek leaves the position alone. After the last row it is still 100000, so the read
    // that follows returns 0 bytes.
    if (seek.position >= 0) position = seek.position;
    const int read = manager->ReadRecordedStream(buffer, 3000);
    ASSERT_EQ(read, static_cast<int>(std::min<int64_t>(3000, 100000 - position))) << seek.offset;
    // The fake server's byte at offset n is n modulo 251, so data from a wrong offset shows up
    // unless the error is a multiple of 251.
    for (int i = 0; i < read; ++i) ASSERT_EQ(buffer[i], (position + i) % 251) << seek.offset << "+" << i;
    position += read;
  }
  EXPECT_EQ(manager->ReadRecordedStream(buffer, sizeof(buffer)), 0) << "the end of the file";
  // Opening takes one request, and the four seeks that move the position take one each. The seek
  // to the current position and the refused one need none.
  EXPECT_GE(CountRequests("GET", "/Videos/" + m_filmId + "/stream"), 5u) << "one range request per seek";

  // Another recording's stream replaces it; one that cannot open leaves none.
  LiveTvRecording small;
  small.name = "Small";
  small.streamBytes = 10;
  PVRRecording other;
  other.SetRecordingId(ServerRecordings().AddRecording(small));
  ASSERT_TRUE(manager->OpenRecordedStream(other));
  // The test has not closed anything itself, so this line comes from opening the second stream
  // over the first.
  EXPECT_TRUE(Logged(ADDON_LOG_INFO, "CloseRecordedStream - Closing recording stream"));
  EXPECT_EQ(manager->LengthRecordedStream(), 10);
  PVRRecording missing;
  missing.SetRecordingId("missing");
  EXPECT_FALSE(manager->OpenRecordedStream(missing));
  EXPECT_TRUE(Logged(ADDON_LOG_ERROR, "OpenRecordedStream - Failed to open recording stream: missing"));
  // The failed open has also dropped the 10-byte stream that was open before it, and the closing
  // call below has to cope with none.
  EXPECT_EQ(manager->ReadRecordedStream(buffer, sizeof(buffer)), -1);
  EXPECT_EQ(manager->LengthRecordedStream(), -1);
  manager->CloseRecordedStream();
}

}  // namespace
}  // namespace tunora::jellyfin::testing
