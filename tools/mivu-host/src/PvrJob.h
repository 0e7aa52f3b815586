#pragma once

// The tasks of `mivu-host pvr`: each runs on a PVR instance of the loaded
// add-on and prints its result as a table, or as JSON.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Listing.h"
#include "mivuhost/Job.h"
#include "mivuhost/Host.h"
#include "mivuhost/LoadedAddon.h"
#include "mivuhost/PvrClient.h"

namespace mivu::host {

struct PvrJobContext {
  Host& host;
  LoadedAddon& addon;
  PvrClient& client;
  // The task's own words, after its name.
  std::vector<std::string> words;
  bool json;
  // --series: add-timer makes a series timer.
  bool series;
  // --quick-connect: login with Quick Connect, no user name.
  bool quickConnect;
  std::ostream& out;
  std::ostream& err;

  void Print(const Listing& listing) const { listing.Print(out, json); }
};

struct PvrTask {
  const char* name;
  // The task's words, for the usage ("guide CHANNEL HOURS").
  const char* usage;
  // How many words follow the task's name.
  size_t words;
  // Waits for the connection and needs a stored login.
  bool needsLogin;
  int (*run)(const PvrJobContext& context);
};

// In the order the help lists them.
const std::vector<PvrTask>& PvrTasks();

// --- shared by the tasks (PvrTaskSupport.cpp) ---

inline constexpr int64_t kHour = 3600;
// A guide asked for reaches back this far, so the programme running now is
// among the answers (the server lists programmes by their start).
inline constexpr int64_t kGuideLookBack = 12 * kHour;

// The pictures the add-on gives its error and warning notifications.
inline constexpr const char* kErrorNotificationPicture = "DefaultIconError.png";
inline constexpr const char* kWarningNotificationPicture = "DefaultIconWarning.png";

// The server address of the settings (PvrServerAddress.cpp), and as it is
// printed: as the add-on reads it, without its user part and secret query
// values. Why the add-on will not use it is mivu::tools::ServerAddressProblem.
std::string ServerAddress(Host& host);
std::string PrintedServerAddress(const std::string& address);

// "mivu-host: <what> failed: server error (PVR_ERROR_BACKEND)" to err; 1.
int ReportFailure(const PvrJobContext& context, const std::string& what, PVR_ERROR result);

// A channel named on the command line: its number ("5" or "5.1"), its name
// (any letter case) or its unique id.
struct ChannelChoice {
  uint32_t uniqueId = 0;
  std::string name;
};
// False, with the reason printed, when no channel fits.
bool FindChannel(const PvrJobContext& context, const std::string& text, ChannelChoice& channel);

// A time for the user: local "Tue 02 Jan 06:00" in a table, ISO 8601 UTC in
// JSON; none ("-", null) for 0.
Json::Value TimeValue(const PvrJobContext& context, int64_t seconds);

// The tasks (one file each group).
int RunChannelsTask(const PvrJobContext& context);
int RunGroupsTask(const PvrJobContext& context);
int RunGuideTask(const PvrJobContext& context);
int RunStreamTask(const PvrJobContext& context);
int RunRecordingsTask(const PvrJobContext& context);
int RunTimersTask(const PvrJobContext& context);
int RunAddTimerTask(const PvrJobContext& context);
int RunDeleteTimerTask(const PvrJobContext& context);
int RunLoginTask(const PvrJobContext& context);
int RunLogoutTask(const PvrJobContext& context);
int RunTestConnectionTask(const PvrJobContext& context);

}  // namespace mivu::host
