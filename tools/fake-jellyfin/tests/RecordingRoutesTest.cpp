/*
 * Runs HTTP requests against an in-process server to check its live TV timers, series timers,
 * recordings, user data, media segments and streams. The fixture class loads one JSON guide into
 * the server's state, adds an admin and a viewer, and starts listening; googletest builds it anew
 * for each test, so changes do not carry over. Tests send requests through Send and read the JSON
 * reply, and reach the same state through Recordings() for steps not taken over HTTP, such as
 * starting a recording. The clock is set by hand, so which episodes are over does not depend on
 * the day of the run. Two tests load fixtures into a separate ServerState.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <ctime>
#include <string>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "fakejellyfin/Fixture.h"
#include "TestClient.h"

namespace fakejellyfin {
namespace {

// The ChannelId that timer defaults carry when the request names no programme.
constexpr const char* kNoId = "00000000000000000000000000000000";

// Two channels with a weekly show, a timer, a series timer and two
// recordings, from a fixture as the program reads it.
constexpr const char* kRecordingFixture = R"({"LiveTv":{"Channels":[
  {"Id":"c1","Name":"One","Programs":[
    {"Id":"p1","Name":"Show","StartDate":"2024-01-01T20:00:00Z","EndDate":"2024-01-01T21:00:00Z","Overview":"First"},
    {"Id":"p2","Name":"Show","StartDate":"2024-01-02T20:00:00Z","EndDate":"2024-01-02T21:00:00Z"},
    {"Id":"p3","Name":"News","StartDate":"2024-01-02T21:00:00Z","EndDate":"2024-01-02T21:30:00Z"}]},
  {"Id":"c2","Name":"Two","Programs":[
    {"Id":"p4","Name":"Show","StartDate":"2024-01-03T20:00:00Z","EndDate":"2024-01-03T21:00:00Z","IsRepeat":true,
     "EpisodeTitle":"Again"}]}]},
 "Recordings":{
  "Timers":[{"Id":"t1","ProgramId":"p3","PrePaddingSeconds":60}],
  "Items":[
    {"Id":"r1","Name":"Film","StartDate":"2023-12-24T20:00:00Z","EndDate":"2023-12-24T22:00:00Z","Genres":["Drama"],
     "Overview":"A film","ProductionYear":1999,"PrimaryImageTag":"img","StreamBytes":1000,
     "Segments":[{"Type":"Commercial","StartTicks":1200000000,"EndTicks":1500000000},
                 {"Type":"Intro","StartTicks":0,"EndTicks":100000000}]}]}})";

// 2024-01-01T00:00:00Z, the night before the fixture's first programme.
constexpr std::time_t kBeforeTheGuide = 1704067200;

// Turns a reply back into text, so that a test can fetch defaults, change a member or two and post
// the whole object.
std::string Write(const Json::Value& value) { return Json::writeString(Json::StreamWriterBuilder(), value); }

// What a test sees of one response. The status stays 0 when httplib got no response, which matches
// none of the statuses the tests expect.
struct Reply {
  int status = 0;
  std::string body;
  Json::Value json;
  httplib::Headers headers;
};

class RecordingRoutesTest : public ::testing::Test {
 protected:
  // The clock is set before the fixture is loaded, because loading can schedule episodes of series
  // timers and leaves out those already over. The checks are EXPECT, as googletest's ASSERT macros
  // cannot be used in a constructor; a failed load is reported but the test body still runs.
  RecordingRoutesTest() {
    std::string error;
    m_server.State().SetNow(kBeforeTheGuide);
    EXPECT_TRUE(LoadFixture(kRecordingFixture, m_server.State(), error)) << error;
    m_adminId = m_server.State().AddUser("admin", "pw", true);
    m_userId = m_server.State().AddUser("viewer", "pw", false);
    m_admin = m_server.State().IssueToken(m_adminId, {"Test", "Box", "box-1", "1.0"}).token;
    m_user = m_server.State().IssueToken(m_userId, {"Test", "Box", "box-2", "1.0"}).token;
    EXPECT_TRUE(m_server.Start());
  }

  // Sends one request on a fresh connection. An empty token stands for the viewer's, so this
  // helper cannot send a request without credentials. A method other than GET or POST is sent as
  // DELETE, and the body is used for POST only.
  Reply Send(const std::string& method, const std::string& target, const std::string& body = "",
             const std::string& token = "", httplib::Headers headers = {}) {
    httplib::Client client("127.0.0.1", m_server.Port());
    // The token is appended as one more quoted parameter of the client header, after Version.
    headers.emplace("Authorization", std::string(kClientHeader) + ", Token=\"" + (token.empty() ? m_user : token) + "\"");
    httplib::Result result = method == "GET"    ? client.Get(target, headers)
                             : method == "POST" ? client.Post(target, headers, body, "application/json")
                                                : client.Delete(target, headers);
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.body = result->body;
    reply.headers = result->headers;
    // The result of the parse is ignored, since some bodies are not JSON, such as stream bytes;
    // tests of those read the raw body.
    Json::Reader().parse(result->body, reply.json);
    return reply;
  }

  // The recordings of the running server, not a copy: what a test changes here shows in the next
  // reply.
  LiveTvRecordings& Recordings() { return m_server.State().Recordings(); }

  FakeJellyfinServer m_server;
  // The ids name a user in a query or in the state; they do not authorize a request.
  std::string m_adminId;
  std::string m_userId;
  // The access tokens of the two users, for the authorization header. Only the admin's may delete
  // library items or change another user's data in these tests.
  std::string m_admin;
  std::string m_user;
};

TEST_F(RecordingRoutesTest, TimerDefaultsCreationAndDeletion) {
  Reply defaults = Send("GET", "/LiveTv/Timers/Defaults");
  EXPECT_EQ(defaults.status, 200);
  EXPECT_EQ(defaults.json["ChannelId"].asString(), kNoId);
  EXPECT_EQ(defaults.json["Days"].size(), 7u);
  EXPECT_FALSE(defaults.json.isMember("ProgramId"));
  // An unknown programme is answered with 500 here, not with 404.
  EXPECT_EQ(Send("GET", "/LiveTv/Timers/Defaults?programId=nope").status, 500);

  defaults = Send("GET", "/LiveTv/Timers/Defaults?programId=p1");
  EXPECT_EQ(defaults.json["ChannelId"].asString(), "c1");
  EXPECT_EQ(defaults.json["Name"].asString(), "Show");
  // Times are written with seven decimals, one digit per 100 ns tick, though the fixture gives
  // whole seconds.
  EXPECT_EQ(defaults.json["StartDate"].asString(), "2024-01-01T20:00:00.0000000Z");
  // The reply is posted back whole with one value changed, so the defaults must be acceptable as a
  // new timer as they stand.
  defaults.json["PostPaddingSeconds"] = 300;
  const std::string body = Write(defaults.json);
  EXPECT_EQ(Send("POST", "/LiveTv/Timers", body).status, 204);
  EXPECT_EQ(Send("POST", "/LiveTv/Timers", body).status, 400) << "one timer per programme";

  const Json::Value timers = Send("GET", "/LiveTv/Timers").json;
  // The new timer of p1 and the fixture's t1. The list goes by start, so p1 on 1 January comes
  // before p3 on 2 January.
  ASSERT_EQ(timers["Items"].size(), 2u);
  const Json::Value& timer = timers["Items"][0];
  EXPECT_EQ(timer["ProgramId"].asString(), "p1");
  EXPECT_EQ(timer["ChannelName"].asString(), "One");
  EXPECT_EQ(timer["Status"].asString(), "New");
  EXPECT_EQ(timer["PostPaddingSeconds"].asInt(), 300);
  EXPECT_TRUE(timer["IsPostPaddingRequired"].asBool());
  EXPECT_FALSE(timer.isMember("IsManual")) << "a real server never says";
  EXPECT_EQ(timers["Items"][1]["PrePaddingSeconds"].asInt(), 60) << "the fixture's timer, which starts later";

  // Defaults without a programme have no ProgramId, so the channel, the times and the name must be
  // filled in by hand.
  Json::Value manual = Send("GET", "/LiveTv/Timers/Defaults").json;
  manual["ChannelId"] = "c2";
  manual["StartDate"] = "2024-02-01T10:00:00Z";
  manual["EndDate"] = "2024-02-01T11:00:00Z";
  manual["Name"] = "Mine";
  EXPECT_EQ(Send("POST", "/LiveTv/Timers", Write(manual)).status, 204);
  // The fixture has no channel c9, and a timer on an unknown channel is refused.
  manual["ChannelId"] = "c9";
  EXPECT_EQ(Send("POST", "/LiveTv/Timers", Write(manual)).status, 400);

  const std::string id = timer["Id"].asString();
  EXPECT_EQ(Send("DELETE", "/LiveTv/Timers/" + id).status, 204);
  EXPECT_EQ(Send("DELETE", "/LiveTv/Timers/" + id).status, 404);
  // Three timers less the deleted one: t1 and the manual timer are left.
  EXPECT_EQ(Send("GET", "/LiveTv/Timers").json["Items"].size(), 2u);
}

TEST_F(RecordingRoutesTest, SeriesTimersMakeTimersOfTheirEpisodes) {
  Json::Value series = Send("GET", "/LiveTv/Timers/Defaults?programId=p1").json;
  // The days are replaced, not extended: the defaults may hold days of their own. 1 January 2024
  // is a Monday, so p1 falls on Monday, p2 on Tuesday and p4 on Wednesday.
  series["Days"] = Json::Value(Json::arrayValue);
  series["Days"].append("Monday");
  series["Days"].append("Wednesday");
  EXPECT_EQ(Send("POST", "/LiveTv/SeriesTimers", Write(series)).status, 204);
  // The same object becomes a second, wider rule. Its empty day list does not rule out any day, as
  // the Tuesday and Wednesday episodes it takes show.
  series["RecordAnyChannel"] = true;
  series["Days"] = Json::Value(Json::arrayValue);
  EXPECT_EQ(Send("POST", "/LiveTv/SeriesTimers", Write(series)).status, 204);

  const Json::Value list = Send("GET", "/LiveTv/SeriesTimers").json;
  // Both rules are named "Show", so the name does not order them; the one posted first is expected
  // first.
  ASSERT_EQ(list["Items"].size(), 2u);
  EXPECT_FALSE(list["Items"][0]["RecordAnyChannel"].asBool());
  EXPECT_EQ(list["Items"][0]["Days"].size(), 2u);
  EXPECT_TRUE(list["Items"][1]["RecordAnyChannel"].asBool());
  // The first rule records Monday's episode on its channel (Wednesday's
  // runs elsewhere); the second takes the two left, on any channel.
  std::string made;
  const Json::Value timers = Send("GET", "/LiveTv/Timers").json;
  // The fixture's t1 has no SeriesTimerId and is passed over. The first rule skips p2 for its day,
  // and p1 gets no second timer from the second rule.
  for (const Json::Value& timer : timers["Items"])
    if (timer.isMember("SeriesTimerId")) made += timer["ProgramId"].asString() + ";";
  EXPECT_EQ(made, "p1;p2;p4;");

  // Deleting the second rule removes its timers of p2 and p4, which leaves t1 and the first rule's
  // timer of p1.
  EXPECT_EQ(Send("DELETE", "/LiveTv/SeriesTimers/" + list["Items"][1]["Id"].asString()).status, 204);
  EXPECT_EQ(Send("GET", "/LiveTv/Timers").json["Items"].size(), 2u) << "its timers went with it";
  EXPECT_EQ(Send("POST", "/LiveTv/SeriesTimers", R"({"ProgramId":"nope"})").status, 500);
}

TEST_F(RecordingRoutesTest, DefaultsOfARepeatRecordEveryEpisode) {
  // No programme, a first showing and a repeat: p4 is the one programme the fixture marks with
  // IsRepeat, and it turns both "new only" settings off.
  const struct {
    const char* query;
    bool newOnly;
  } cases[] = {{"", true}, {"?programId=p1", true}, {"?programId=p4", false}};
  for (const auto& c : cases) {
    const Json::Value defaults = Send("GET", std::string("/LiveTv/Timers/Defaults") + c.query).json;
    // The type is that of a series timer even though the same object can be posted to
    // /LiveTv/Timers for a single recording.
    EXPECT_EQ(defaults["Type"].asString(), "SeriesTimer") << c.query;
    EXPECT_EQ(defaults["RecordNewOnly"].asBool(), c.newOnly) << c.query;
    EXPECT_EQ(defaults["SkipEpisodesInLibrary"].asBool(), c.newOnly) << c.query;
    EXPECT_TRUE(defaults["RecordAnyTime"].asBool()) << c.query;
    EXPECT_EQ(defaults["KeepUntil"].asString(), "UntilDeleted") << c.query;
  }
}

TEST_F(RecordingRoutesTest, AnEpisodeDeletedAloneStaysListedAsCancelled) {
  const Json::Value series = Send("GET", "/LiveTv/Timers/Defaults?programId=p1").json;
  ASSERT_EQ(Send("POST", "/LiveTv/SeriesTimers", Write(series)).status, 204);
  // Added straight to the state with nothing but a name, so it schedules no episode and serves
  // only to test the order of the list. By character code "Show" would come first, as 'S' is 83
  // and 'a' is 97.
  LiveTvSeriesTimer other;
  other.name = "another";  // before "Show" without regard to letter case
  Recordings().AddSeriesTimer(other);
  const Json::Value seriesList = Send("GET", "/LiveTv/SeriesTimers").json;
  ASSERT_EQ(seriesList["Items"].size(), 2u);
  EXPECT_EQ(seriesList["Items"][0]["Name"].asString(), "another") << "by name";

  Json::Value timers = Send("GET", "/LiveTv/Timers").json;
  std::string starts;
  // The first ten characters are the date. The entries are p1, p2 and then t1, which starts an
  // hour after p2; p4 is absent because the rule keeps to the channel of p1.
  for (const Json::Value& timer : timers["Items"]) starts += timer["StartDate"].asString().substr(0, 10) + ";";
  EXPECT_EQ(starts, "2024-01-01;2024-01-02;2024-01-02;") << "by start";
  // A copy, not a reference, because timers is assigned again below while the episode's id is
  // still needed.
  const Json::Value episode = timers["Items"][0];
  ASSERT_TRUE(episode.isMember("SeriesTimerId"));
  // The answer is 204 as for a one-shot timer, but the entry keeps its place in the list and only
  // its status changes.
  EXPECT_EQ(Send("DELETE", "/LiveTv/Timers/" + episode["Id"].asString()).status, 204);
  timers = Send("GET", "/LiveTv/Timers").json;
  ASSERT_EQ(timers["Items"].size(), 3u) << "still listed";
  EXPECT_EQ(timers["Items"][0]["Id"].asString(), episode["Id"].asString());
  EXPECT_EQ(timers["Items"][0]["Status"].asString(), "Cancelled");

  // A one-shot timer goes.
  EXPECT_EQ(Send("DELETE", "/LiveTv/Timers/t1").status, 204);
  // The cancelled episode still counts, so three entries less t1 make two.
  EXPECT_EQ(Send("GET", "/LiveTv/Timers").json["Items"].size(), 2u);
}

TEST_F(RecordingRoutesTest, AnEpisodeBeingRecordedIsNamedByItsSeries) {
  Json::Value timer = Send("GET", "/LiveTv/Timers/Defaults?programId=p4").json;
  ASSERT_EQ(Send("POST", "/LiveTv/Timers", Write(timer)).status, 204);
  // The test takes no id from the POST, so it finds the new timer in the state by its programme.
  std::string timerId;
  for (const LiveTvTimer& entry : Recordings().Timers())
    if (entry.programId == "p4") timerId = entry.id;
  ASSERT_FALSE(Recordings().StartRecording(timerId, 0).empty());
  // Query names in any letter case, as the real server reads them.
  const Json::Value list = Send("GET", "/LiveTv/Recordings?userid=" + m_userId + "&FIELDS=DateCreated").json;
  // The running recording of 3 January comes first and the fixture's film r1 second. UserData and
  // DateCreated are checked on the film, because a recording in progress carries neither.
  ASSERT_EQ(list["Items"].size(), 2u);
  EXPECT_EQ(list["Items"][0]["Name"].asString(), "Show");
  EXPECT_EQ(list["Items"][0]["EpisodeTitle"].asString(), "Again");
  EXPECT_TRUE(list["Items"][1].isMember("UserData")) << "userid names the user";
  EXPECT_TRUE(list["Items"][1].isMember("DateCreated")) << "FIELDS names the fields";
}

// Loads a fixture straight into a state, without a server or the shared guide, to show that
// loading alone schedules the episodes.
TEST(RecordingsFixtureTest, SeriesTimersOfTheFixtureScheduleTheirEpisodes) {
  ServerState state;
  state.SetNow(kBeforeTheGuide + 86400);  // Tuesday 00:00: Monday's episode is over
  std::string error;
  // Of the three episodes, p1 has ended and p3 already has the timer t3, so the series timer s1
  // adds one timer only, for p2.
  ASSERT_TRUE(LoadFixture(R"({"LiveTv":{"Channels":[{"Id":"c1","Name":"One","Programs":[
      {"Id":"p1","Name":"Show","StartDate":"2024-01-01T20:00:00Z","EndDate":"2024-01-01T21:00:00Z"},
      {"Id":"p2","Name":"Show","StartDate":"2024-01-02T20:00:00Z","EndDate":"2024-01-02T21:00:00Z"},
      {"Id":"p3","Name":"Show","StartDate":"2024-01-03T20:00:00Z","EndDate":"2024-01-03T21:00:00Z"}]}]},
    "Recordings":{"SeriesTimers":[{"Id":"s1","ProgramId":"p1","Days":["Tuesday","Wednesday"]}],
      "Timers":[{"Id":"t3","ProgramId":"p3"}]}})",
                          state, error))
      << error;
  std::string made;
  // A timer made by a series is written as programme<series, others as the programme alone. The
  // state lists p3 before the earlier p2, so this order is not by start, unlike that of the route.
  for (const LiveTvTimer& timer : state.Recordings().Timers())
    made += timer.programId + (timer.seriesTimerId.empty() ? ";" : "<" + timer.seriesTimerId + ";");
  EXPECT_EQ(made, "p3;p2<s1;") << "the fixture's own timer of p3 stays as it is";
}

TEST_F(RecordingRoutesTest, SeriesTimersLeaveOutEpisodesThatHaveEnded) {
  // Tuesday 20:30: Monday's episode is over, Tuesday's is on the air.
  m_server.State().SetNow(kBeforeTheGuide + 86400 + 20 * 3600 + 1800);
  // A programme that is over can still supply defaults; p1 ended on Monday at 21:00.
  Json::Value series = Send("GET", "/LiveTv/Timers/Defaults?programId=p1").json;
  // Without this the rule would stay on channel c1 and miss p4, which runs on c2.
  series["RecordAnyChannel"] = true;
  EXPECT_EQ(Send("POST", "/LiveTv/SeriesTimers", Write(series)).status, 204);
  std::string made;
  const Json::Value timers = Send("GET", "/LiveTv/Timers").json;
  for (const Json::Value& timer : timers["Items"])
    if (timer.isMember("SeriesTimerId")) made += timer["ProgramId"].asString() + ";";
  // What counts is the end of an episode, not its start: p2 began at 20:00 but runs until 21:00,
  // so at 20:30 it is still scheduled.
  EXPECT_EQ(made, "p2;p4;");
}

TEST_F(RecordingRoutesTest, RecordingsInProgressAndFinishedAreShapedApart) {
  const std::string recordingId = Recordings().StartRecording("t1", 10);
  // StartRecording returns the id of the new recording; an empty one means that none was started.
  ASSERT_FALSE(recordingId.empty());
  Json::Value list = Send("GET", "/LiveTv/Recordings?UserId=" + m_userId + "&Fields=Overview,DateCreated").json;
  ASSERT_EQ(list["Items"].size(), 2u);
  // This refers into list, as running does below, so neither may be used once list is assigned
  // again after the recording is finished.
  const Json::Value& finished = list["Items"][1];
  // On a const value JsonCpp gives null for an absent member too, so this passes whether ChannelId
  // is null or left out.
  EXPECT_TRUE(finished["ChannelId"].isNull());
  EXPECT_FALSE(finished.isMember("Status"));
  EXPECT_FALSE(finished.isMember("StartDate"));
  // Two hours are 7200 seconds, at 10,000,000 ticks a second.
  EXPECT_EQ(finished["RunTimeTicks"].asInt64(), 72000000000);
  EXPECT_EQ(finished["Overview"].asString(), "A film");
  EXPECT_FALSE(finished.isMember("Genres")) << "not asked for";
  EXPECT_EQ(finished["ImageTags"]["Primary"].asString(), "img");
  EXPECT_FALSE(finished["UserData"]["Played"].asBool());
  // Newest first; the one being written carries its name, dates, status
  // and timer, and no channel.
  const Json::Value& running = list["Items"][0];
  EXPECT_EQ(running["Status"].asString(), "InProgress");
  EXPECT_EQ(running["Name"].asString(), "News");
  EXPECT_EQ(running["TimerId"].asString(), "t1");
  EXPECT_EQ(running["EndDate"].asString(), "2024-01-02T21:30:00.0000000Z");
  // Overview and DateCreated were asked for and a user was named, yet a running recording leaves
  // them out along with the channel and programme.
  for (const char* member : {"ChannelId", "ChannelName", "ProgramId", "Overview", "DateCreated", "UserData"})
    EXPECT_FALSE(running.isMember(member)) << member;
  EXPECT_EQ(Send("GET", "/LiveTv/Timers").json["Items"][0]["Status"].asString(), "InProgress");

  EXPECT_TRUE(Recordings().FinishRecording(recordingId));
  list = Send("GET", "/LiveTv/Recordings?Fields=Genres").json;
  // Once finished, the News recording takes the shape of a library item, but keeps its place
  // before the older film.
  EXPECT_TRUE(list["Items"][0]["ChannelId"].isNull());
  EXPECT_FALSE(list["Items"][0].isMember("UserData")) << "no user asked";
  EXPECT_EQ(list["Items"][1]["Genres"][0].asString(), "Drama");
  EXPECT_EQ(Send("GET", "/LiveTv/Timers").json["Items"].size(), 0u) << "a finished timer leaves the list";
}

TEST_F(RecordingRoutesTest, LibraryDeletionNeedsPermissionAndAFinishedRecording) {
  const std::string running = Recordings().StartRecording("t1", 0);
  // The same status 401 has two causes here: the viewer lacks the right to delete, and in the next
  // request the admin has it but the recording is not finished.
  EXPECT_EQ(Send("DELETE", "/Items/r1").status, 401) << "a user without delete permission";
  EXPECT_EQ(Send("DELETE", "/Items/" + running, "", m_admin).status, 401) << "still being written";
  EXPECT_EQ(Send("DELETE", "/Items/r1", "", m_admin).status, 204);
  EXPECT_EQ(Send("DELETE", "/Items/r1", "", m_admin).status, 404);
  // The live TV route does what the library route refused: it removes a recording in progress, and
  // it does so for the viewer.
  EXPECT_EQ(Send("DELETE", "/LiveTv/Recordings/" + running).status, 204);
  EXPECT_TRUE(Recordings().Recordings().empty());
  EXPECT_TRUE(Recordings().Timers().empty()) << "its timer went with it";
}

TEST_F(RecordingRoutesTest, UserDataChangesAnswerTheUserData) {
  Reply reply = Send("POST", "/UserPlayedItems/r1?userId=" + m_userId, "{}");
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.json["Played"].asBool());
  EXPECT_EQ(reply.json["PlayCount"].asInt(), 1);
  EXPECT_EQ(reply.json["ItemId"].asString(), "r1");

  // The body names the position alone, 90 seconds in ticks. Members it leaves out keep their
  // values, so the item is still played.
  reply = Send("POST", "/UserItems/r1/UserData?userId=" + m_userId, R"({"PlaybackPositionTicks":900000000})");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.json["PlaybackPositionTicks"].asInt64(), 900000000);
  EXPECT_TRUE(reply.json["Played"].asBool());
  EXPECT_EQ(Recordings().UserData(m_userId, "r1").playbackPositionTicks, 900000000);
  EXPECT_EQ(Recordings().UserData(m_adminId, "r1").playbackPositionTicks, 0) << "per user";

  // Marking the item unplayed also puts the saved position back to 0.
  reply = Send("DELETE", "/UserPlayedItems/r1?userId=" + m_userId);
  EXPECT_EQ(reply.status, 200);
  EXPECT_FALSE(reply.json["Played"].asBool());
  EXPECT_EQ(reply.json["PlaybackPositionTicks"].asInt64(), 0);

  EXPECT_EQ(Send("POST", "/UserPlayedItems/r1?userId=" + m_adminId, "{}").status, 403) << "another user's data";
  // The admin may change the viewer's data, while the viewer was refused the reverse.
  EXPECT_EQ(Send("POST", "/UserPlayedItems/r1?userId=" + m_userId, "{}", m_admin).status, 200);
  EXPECT_EQ(Send("POST", "/UserPlayedItems/nope?userId=" + m_userId, "{}").status, 404);
}

TEST_F(RecordingRoutesTest, MediaSegmentsByType) {
  // Without a filter both segments of r1 are returned; several types are joined by commas. A type
  // that r1 lacks gives an empty list with status 200, whereas an unknown item gives 404.
  const struct {
    const char* query;
    size_t count;
  } cases[] = {{"", 2}, {"?includeSegmentTypes=Commercial", 1}, {"?includeSegmentTypes=Intro,Commercial", 2},
               {"?includeSegmentTypes=Outro", 0}};
  for (const auto& c : cases) {
    const Reply reply = Send("GET", std::string("/MediaSegments/r1") + c.query);
    EXPECT_EQ(reply.status, 200) << c.query;
    EXPECT_EQ(reply.json["Items"].size(), c.count) << c.query;
  }
  const Json::Value segment = Send("GET", "/MediaSegments/r1?includeSegmentTypes=Commercial").json["Items"][0];
  // In ticks, the commercial runs from second 120 to second 150.
  EXPECT_EQ(segment["StartTicks"].asInt64(), 1200000000);
  EXPECT_EQ(segment["EndTicks"].asInt64(), 1500000000);
  EXPECT_EQ(segment["ItemId"].asString(), "r1");
  EXPECT_EQ(Send("GET", "/MediaSegments/nope").status, 404);
}

TEST_F(RecordingRoutesTest, StreamServesByteRanges) {
  Reply whole = Send("GET", "/Videos/r1/stream?static=true");
  EXPECT_EQ(whole.status, 200);
  ASSERT_EQ(whole.body.size(), 1000u);
  // The byte at offset n is n modulo 251, so offset 600 holds 98. The cast matters for values
  // above 127, which a signed char would show as negative.
  EXPECT_EQ(static_cast<unsigned char>(whole.body[600]), 600 % 251);
  EXPECT_EQ(httplib::detail::get_header_value(whole.headers, "Accept-Ranges", 0, ""), std::string("bytes"));

  // An open range runs to the last byte, so 600 to 999 are 400 bytes of the 1000.
  const Reply part = Send("GET", "/Videos/r1/stream?static=true", "", "", {{"Range", "bytes=600-"}});
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.body, whole.body.substr(600));
  EXPECT_EQ(httplib::detail::get_header_value(part.headers, "Content-Range", 0, ""), std::string("bytes 600-999/1000"));
  EXPECT_EQ(httplib::detail::get_header_value(part.headers, "Content-Length", 0, ""), std::string("400"));
  // Offsets end at 999, so a range that starts at 1000 has no byte to serve.
  EXPECT_EQ(Send("GET", "/Videos/r1/stream", "", "", {{"Range", "bytes=1000-"}}).status, 416);
  // back() is the latest request, so this check must come before another one is sent.
  EXPECT_EQ(m_server.Requests().All().back().status, 206) << "as logged; httplib then refused the range";

  // A plain client is needed because Send adds a token to each request.
  httplib::Client anonymous("127.0.0.1", m_server.Port());
  EXPECT_EQ(anonymous.Get("/Videos/r1/stream")->status, 401);
}

TEST_F(RecordingRoutesTest, FixtureEntriesNeedReadableDates) {
  // A state apart from the server's, reused for the three loads, of which only the second
  // succeeds.
  ServerState state;
  std::string error;
  EXPECT_FALSE(LoadFixture(R"({"Recordings":{"Items":[{"Name":"Odd","StartDate":"soon"}]}})", state, error));
  EXPECT_NE(error.find("'Odd' has no readable StartDate"), std::string::npos) << error;
  // StreamBytes is accepted as text too. Its value is far above the limit of 64 MiB, 67,108,864
  // bytes, and is cut down to it instead of failing the load.
  EXPECT_TRUE(LoadFixture(R"({"Recordings":{"Items":[{"StartDate":"2024-01-01T00:00:00Z",
      "EndDate":"2024-01-01T01:00:00Z","StreamBytes":"99999999999"}]}})", state, error)) << error;
  EXPECT_EQ(state.Recordings().Recordings().at(0).streamBytes, 64u * 1024 * 1024) << "capped";
  // A number where a list is expected makes the load fail, and the error names the member.
  EXPECT_FALSE(LoadFixture(R"({"Recordings":{"Timers":7}})", state, error));
  EXPECT_NE(error.find("Timers"), std::string::npos) << error;
}

}  // namespace
}  // namespace fakejellyfin
