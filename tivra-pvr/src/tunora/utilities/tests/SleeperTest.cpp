/*
 * Tests Sleeper on a ManualClock, where time passes only by Advance, and on the real system clock.
 * Each sleep that has to block runs in a std::async thread, and the test thread advances the clock
 * or interrupts it. The last test checks the system clock by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "tunora/utilities/Sleeper.h"
#include "tunora/utilities/tests/ManualClock.h"

namespace tunora::utilities {
namespace {

using namespace std::chrono_literals;

TEST(Sleeper, WakesWhenManualTimePassesTheDeadline) {
  auto clock = std::make_shared<testing::ManualClock>(1000);
  Sleeper sleeper(clock);
  auto slept = std::async(std::launch::async, [&] { return sleeper.SleepFor(2s); });
  clock->AwaitWaiters(1);
  clock->Advance(1999ms);
  // At 1999 of 2000 ms the sleep must go on; the 20 ms of real time give a thread woken too early
  // the chance to finish.
  EXPECT_EQ(slept.wait_for(20ms), std::future_status::timeout);
  clock->Advance(1ms);
  EXPECT_TRUE(slept.get());
  EXPECT_EQ(clock->WallTime(), 1002);
}

TEST(Sleeper, InterruptWakesTheSleepAndLaterSleepsUntilReset) {
  auto clock = std::make_shared<testing::ManualClock>();
  Sleeper sleeper(clock);
  auto slept = std::async(std::launch::async, [&] { return sleeper.SleepFor(1h); });
  clock->AwaitWaiters(1);
  sleeper.Interrupt();
  EXPECT_FALSE(slept.get());
  // The interruption persists until Reset, so this call returns although nobody advances the
  // clock.
  EXPECT_FALSE(sleeper.SleepFor(1h));
  sleeper.Reset();
  EXPECT_FALSE(sleeper.IsInterrupted());
  EXPECT_TRUE(sleeper.SleepFor(0ms));
}

TEST(Sleeper, SystemClockSleepIsInterruptible) {
  Sleeper sleeper(SystemClock());
  auto slept = std::async(std::launch::async, [&] { return sleeper.SleepFor(1h); });
  // Nothing waits for the sleep to begin: the interruption persists, so it works whether it comes
  // before or during the sleep.
  sleeper.Interrupt();
  EXPECT_FALSE(slept.get());
  sleeper.Reset();
  EXPECT_TRUE(sleeper.SleepFor(1ms));
}

TEST(Clock, SystemClockGivesTheWallTime) {
  const auto before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::time_t now = SystemClock()->WallTime();
  EXPECT_GE(now, before);
  // The five seconds allow for a slow machine between the two readings.
  EXPECT_LE(now, before + 5);
  const auto steady = SystemClock()->SteadyNow();
  EXPECT_LE(steady, std::chrono::steady_clock::now());
}

}  // namespace
}  // namespace tunora::utilities
