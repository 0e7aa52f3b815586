/*
 * Checks how Logger joins prefix and formatted message, escapes control characters and swaps its
 * sink. The fixture installs a sink that collects level and text in m_lines, and each test logs
 * and then compares what arrived. Logger is a singleton, so sink and prefix are put back after
 * every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tunora/utilities/Logger.h"

namespace tunora::utilities {
namespace {

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures the fixture, so it must not outlive it; TearDown replaces it before the
    // fixture is destroyed.
    Logger::GetInstance().SetImplementation(
        [this](LogLevel level, const char* message) { m_lines.emplace_back(level, message); });
  }
  void TearDown() override {
    Logger::GetInstance().SetImplementation([](LogLevel, const char*) {});
    Logger::GetInstance().SetPrefix("");
  }

  std::vector<std::pair<LogLevel, std::string>> m_lines;
};

// The prefix and " - " precede the message, while the "Parse" part comes from the caller's own
// format string.
TEST_F(LoggerTest, PutsThePrefixInFrontOfTheFormattedMessage) {
  Logger::GetInstance().SetPrefix("tivra-pvr");
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Parsed %zu entries, %zu unique groups from reference playlist", "Parse",
              size_t{3}, size_t{2});
  ASSERT_EQ(m_lines.size(), 1u);
  EXPECT_EQ(m_lines[0].first, LogLevel::LEVEL_INFO);
  EXPECT_EQ(m_lines[0].second, "tivra-pvr - Parse - Parsed 3 entries, 2 unique groups from reference playlist");
}

TEST_F(LoggerTest, WithoutPrefixTheMessageStandsAlone) {
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - failed", "Check");
  ASSERT_EQ(m_lines.size(), 1u);
  EXPECT_EQ(m_lines[0].first, LogLevel::LEVEL_ERROR);
  EXPECT_EQ(m_lines[0].second, "Check - failed");
}

// The prefix must not become part of the format string, or its "%s" would consume the 7 meant for
// "%d".
TEST_F(LoggerTest, APercentInThePrefixStaysLiteral) {
  Logger::GetInstance().SetPrefix("100%s");
  Logger::Log(LogLevel::LEVEL_DEBUG, "%d", 7);
  ASSERT_EQ(m_lines.size(), 1u);
  EXPECT_EQ(m_lines[0].second, "100%s - 7");
}

// Ids and names from a server are logged as they came, at every level.
TEST_F(LoggerTest, ServerTextCannotForgeALineOrSteerTheTerminal) {
  Logger::GetInstance().SetPrefix("tivra-pvr");
  Logger::Log(LogLevel::LEVEL_INFO, "%s - Clearing session %s", "CloseLiveStream",
              "ps1\ntivra-pvr - Process - forged\r\x1b[2J\x1b]0;x\x07");
  ASSERT_EQ(m_lines.size(), 1u);
  // Newline and carriage return become \n and \r, escape and bell become \x1b and \x07, each as
  // visible text. Printable remains such as "[2J" stay, and the whole call still gives one line.
  EXPECT_EQ(m_lines[0].second,
            "tivra-pvr - CloseLiveStream - Clearing session "
            "ps1\\ntivra-pvr - Process - forged\\r\\x1b[2J\\x1b]0;x\\x07");
}

TEST_F(LoggerTest, ReplacedSinkNoLongerReceivesLines) {
  Logger::GetInstance().SetImplementation([](LogLevel, const char*) {});
  Logger::Log(LogLevel::LEVEL_WARNING, "dropped");
  EXPECT_TRUE(m_lines.empty());
}

}  // namespace
}  // namespace tunora::utilities
