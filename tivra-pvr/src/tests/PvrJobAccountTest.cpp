// `mivu-host pvr` as a user meets its account buttons and server addresses:
// what counts as done, what is refused and why, and what is never printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressForms.h"
#include "tests/PvrJobTestBed.h"

namespace tunora::testing {
namespace {

// Older servers, and servers that speak the same API, answer a device's new
// login with the token it already holds: the add-on then writes nothing.
TEST_F(PvrJobTest, ALoginAnsweredWithTheTokenHeldIsALogin) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  const std::string token = CurrentToken();
  Server().State().SetKeepDeviceTokens(true);
  const HostRun run = PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Logged in to the Jellyfin server"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("the login did not happen"), std::string::npos) << run.err;
  EXPECT_EQ(CurrentToken(), token);
  EXPECT_EQ(PvrAddon({"channels"}).exitCode, 0);
}

TEST_F(PvrJobTest, AConnectionTestWithoutAnAddressTestedNothing) {
  WriteSettings("");
  const HostRun run = PvrAddon({"test-connection"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("Set the Jellyfin server address first"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("the connection test did not pass"), std::string::npos) << run.err;
}

// The add-on's own test checks the stored login; a server that fails the
// add-on's check of the connection (here with 431, as a server answers a
// password of 100 KB in the address) fails the test too.
TEST_F(PvrJobTest, AConnectionTestFailsWhenTheServerFailsThePing) {
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  Server().SetFault("/System/Ping", fakejellyfin::Fault::Status(431, false));
  const HostRun run = PvrAddon({"test-connection"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.err.find("mivu-host: the connection test did not pass: the server at " + Server().BaseUrl() +
                         " did not answer the add-on's check of the connection\n"),
            std::string::npos)
      << run.err;
}

// Every place the host and the add-on show an address, the log's debug
// lines included: no character of the user part, whatever it holds.
TEST_F(PvrJobTest, NoAddressFormIsPrintedWithItsUserPart) {
  for (const auto& form : mivu::test_addresses::kAddressForms) {
    WriteSettings("string jellyfinServerAddress " + std::string(form.address) + "\n");
    for (const char* task : {"channels", "test-connection"}) {
      const std::vector<std::string> words = {"--verbose", task};
      const HostRun run = PvrAddon(words);
      const std::string printed = run.out + run.err;
      EXPECT_EQ(run.exitCode, 1) << form.label;
      EXPECT_EQ(printed.find(form.secret), std::string::npos) << form.label << ":\n" << printed;
      if (*form.raw != '\0') {
        EXPECT_NE(printed.find(std::string("erver address cannot be used: ") + form.problem), std::string::npos)
            << form.label << ":\n" << printed;
        EXPECT_EQ(printed.find("HTTP request to"), std::string::npos) << form.label << ":\n" << printed;
      } else if (words[1] == "channels") {
        EXPECT_NE(printed.find(std::string("the server at ") + form.shown + " does not answer"), std::string::npos)
            << form.label << ":\n" << printed;
      }
    }
  }
}

// An address that cannot work is refused at once with what is wrong with
// it, rather than contacted and then said not to answer; its control
// characters reach the terminal escaped.
TEST_F(PvrJobTest, AnAddressThatCannotWorkIsRefusedWithWhatIsWrongWithIt) {
  const struct {
    const char* address;
    const char* problem;
  } cases[] = {
      {"http://127.0.0.1:1/jf@x",
       "its path holds an '@', which cannot be told from one that ends a user part: leave out the path, which a "
       "server address does not use, or, if the text up to that '@' is a user part, write its raw '/' "
       "percent-encoded, as %2F"},
      {"http:/u:p@127.0.0.1:1", "its scheme 'http' is followed by ':/', not '://'"},
      {"http://127.0.0.1:99999", "it is not a valid address: its port is above 65535"},
      {"http://[::1", "it is not a valid address: its host's '[' is not closed by a ']'"},
      {"http://127.0.0.1%00:1", "it is not a valid address: its host holds %00, a zero byte"},
      {"http://127.0.0.1:1/\x1b[2J\x07", "it is not a valid address: it holds the control character \\x1b"},
  };
  for (const auto& c : cases) {
    WriteSettings("string jellyfinServerAddress " + std::string(c.address) + "\n");
    const HostRun run = PvrAddon({"--verbose", "channels"});
    const std::string printed = run.out + run.err;
    EXPECT_EQ(run.exitCode, 1) << c.address;
    EXPECT_NE(run.err.find(std::string("mivu-host: the server address cannot be used: ") + c.problem + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(printed.find("does not answer"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("HTTP request to"), std::string::npos) << printed;
    EXPECT_EQ(printed.find_first_of("\x1b\x07"), std::string::npos) << printed;
  }
}

// Another scheme would have been taken for a host name and looked up.
TEST_F(PvrJobTest, AnAddressOfAnotherSchemeIsRefusedAndNotContacted) {
  for (const std::string address : {"ftp://127.0.0.1:8096", "file:///srv/jellyfin", "special://home/"}) {
    WriteSettings("string jellyfinServerAddress " + address + "\n");
    const std::string scheme = address.substr(0, address.find(':'));
    HostRun run = PvrAddon({"--verbose", "channels"});
    EXPECT_EQ(run.exitCode, 1) << address;
    EXPECT_NE(run.err.find("mivu-host: the server address cannot be used: its scheme '" + scheme +
                           "' is not http or https"),
              std::string::npos)
        << run.err;
    run = PvrAddon({"--verbose", "test-connection"});
    EXPECT_EQ(run.exitCode, 1) << address;
    EXPECT_NE(run.out.find("The Jellyfin server address cannot be used: the log says why"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("TestConnectionInternal - The server address cannot be used: its scheme '" + scheme +
                           "' is not http or https"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("HTTP request to"), std::string::npos) << run.err;
  }
}

// Names from the server reach the terminal with their control characters
// escaped, in tables and in the log the host echoes.
TEST_F(PvrJobTest, ControlCharactersFromTheServerAreShownEscaped) {
  Server().State().Guide().AddChannel({"", "Forged\n1     Other\x1b[2J", "3", ""});
  ASSERT_EQ(PvrAddon({"login", kUserName}, std::string(kUserPassword) + "\n").exitCode, 0);
  const HostRun run = PvrAddon({"--verbose", "channels"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Forged\\n1     Other\\x1b[2J"), std::string::npos) << run.out;
  EXPECT_EQ((run.out + run.err).find_first_of("\x1b\r"), std::string::npos);
  const HostRun missing = PvrAddon({"add-timer", "3", "Nothing"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("no programme 'Nothing' on Forged\\n1     Other\\x1b[2J in the coming week"),
            std::string::npos)
      << missing.err;
}

}  // namespace
}  // namespace tunora::testing
