// JellyfinAuth::LoginWithQuickConnect: the code behind a progress dialog
// until another device approves it, the user cancels or time runs out.
#include <mivu/LocalizedStrings.h>
#include <mivu/gui/Progress.h>
#include <mivu/tools/StringUtils.h>

#include "tunora/jellyfin/JellyfinAuth.h"
#include "tunora/utilities/Logger.h"
#include "tunora/utilities/Sleeper.h"
#include "tunora/utilities/Toast.h"

namespace tunora::jellyfin {

namespace {

using utilities::Logger;
using utilities::LogLevel;
using utilities::Toast;

constexpr uint32_t kQuickConnectName = 30707;
constexpr uint32_t kNotStarted = 30838;
constexpr uint32_t kTimedOut = 30839;
constexpr uint32_t kProgressLine1 = 30857;
constexpr uint32_t kProgressLine2 = 30858;
constexpr uint32_t kProgressLine3 = 30859;

constexpr int kMaxPolls = 100;
// Between two polls: this many short waits, watching for a cancellation.
constexpr int kWaitSlices = 15;
constexpr std::chrono::milliseconds kWaitSlice{200};

enum class PollOutcome { APPROVED, CANCELLED, TIMED_OUT };

void ShowCode(mivu::gui::dialogs::CProgress& dialog, const std::string& code) {
  dialog.SetHeading("Tivra PVR - " + mivu::addon::GetLocalizedString(kQuickConnectName));
  dialog.SetLine(1, mivu::addon::GetLocalizedString(kProgressLine1));
  std::string line2 = mivu::addon::GetLocalizedString(kProgressLine2);
  mivu::tools::StringUtils::Replace(line2, "%s", code);
  dialog.SetLine(2, line2);
  dialog.SetLine(3, mivu::addon::GetLocalizedString(kProgressLine3));
  dialog.SetCanCancel(true);
  dialog.SetPercentage(0);
  dialog.ShowProgressBar(true);
  dialog.Open();
}

// Polls until approval, cancellation or the last poll; a cancellation seen
// while waiting is reported by the next round's first look.
PollOutcome Poll(JellyfinClient& client, mivu::gui::dialogs::CProgress& dialog, utilities::Sleeper& sleeper) {
  for (int poll = 0; poll < kMaxPolls; ++poll) {
    if (dialog.IsCanceled()) return PollOutcome::CANCELLED;
    dialog.SetPercentage(poll);
    std::string userId;
    std::string accessToken;
    if (client.CheckQuickConnect(userId, accessToken)) return PollOutcome::APPROVED;
    for (int slice = 0; slice < kWaitSlices && !dialog.IsCanceled(); ++slice) sleeper.SleepFor(kWaitSlice);
  }
  return PollOutcome::TIMED_OUT;
}

}  // namespace

bool JellyfinAuth::LoginWithQuickConnect() {
  const std::shared_ptr<JellyfinClient> client = NewClient();
  std::string code;
  if (!client->StartQuickConnect(code)) {
    Logger::Log(LogLevel::LEVEL_ERROR, "%s - Failed to initiate Quick Connect", "LoginWithQuickConnect");
    Toast::Reply::Error(kNotStarted);
    return false;
  }

  PollOutcome outcome;
  {
    // The dialog closes when it goes out of scope, on every path.
    mivu::gui::dialogs::CProgress dialog;
    ShowCode(dialog, code);
    utilities::Sleeper sleeper(m_clock);
    outcome = Poll(*client, dialog, sleeper);
  }
  switch (outcome) {
    case PollOutcome::APPROVED:
      Logger::Log(LogLevel::LEVEL_INFO, "%s - Quick Connect authenticated", "LoginWithQuickConnect");
      return true;
    case PollOutcome::CANCELLED:
      Logger::Log(LogLevel::LEVEL_INFO, "%s - Quick Connect cancelled by user", "LoginWithQuickConnect");
      return false;
    case PollOutcome::TIMED_OUT:
      break;
  }
  Logger::Log(LogLevel::LEVEL_ERROR, "%s - Quick Connect timed out", "LoginWithQuickConnect");
  Toast::Reply::Warning(kTimedOut);
  return false;
}

}  // namespace tunora::jellyfin
