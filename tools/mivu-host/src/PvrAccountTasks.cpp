// The pvr job's account tasks: the add-on's action buttons for logging in
// (with a password or with Quick Connect), logging out and testing the
// connection, pressed as a user would in the add-on's settings, with the
// dialogs answered from the command line.

#include <mivu/tools/ControlEscapes.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "PvrJob.h"

namespace mivu::host {

namespace {

// The add-on's choice between Quick Connect (0) and user name and password (1).
constexpr int kQuickConnectLogin = 0;
constexpr int kPasswordLogin = 1;

// One line of standard input; on a terminal asked for and read without echo.
bool ReadPassword(std::string& password, std::ostream& prompt) {
  const bool terminal = ::isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
    prompt << "password: " << std::flush;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, password));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    prompt << "\n";
  }
  return read;
}

// What the add-on answered a press of one of its buttons with.
struct ButtonAnswer {
  // It posted some notification.
  bool answered = false;
  // One of them was a warning or an error: what the button asks for was
  // not done.
  bool refused = false;
};

// Presses the add-on's button `key` and prints what it answered (its
// notifications).
ButtonAnswer PressButton(const PvrJobContext& context, const std::string& key) {
  const size_t before = context.host.Notifications().All().size();
  context.addon.SetSetting(key, std::string("trigger"));
  const auto notifications = context.host.Notifications().All();
  Listing listing({{"heading", "FROM"}, {"message", "ANSWER"}});
  ButtonAnswer answer;
  for (size_t i = before; i < notifications.size(); ++i) {
    listing.Add({notifications[i].heading, notifications[i].message});
    answer.answered = true;
    answer.refused = answer.refused || notifications[i].pictureFile == kErrorNotificationPicture ||
                     notifications[i].pictureFile == kWarningNotificationPicture;
  }
  context.Print(listing);
  return answer;
}

bool Succeeded(const ButtonAnswer& answer) { return answer.answered && !answer.refused; }

// Shows the add-on's progress dialog as it opens: the Quick Connect code
// the user enters on a device that is logged in. On the error stream with
// --json, which keeps standard output JSON.
void ShowProgressDialogs(const PvrJobContext& context) {
  std::ostream& screen = context.json ? context.err : context.out;
  context.host.Dialogs().SetProgressOpenObserver([&screen](const ProgressRecord& dialog) {
    screen << mivu::tools::EscapeControlCharacters(dialog.heading) << "\n";
    for (const auto& [number, line] : dialog.lines) {
      screen << "  " << mivu::tools::EscapeControlCharacters(line) << "\n";
    }
    screen << std::flush;
  });
}

// Presses the login button with the dialogs already answered. A login
// happened when the add-on said so and the settings then hold a login: a
// token and a user id. The token may be the one held before, as servers
// that answer a device's new login with its existing token give it.
int PressLogin(const PvrJobContext& context) {
  const size_t keyboardsBefore = context.host.Dialogs().KeyboardRequests().size();
  const size_t selectionsBefore = context.host.Dialogs().SelectionRequests().size();
  const ButtonAnswer answer = PressButton(context, "loginButton");
  const SettingsStore& settings = context.host.Settings();
  if (Succeeded(answer) && !settings.ReadString("jellyfinAccessToken").value_or("").empty() &&
      !settings.ReadString("jellyfinUserId").value_or("").empty() && settings.ReadBool("isLoggedIn").value_or(false)) {
    return 0;
  }
  // Without Quick Connect on the server the add-on asks for a user name
  // straight away, instead of offering the choice.
  if (context.quickConnect && context.host.Dialogs().SelectionRequests().size() == selectionsBefore &&
      context.host.Dialogs().KeyboardRequests().size() > keyboardsBefore) {
    context.err << "mivu-host: the server has Quick Connect turned off: log in with 'login USER'\n";
    return 1;
  }
  context.err << "mivu-host: the login did not happen\n";
  return 1;
}

}  // namespace

int RunLoginTask(const PvrJobContext& context) {
  if (context.quickConnect) {
    context.host.Dialogs().QueueSelection(kQuickConnectLogin);
    ShowProgressDialogs(context);
    return PressLogin(context);
  }
  std::string password;
  if (!ReadPassword(password, context.err)) {
    context.err << "mivu-host: login reads the password from standard input\n";
    return kUsageError;
  }
  context.host.Dialogs().QueueSelection(kPasswordLogin);
  context.host.Dialogs().QueueKeyboard({true, context.words[0]});
  context.host.Dialogs().QueueKeyboard({true, password});
  return PressLogin(context);
}

int RunLogoutTask(const PvrJobContext& context) { return Succeeded(PressButton(context, "logoutButton")) ? 0 : 1; }

// Why the instance is not connected: the last connection state it reported
// is not "connected", or it reported none (its first check of the server,
// which the job waits for, did not end in time); empty when it is.
std::string NotConnected(const PvrJobContext& context) {
  const std::vector<PvrConnectionReport> states = context.client.Events().ConnectionStates();
  const std::string address = PrintedServerAddress(ServerAddress(context.host));
  if (states.empty()) return "the add-on's check of the server at " + address + " did not end";
  if (states.back().state != PVR_CONNECTION_STATE_CONNECTED)
    return "the server at " + address + " did not answer the add-on's check of the connection";
  return {};
}

// A test that did not run, for want of an address, is no pass either; nor
// one that the add-on passed while its own check of the server (a ping)
// failed.
int RunTestConnectionTask(const PvrJobContext& context) {
  const bool passed = Succeeded(PressButton(context, "testConnection"));
  const std::string notConnected = passed ? NotConnected(context) : "";
  if (passed && notConnected.empty()) return 0;
  context.err << "mivu-host: the connection test did not pass" << (notConnected.empty() ? "" : ": " + notConnected)
              << "\n";
  return 1;
}

}  // namespace mivu::host
