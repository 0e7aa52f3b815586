/*
 * Checks the channel and programme lists the fake server sends over HTTP, and the fixture loading
 * that fills them. A new server is loaded, given a user and a token, and started for every
 * GuideRoutesTest case, so a clock set in one does not reach the next. Requests go through Get,
 * which parses the answer, and Names turns its items into one string that shows order and count
 * together. The checks of loading errors and moved dates call LoadFixture on a ServerState of
 * their own, without HTTP.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>

#include <ctime>
#include <string>
#include <vector>

#include "fakejellyfin/FakeJellyfinServer.h"
#include "fakejellyfin/Fixture.h"
#include "TestClient.h"

namespace fakejellyfin {
namespace {

// Two channels and a day of programmes, from a fixture as the program reads it.
constexpr const char* kGuideFixture = R"({"LiveTv":{"Channels":[
  {"Id":"c2","Name":"zebra tv","ChannelNumber":7},
  {"Id":"c1","Name":"Arte","ChannelNumber":"5.1","PrimaryImageTag":"arte-tag","Programs":[
    {"Id":"p2","Name":"Late","StartDate":"2024-01-02T22:00:00Z","EndDate":"2024-01-02T23:00:00.0000000Z"},
    {"Id":"p1","Name":"Early","StartDate":"2024-01-02T06:00:00Z","EndDate":"2024-01-02T07:00:00Z",
     "Overview":"Morning news","Genres":["News","Talk"],"IndexNumber":"3","IsPremiere":true,
     "PrimaryImageTag":"early-tag"},
    {"Id":"p3","Name":"Noon","StartDate":"2024-01-02T12:00:00Z","EndDate":"2024-01-02T13:00:00Z",
     "IsPremiere":false}]}]}})";

class GuideRoutesTest : public ::testing::Test {
 protected:
  // Uses EXPECT because googletest's ASSERT macros return from the function, which a constructor
  // does not allow; a failed step is recorded and the rest still runs. The token is issued
  // directly by the state, so these tests do not depend on the login route.
  GuideRoutesTest() {
    std::string error;
    EXPECT_TRUE(LoadFixture(kGuideFixture, m_server.State(), error)) << error;
    const std::string userId = m_server.State().AddUser("viewer", "pw", false);
    m_token = m_server.State().IssueToken(userId, {"Test", "Box", "box-1", "1.0"}).token;
    EXPECT_TRUE(m_server.Start());
  }

  // Sends the token and expects status 200, so a request meant to fail has to use its own client.
  // Without a response it returns a null value, on which the lookups in the tests find nothing
  // instead of crashing.
  Json::Value Get(const std::string& target) {
    httplib::Client client("127.0.0.1", m_server.Port());
    const auto result = client.Get(target, {{"Authorization", std::string(kClientHeader) + ", Token=\"" + m_token + "\""}});
    EXPECT_TRUE(result);
    if (!result) return {};
    EXPECT_EQ(result->status, 200) << target;
    Json::Value answer;
    Json::Reader().parse(result->body, answer);
    return answer;
  }

  // Ends each name with ";", so "Arte;zebra tv;" fixes both the order and the number of items. No
  // items give "".
  static std::string Names(const Json::Value& answer) {
    std::string names;
    for (const Json::Value& item : answer["Items"]) names += item["Name"].asString() + ";";
    return names;
  }

  FakeJellyfinServer m_server;
  std::string m_token;
};

// The fixture lists "zebra tv" before "Arte", so the expected order cannot come from the order of
// loading.
TEST_F(GuideRoutesTest, ChannelsSortedByNameWithNumbersAsTextAndImages) {
  const Json::Value all = Get("/LiveTv/Channels?SortBy=SortName&EnableImages=true");
  EXPECT_EQ(Names(all), "Arte;zebra tv;");
  EXPECT_EQ(all["TotalRecordCount"].asInt(), 2);
  EXPECT_EQ(all["Items"][0]["ChannelNumber"], "5.1");
  // Json values compare by type as well as content: the fixture's number 7 has to arrive as the
  // text "7", and a numeric 7 would fail here.
  EXPECT_EQ(all["Items"][1]["ChannelNumber"], "7");
  EXPECT_EQ(all["Items"][0]["ImageTags"]["Primary"], "arte-tag");
  // This channel has no PrimaryImageTag, so the whole ImageTags member is left out, not sent
  // empty.
  EXPECT_FALSE(all["Items"][1].isMember("ImageTags"));

  const Json::Value limited = Get("/LiveTv/Channels?Limit=1&EnableImages=false");
  EXPECT_EQ(Names(limited), "Arte;");
  // The total counts the matches before Limit is applied: one item is sent, but the total stays 2.
  EXPECT_EQ(limited["TotalRecordCount"].asInt(), 2);
  EXPECT_FALSE(limited["Items"][0].isMember("ImageTags"));

  // Uses a plain client because Get would add the token and expect 200.
  EXPECT_EQ(httplib::Client("127.0.0.1", m_server.Port()).Get("/LiveTv/Channels")->status, 401) << "no token";
}

TEST_F(GuideRoutesTest, ChannelsCarryTheProgrammeAiringNowUnlessAskedNotTo) {
  m_server.State().SetNow(1704177000);  // 2024-01-02T06:30:00Z, during "Early"
  const Json::Value channels = Get("/LiveTv/Channels?EnableImages=false&Fields=Overview");
  // Refers into channels, which has to outlive it. Both are const, and that matters for the
  // isMember checks: looking up a missing key in a non-const Json::Value would add it as null.
  const Json::Value& current = channels["Items"][0]["CurrentProgram"];
  EXPECT_EQ(current["Name"], "Early");
  EXPECT_EQ(current["Id"], "p1");
  EXPECT_EQ(current["ChannelId"], "c1");
  EXPECT_EQ(current["Overview"], "Morning news") << "the fields asked for";
  EXPECT_FALSE(current.isMember("ImageTags")) << "no images asked for";
  EXPECT_FALSE(channels["Items"][1].isMember("CurrentProgram")) << "nothing airs on it";

  // The two queries differ in the case of the parameter's name and of its value, and both have to
  // switch the member off.
  for (const char* query : {"AddCurrentProgram=false", "addCurrentProgram=False"}) {
    const Json::Value bare = Get(std::string("/LiveTv/Channels?") + query);
    EXPECT_FALSE(bare["Items"][0].isMember("CurrentProgram")) << query;
  }
  // The end of a programme is exclusive: at exactly 07:00 "Early" no longer airs, and "Noon"
  // starts only at 12:00, so no programme is current.
  m_server.State().SetNow(1704178800);  // 07:00, when "Early" has ended
  EXPECT_FALSE(Get("/LiveTv/Channels")["Items"][0].isMember("CurrentProgram"));
}

TEST_F(GuideRoutesTest, ProgrammesOfTheWindowSortedByStart) {
  // "Early" starts exactly at the minimum and "Late" exactly at the maximum, so either would drop
  // out if its bound were exclusive. The fixture lists them as Late, Early, Noon, which makes the
  // sorting visible.
  const Json::Value day = Get("/LiveTv/Programs?ChannelIds=c1,c2&MinStartDate=2024-01-02T06%3a00%3a00Z"
                              "&MaxStartDate=2024-01-02T22%3a00%3a00Z&SortBy=StartDate");
  EXPECT_EQ(Names(day), "Early;Noon;Late;") << "both bounds included";
  // The fixture writes this date without a fraction; the answer has seven decimal places.
  EXPECT_EQ(day["Items"][0]["StartDate"], "2024-01-02T06:00:00.0000000Z");
  EXPECT_EQ(day["Items"][0]["ChannelId"], "c1");

  // One second past 06:00:00 leaves out "Early". "Noon" and "Late" remain, so the total is 2 while
  // Limit=1 sends just "Noon".
  const Json::Value limited = Get("/LiveTv/Programs?ChannelIds=c1&MinStartDate=2024-01-02T06%3A00%3A01Z&Limit=1");
  EXPECT_EQ(Names(limited), "Noon;");
  EXPECT_EQ(limited["TotalRecordCount"].asInt(), 2);
  EXPECT_EQ(Names(Get("/LiveTv/Programs?ChannelIds=c2")), "");
}

TEST_F(GuideRoutesTest, ProgrammeMembersOnlyWhenARealServerSendsThem) {
  // No dates are given, so the first two programmes by start are "Early" and "Noon". "Early" has
  // an overview, genres and an image tag in the fixture, so their absence below comes from the
  // request, not from missing data.
  const Json::Value plain = Get("/LiveTv/Programs?ChannelIds=c1&EnableImages=false&Limit=2");
  const Json::Value& early = plain["Items"][0];
  for (const char* member : {"Overview", "Genres", "ChannelName", "ImageTags", "IsNew", "ShortOverview"})
    EXPECT_FALSE(early.isMember(member)) << member;
  EXPECT_TRUE(early["IsPremiere"].asBool());
  // The fixture gives IndexNumber as the text "3"; it is sent as a number.
  EXPECT_EQ(early["IndexNumber"].asInt(), 3);
  // "Noon" has IsPremiere set to false in the fixture, and the member is still left out.
  EXPECT_FALSE(plain["Items"][1].isMember("IsPremiere")) << "sent only when true";
  EXPECT_FALSE(plain["Items"][1].isMember("IndexNumber"));

  // EnableImages is not given here, yet the image tag is expected below: images are sent unless
  // switched off.
  const Json::Value full = Get("/LiveTv/Programs?ChannelIds=c1&Fields=Overview,ChannelInfo,Genres&Limit=2");
  EXPECT_EQ(full["Items"][0]["Overview"], "Morning news");
  EXPECT_EQ(full["Items"][0]["Genres"][1], "Talk");
  EXPECT_EQ(full["Items"][0]["ChannelName"], "Arte");
  EXPECT_EQ(full["Items"][0]["ImageTags"]["Primary"], "early-tag");
  EXPECT_EQ(full["Items"][1]["Genres"].size(), 0u);
}

TEST_F(GuideRoutesTest, FixtureRefusesChannelsWithoutNameAndProgrammesWithoutDates) {
  // Pairs of a fixture text and the exact error it has to give. The second has an unreadable
  // StartDate and no EndDate, and the message names the programme so that it can be found in a
  // long fixture.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"LiveTv":{"Channels":[{"Id":"x"}]}})", "a channel without a name"},
      {R"({"LiveTv":{"Channels":[{"Name":"A","Programs":[{"Name":"P","StartDate":"soon"}]}]}})",
       "the programme 'P' has no readable StartDate or EndDate"},
  };
  for (const auto& [text, reason] : bad) {
    // A new state for each text, so nothing loaded by one case can affect the next.
    ServerState state;
    std::string error;
    EXPECT_FALSE(LoadFixture(text, state, error)) << text;
    EXPECT_EQ(error, reason);
  }
}

// DatesFrom names the fixture day that becomes today. With 2024-01-02 as today, the daily block's
// From of 2024-01-01 becomes yesterday, and its 3 days are yesterday, today and tomorrow.
TEST(FixtureDates, DailyProgrammesRepeatAndDatesFromMovesTheFixtureToToday) {
  ServerState state;
  const std::time_t now = 1797500000;  // 2026-12-17T09:33:20Z
  // Set before loading, since the expected times below are counted from the day of this clock.
  state.SetNow(now);
  std::string error;
  ASSERT_TRUE(LoadFixture(R"({"DatesFrom":"2024-01-02",
    "LiveTv":{"Channels":[{"Id":"c1","Name":"News","Programs":[
        {"Id":"once","Name":"Special","StartDate":"2024-01-02T20:00:00Z","EndDate":"2024-01-02T21:00:00Z"}],
      "Daily":{"From":"2024-01-01","Days":3,"Programs":[{"Time":"06:30","Minutes":90,"Name":"Morning","Genres":["News"]}]}}]},
    "Recordings":{"Items":[{"Id":"r1","Name":"Old","ChannelId":"c1","StartDate":"2024-01-01T10:00:00Z",
      "EndDate":"2024-01-01T11:00:00Z","DateCreated":"2024-01-01T11:00:00Z"}]}})",
                          state, error))
      << error;
  // Integer division drops the time of day: 1797500000 / 86400 is 20804, and times 86400 that is
  // 1797465600, midnight UTC of the same day.
  const std::time_t today = now / 86400 * 86400;
  // The window runs from 1970 to ten days ahead, so programmes left at their 2024 dates would be
  // returned too and fail the checks of the starts.
  const auto programs = state.Guide().ProgramsStartingBetween({"c1"}, 0, today + 10 * 86400);
  ASSERT_EQ(programs.size(), 4u);
  // By start: yesterday's morning, today's, the special tonight, tomorrow's.
  for (const size_t index : {0u, 1u, 3u}) {
    EXPECT_EQ(programs[index].name, "Morning");
    EXPECT_EQ(programs[index].end - programs[index].start, 90 * 60);
    EXPECT_EQ(programs[index].genres, std::vector<std::string>{"News"});
  }
  EXPECT_EQ(programs[0].start, today - 86400 + 6 * 3600 + 1800) << "the From day is the day before DatesFrom";
  EXPECT_EQ(programs[1].start, today + 6 * 3600 + 1800);
  EXPECT_EQ(programs[2].start, today + 20 * 3600) << "written programmes move too";
  EXPECT_EQ(programs[3].start, today + 86400 + 6 * 3600 + 1800);
  EXPECT_EQ(state.Recordings().FindRecording("r1")->dateCreated, today - 86400 + 11 * 3600);

  // The daily cases lack a From day, have a negative number of Days, an hour past 23, and no
  // Minutes. Equal messages show that one check covers several mistakes.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"DatesFrom":"yesterday"})", "\"DatesFrom\" is not a day (YYYY-MM-DD)"},
      {R"({"LiveTv":{"Channels":[{"Name":"A","Daily":{"Days":2}}]}})",
       "the daily programmes of 'A' need a From day (YYYY-MM-DD) and from 0 to 366 Days"},
      {R"({"LiveTv":{"Channels":[{"Name":"A","Daily":{"From":"2024-01-01","Days":-1}}]}})",
       "the daily programmes of 'A' need a From day (YYYY-MM-DD) and from 0 to 366 Days"},
      {R"({"LiveTv":{"Channels":[{"Name":"A","Daily":{"From":"2024-01-01","Programs":[{"Time":"25:00","Minutes":5}]}}]}})",
       "a daily programme of 'A' needs a Time (HH:MM) and from 1 to 1440 Minutes"},
      {R"({"LiveTv":{"Channels":[{"Name":"A","Daily":{"From":"2024-01-01","Programs":[{"Time":"05:00"}]}}]}})",
       "a daily programme of 'A' needs a Time (HH:MM) and from 1 to 1440 Minutes"},
  };
  for (const auto& [text, reason] : bad) {
    ServerState refused;
    EXPECT_FALSE(LoadFixture(text, refused, error)) << text;
    // The same error string serves all the loads, so equality also shows that a new message
    // replaces the old one instead of being added to it.
    EXPECT_EQ(error, reason);
  }
}

}  // namespace
}  // namespace fakejellyfin
