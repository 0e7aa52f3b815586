// mivu-host pvr [HOST OPTIONS] [--json] [--timeout SECONDS] ADDON.so TASK
// [WORDS]: loads a PVR add-on, creates one instance, waits until it is
// connected to its server and runs one task on it (PvrJob.h). The settings
// the add-on wrote (a login, a device id) go back into the settings file.

#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/ServerAddress.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "JobRunner.h"
#include "PvrJob.h"
#include "WholeNumber.h"
#include "mivuhost/HostOptions.h"
#include "mivuhost/Job.h"

namespace mivu::host {

namespace {

constexpr uint32_t kDefaultTimeoutSeconds = 30;
constexpr std::chrono::milliseconds kConnectionPoll{20};

struct PvrJobWords {
  bool json = false;
  bool series = false;
  bool quickConnect = false;
  uint32_t timeoutSeconds = kDefaultTimeoutSeconds;
  std::vector<std::string> hostWords;
};

bool SplitWords(const std::vector<std::string>& all, PvrJobWords& words, std::string& error) {
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == "--json") {
      words.json = true;
    } else if (all[i] == "--series") {
      words.series = true;
    } else if (all[i] == "--quick-connect") {
      words.quickConnect = true;
    } else if (all[i] != "--timeout") {
      words.hostWords.push_back(all[i]);
    } else if (i + 1 >= all.size()) {
      error = "option --timeout needs a value";
      return false;
    } else {
      const std::string& value = all[++i];
      if (!ParseWholeNumber(value, words.timeoutSeconds) || words.timeoutSeconds == 0) {
        error = "--timeout wants a number of seconds above 0, not " + value;
        return false;
      }
    }
  }
  return true;
}

const PvrTask* FindTask(const std::string& name) {
  for (const PvrTask& task : PvrTasks()) {
    if (name == task.name) {
      return &task;
    }
  }
  return nullptr;
}

bool Reported(PvrClient& client, PVR_CONNECTION_STATE state) {
  for (const PvrConnectionReport& report : client.Events().ConnectionStates()) {
    if (report.state == state) {
      return true;
    }
  }
  return false;
}

// False, with the reason on err, for an address the add-on will not use:
// it then never reports a connection attempt.
bool AddressUsable(Host& host, std::ostream& err) {
  const std::string problem = tools::ServerAddressProblem(ServerAddress(host));
  if (problem.empty()) {
    return true;
  }
  err << "mivu-host: the server address cannot be used: " << problem << "\n";
  return false;
}

// Waits until the instance's first connection attempt has ended: the
// connected state (reported after its loads), the unreachable state, or
// PVR_CONNECTION_STATE_UNKNOWN when neither came within the time.
PVR_CONNECTION_STATE AwaitFirstConnection(PvrClient& client, uint32_t timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const PVR_CONNECTION_STATE state : {PVR_CONNECTION_STATE_CONNECTED, PVR_CONNECTION_STATE_UNREACHABLE}) {
      if (Reported(client, state)) {
        return state;
      }
    }
    std::this_thread::sleep_for(kConnectionPoll);
  }
  return PVR_CONNECTION_STATE_UNKNOWN;
}

// Waits until the instance is connected, with the reason on err when it
// is not.
bool AwaitConnection(Host& host, PvrClient& client, uint32_t timeoutSeconds, std::ostream& err) {
  if (ServerAddress(host).empty()) {
    err << "mivu-host: no server address: put 'string jellyfinServerAddress http://HOST:8096' into the settings "
           "file (--settings FILE)\n";
    return false;
  }
  if (!AddressUsable(host, err)) {
    return false;
  }
  const std::string address = PrintedServerAddress(ServerAddress(host));
  switch (AwaitFirstConnection(client, timeoutSeconds)) {
    case PVR_CONNECTION_STATE_CONNECTED:
      return true;
    case PVR_CONNECTION_STATE_UNREACHABLE:
      err << "mivu-host: the server at " << address << " does not answer\n";
      return false;
    default:
      err << "mivu-host: no connection to the server at " << address << " within " << timeoutSeconds
          << " s (--timeout SECONDS gives it longer)\n";
      return false;
  }
}

// The loaded add-on with one PVR instance; destroyed in reverse order.
struct PvrSession {
  std::unique_ptr<LoadedAddon> addon;
  std::unique_ptr<AddonInstance> instance;
  std::unique_ptr<PvrClient> client;

  ~PvrSession() {
    client.reset();
    instance.reset();
  }
};

int RunTask(const PvrTask& task, const PvrJobWords& words, Host& host, const HostOptions& options,
            const JobArguments& arguments) {
  PvrSession session;
  // The add-on's start is told with the log, on the error stream.
  std::ostream nowhere(nullptr);
  std::ostream& progress = options.showLog ? arguments.err : nowhere;
  session.addon = StartAddon(options.positional[0], host, progress, arguments.err);
  if (!session.addon) {
    return 1;
  }
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  session.instance = session.addon->CreateInstance(ADDON_INSTANCE_PVR, "pvr-1", status);
  if (!session.instance) {
    arguments.err << "mivu-host: the add-on refused a PVR instance: " << StatusName(status) << "\n";
    return 1;
  }
  session.client = std::make_unique<PvrClient>(*session.instance);
  if (task.needsLogin) {
    if (!AwaitConnection(host, *session.client, words.timeoutSeconds, arguments.err)) {
      return 1;
    }
    if (!host.Settings().ReadBool("isLoggedIn").value_or(false)) {
      arguments.err << "mivu-host: not logged in: run the pvr task 'login USER' with the same settings file first\n";
      return 1;
    }
  } else if (!ServerAddress(host).empty() && tools::ServerAddressProblem(ServerAddress(host)).empty()) {
    // A button acts on an instance that has started, as a user's press in
    // the settings does; pressed during the instance's own login check
    // and loads, a log-out would revoke the token those loads then use.
    AwaitFirstConnection(*session.client, words.timeoutSeconds);
  }
  const PvrJobContext context{host,
                              *session.addon,
                              *session.client,
                              {options.positional.begin() + 2, options.positional.end()},
                              words.json,
                              words.series,
                              words.quickConnect,
                              arguments.out,
                              arguments.err};
  return task.run(context);
}

}  // namespace

const std::vector<PvrTask>& PvrTasks() {
  static const std::vector<PvrTask> tasks = {
      {"channels", "channels", 0, true, RunChannelsTask},
      {"groups", "groups", 0, true, RunGroupsTask},
      {"guide", "guide CHANNEL HOURS", 2, true, RunGuideTask},
      {"stream", "stream CHANNEL", 1, true, RunStreamTask},
      {"recordings", "recordings", 0, true, RunRecordingsTask},
      {"timers", "timers", 0, true, RunTimersTask},
      {"add-timer", "add-timer CHANNEL TITLE [--series]", 2, true, RunAddTimerTask},
      {"delete-timer", "delete-timer ID", 1, true, RunDeleteTimerTask},
      {"login", "login USER (password on standard input) | login --quick-connect", 1, false, RunLoginTask},
      {"logout", "logout", 0, false, RunLogoutTask},
      {"test-connection", "test-connection", 0, false, RunTestConnectionTask},
  };
  return tasks;
}

int RunPvrJob(const JobArguments& arguments) {
  PvrJobWords words;
  std::string error;
  if (!SplitWords(arguments.words, words, error)) {
    return UsageError(arguments, error);
  }
  const PvrTask* task = nullptr;
  const auto fit = [&](const std::vector<std::string>& positional) -> std::string {
    if (positional.size() < 2) {
      return "pvr takes ADDON.so and a task";
    }
    task = FindTask(positional[1]);
    if (task == nullptr) {
      return "unknown pvr task '" + positional[1] + "'";
    }
    const size_t count = positional.size() - 2;
    if (words.series && task->run != RunAddTimerTask) {
      return "--series is for add-timer";
    }
    if (words.quickConnect && task->run != RunLoginTask) {
      return "--quick-connect is for login";
    }
    // A Quick Connect login names no user.
    if (count != (words.quickConnect ? 0 : task->words)) {
      return std::string("the pvr task takes: ") + task->usage;
    }
    return "";
  };
  return RunWithHost(words.hostWords, fit, arguments.err, arguments, [&](Host& host, const HostOptions& options) {
    const int result = RunTask(*task, words, host, options, arguments);
    if (!options.settingsFile.empty() && !host.Settings().SaveWrites(options.settingsFile, error)) {
      arguments.err << "mivu-host: " << tools::EscapeControlCharacters(error) << "\n";
      return result == 0 ? 1 : result;
    }
    return result;
  });
}

}  // namespace mivu::host
