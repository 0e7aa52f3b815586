// The connection manager against a loopback ping server, under virtual time:
// the test steps the clock to the end of each sleep the manager starts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tunora/ConnectionManager.h"
#include "tunora/utilities/tests/InProcessHost.h"
#include "tunora/utilities/tests/LoopbackServer.h"
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora {
namespace {

using namespace std::chrono_literals;
using utilities::testing::ManualClock;

// What the listener saw, in order, with the thread it came on.
struct Event {
  std::string what;  // "state 7", "establish", "lost"
  std::thread::id thread;
};

class FakeListener : public IConnectionListener {
 public:
  void ReportConnectionState(const std::string& connection, PVR_CONNECTION_STATE state,
                             const std::string& message) override {
    Record("state " + std::to_string(state));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connection = connection;
    m_message = message;
  }
  void ConnectionLost() override { Record("lost"); }
  // Stands for the instance's set-up, whose refresh requests to the host
  // come before it returns.
  bool ConnectionEstablished() override {
    Record("establish");
    return m_establishes;
  }

  std::vector<Event> Events() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  std::vector<std::string> What() {
    std::vector<std::string> what;
    for (const Event& event : Events()) what.push_back(event.what);
    return what;
  }
  // Forgets what was seen so far.
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
  }
  std::string Connection() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connection;
  }

  std::atomic<bool> m_establishes{true};

 private:
  void Record(const std::string& what) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back({what, std::this_thread::get_id()});
  }

  std::mutex m_mutex;
  std::vector<Event> m_events;
  std::string m_connection;
  std::string m_message = "unset";
};

mivu::host::HostConfig QuickGiveUpConfig() {
  mivu::host::HostConfig config;
  config.connectTimeoutSeconds = 2;
  config.lowSpeedTimeSeconds = 1;
  return config;
}

class ConnectionManagerTest : public ::testing::Test {
 protected:
  ConnectionManagerTest()
      : m_host(QuickGiveUpConfig()), m_server([this](httplib::Server& server) {
          server.Get("/System/Ping", [this](const httplib::Request&, httplib::Response& response) {
            ++m_pings;
            if (m_up)
              response.set_content("\"Jellyfin Server\"", "application/json");
            else
              response.status = 503;
          });
        }) {
    Settings().Set("jellyfinServerAddress", m_server.Url(""));
    Settings().Set("connectioncheckinterval", 60);
    Settings().Set("connectionchecktimeout", 2);
  }

  mivu::host::SettingsStore& Settings() { return m_host.Host().Settings(); }

  std::unique_ptr<ConnectionManager> MakeManager() {
    return std::make_unique<ConnectionManager>(m_listener, std::make_shared<InstanceSettings>(), m_clock);
  }

  // Starts the manager and waits (in real time) until it sleeps after its
  // first pass; answers the length of that sleep.
  std::chrono::milliseconds Start(ConnectionManager& manager) {
    const size_t begun = m_clock->WaitsBegun();
    manager.Start();
    EXPECT_TRUE(m_clock->AwaitWaitsBegun(begun + 1)) << "the manager never slept";
    return m_clock->TimeToNextDeadline();
  }

  // Ends the manager's current sleep and waits until it sleeps again after
  // one more pass; answers the length of the new sleep.
  std::chrono::milliseconds NextPass() {
    const size_t begun = m_clock->WaitsBegun();
    m_clock->Advance(m_clock->TimeToNextDeadline());
    EXPECT_TRUE(m_clock->AwaitWaitsBegun(begun + 1)) << "the manager never slept again";
    return m_clock->TimeToNextDeadline();
  }

  size_t ErrorLines() {
    size_t count = 0;
    for (const auto& line : m_host.Host().Log().Lines())
      if (line.level == ADDON_LOG_ERROR && line.text.starts_with("tivra-pvr - Process - unable to connect to: "))
        ++count;
    return count;
  }

  std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
  utilities::testing::InProcessHost m_host;
  FakeListener m_listener;
  std::atomic<size_t> m_pings{0};
  std::atomic<bool> m_up{true};
  // Last: it stops serving before what its handler uses goes.
  utilities::testing::LoopbackServer m_server;
};

using Events = std::vector<std::string>;

TEST_F(ConnectionManagerTest, StatesReachTheHostInOrderAndOnTheirThreads) {
  auto manager = MakeManager();
  manager->Start();
  const std::vector<Event> started = m_listener.Events();
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started[0].what, "state 7");
  EXPECT_EQ(started[0].thread, std::this_thread::get_id()) << "connecting is told on the caller's thread";
  EXPECT_EQ(m_listener.Connection(), m_server.Url(""));

  ASSERT_TRUE(m_clock->AwaitWaitsBegun(1));
  const std::vector<Event> connected = m_listener.Events();
  ASSERT_EQ(connected.size(), 3u);
  EXPECT_EQ(connected[1].what, "establish");
  EXPECT_EQ(connected[2].what, "state 5") << "connected is told only after the set-up with its refreshes";
  EXPECT_NE(connected[2].thread, std::this_thread::get_id());

  // Two failure series of four pings: each tells the host and logs once.
  for (const size_t series : {1u, 2u}) {
    m_listener.Clear();
    m_up = false;
    for (int ping = 0; ping < 4; ++ping) NextPass();
    EXPECT_EQ(m_listener.What(), (Events{"lost", "state 1"})) << "series " << series;
    EXPECT_EQ(ErrorLines(), series);

    m_listener.Clear();
    m_up = true;
    NextPass();
    EXPECT_EQ(m_listener.What(), (Events{"establish", "state 5"})) << "series " << series;
  }
  EXPECT_TRUE(m_host.Host().Log().Contains(ADDON_LOG_DEBUG, "tivra-pvr - connection state change (1 -> 5)"));
}

TEST_F(ConnectionManagerTest, RetriesComeAtHalfTheIntervalFiveTimesThenAtTheWholeInterval) {
  const struct {
    int interval;  // seconds, as set
    std::chrono::milliseconds full;
    std::chrono::milliseconds half;
  } cases[] = {
      {60, 60500ms, 30500ms},
      {1, 5500ms, 3000ms},  // raised to the 5-second minimum
      // Past what 32-bit milliseconds hold.
      {3000000, 3000000500ms, 1500000500ms},
  };
  for (const auto& c : cases) {
    Settings().Set("connectioncheckinterval", c.interval);
    m_up = false;
    auto manager = MakeManager();
    std::vector<std::chrono::milliseconds> sleeps = {Start(*manager)};
    for (int retry = 0; retry < 6; ++retry) sleeps.push_back(NextPass());
    const std::vector<std::chrono::milliseconds> expected = {c.half, c.half, c.half, c.half,
                                                             c.half, c.full, c.full};
    EXPECT_EQ(sleeps, expected) << c.interval;

    m_up = true;
    EXPECT_EQ(NextPass(), c.full) << "answered: the whole interval";
    m_up = false;
    EXPECT_EQ(NextPass(), c.half) << "a new failure series starts with quick retries";
  }
}

TEST_F(ConnectionManagerTest, FailedEstablishmentIsRetriedAtEachAnsweredPing) {
  m_listener.m_establishes = false;
  auto manager = MakeManager();
  Start(*manager);
  NextPass();
  NextPass();
  EXPECT_EQ(m_listener.What(), (Events{"state 7", "establish", "state 5", "establish", "establish"}))
      << "asked again at each ping, told once";

  m_listener.m_establishes = true;
  NextPass();
  NextPass();
  NextPass();
  EXPECT_EQ(m_listener.What().size(), 6u) << "once set up it is not asked again";
}

TEST_F(ConnectionManagerTest, SuspendedManagerNeitherPingsNorChangesState) {
  auto manager = MakeManager();
  const std::chrono::milliseconds interval = Start(*manager);
  manager->OnSleep();
  m_up = false;
  EXPECT_EQ(NextPass(), interval);
  NextPass();
  EXPECT_EQ(m_pings, 1u);
  EXPECT_EQ(m_listener.What(), (Events{"state 7", "establish", "state 5"}));
  EXPECT_TRUE(m_host.Host().Log().Contains(ADDON_LOG_DEBUG, "tivra-pvr - Process - suspended, waiting for wakeup..."));

  manager->OnWake();
  EXPECT_EQ(m_clock->TimeToNextDeadline(), interval) << "the wait under way runs to its end";
  NextPass();
  EXPECT_EQ(m_pings, 2u);
  EXPECT_EQ(m_listener.What(), (Events{"state 7", "establish", "state 5", "lost", "state 1"}));
}

TEST_F(ConnectionManagerTest, StopEndsTheSleepAtOnceThenReportsTheLoss) {
  auto manager = MakeManager();
  Start(*manager);
  // Virtual time stands still: Stop returns only because the sleep ends.
  auto stopped = std::async(std::launch::async, [&] { manager->Stop(); });
  if (stopped.wait_for(30s) == std::future_status::timeout) {
    ADD_FAILURE() << "Stop waited for the sleep to run out";
    m_clock->Advance(1h);
  }
  stopped.get();
  EXPECT_EQ(m_listener.What(), (Events{"state 7", "establish", "state 5", "lost"}));
  EXPECT_NE(m_listener.Events().back().thread, m_listener.Events()[2].thread) << "on the stopping thread";
  manager.reset();
  EXPECT_EQ(m_listener.What().back(), "lost") << "the destructor tells once more";

  // Suspended before it starts: no state at all, and still stopped at once.
  m_listener.Clear();
  manager = MakeManager();
  manager->OnSleep();
  Start(*manager);
  manager.reset();
  EXPECT_EQ(m_listener.What(), (Events{"lost"}));
  EXPECT_EQ(m_pings, 1u);
}

TEST_F(ConnectionManagerTest, WithoutAServerAddressItStaysConnecting) {
  Settings().Set("jellyfinServerAddress", std::string());
  auto manager = MakeManager();
  EXPECT_EQ(Start(*manager), 60500ms);
  EXPECT_EQ(NextPass(), 60500ms);
  EXPECT_EQ(NextPass(), 60500ms);
  EXPECT_EQ(m_pings, 0u);
  EXPECT_EQ(m_listener.What(), (Events{"state 7"}));
}

}  // namespace
}  // namespace tunora
