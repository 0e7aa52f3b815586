// The pvr job's account tasks: the add-on's action buttons for logging in
// (with a password or with Quick Connect), logging out and testing the
// connection, pressed as a user would in the add-on's settings, with the
// dialogs answered from the command line.

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <ostream>
#include <string>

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

// Presses the add-on's button `key` and prints what it answered (its
// notifications); false when an answer was an error.
bool PressButton(const PvrJobContext& context, const std::string& key) {
  const size_t before = context.host.Notifications().All().size();
  context.addon.SetSetting(key, std::string("trigger"));
  const auto notifications = context.host.Notifications().All();
  Listing listing({{"heading", "FROM"}, {"message", "ANSWER"}});
  bool failed = false;
  for (size_t i = before; i < notifications.size(); ++i) {
    listing.Add({notifications[i].heading, notifications[i].message});
    failed = failed || notifications[i].pictureFile == kErrorNotificationPicture;
  }
  context.Print(listing);
  return !failed;
}

// Shows the add-on's progress dialog as it opens: the Quick Connect code
// the user enters on a device that is logged in. On the error stream with
// --json, which keeps standard output JSON.
void ShowProgressDialogs(const PvrJobContext& context) {
  std::ostream& screen = context.json ? context.err : context.out;
  context.host.Dialogs().SetProgressOpenObserver([&screen](const ProgressRecord& dialog) {
    screen << dialog.heading << "\n";
    for (const auto& [number, line] : dialog.lines) {
      screen << "  " << line << "\n";
    }
    screen << std::flush;
  });
}

// Presses the login button with the dialogs already answered. A login
// happened when the add-on stored a new token during the press; a file that
// still says "isLoggedIn" from before proves nothing.
int PressLogin(const PvrJobContext& context) {
  const size_t writesBefore = context.host.Settings().Writes().size();
  const bool answered = PressButton(context, "loginButton");
  const std::vector<SettingWrite> writes = context.host.Settings().Writes();
  bool newToken = false;
  for (size_t i = writesBefore; i < writes.size(); ++i) {
    newToken = newToken || (writes[i].name == "jellyfinAccessToken" && !writes[i].value.empty());
  }
  if (answered && newToken && context.host.Settings().ReadBool("isLoggedIn").value_or(false)) {
    return 0;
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

int RunLogoutTask(const PvrJobContext& context) { return PressButton(context, "logoutButton") ? 0 : 1; }

int RunTestConnectionTask(const PvrJobContext& context) {
  return PressButton(context, "testConnection") ? 0 : 1;
}

}  // namespace mivu::host
