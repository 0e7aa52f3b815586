#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mivu::host {

// A scripted answer of the keyboard dialog: confirmed or cancelled, and the
// text the "user" typed (none: the host hands back no text).
struct KeyboardAnswer {
  bool confirmed;
  std::optional<std::string> text;
};

struct KeyboardRequest {
  std::string heading;
  std::string initialText;
  bool allowEmpty;
  bool hiddenInput;
};

struct SelectionRequest {
  std::string heading;
  std::vector<std::string> entries;
  int preselected;
};

// What one progress dialog was told, in order.
struct ProgressRecord {
  bool opened = false;
  bool destroyed = false;
  std::string heading;
  std::map<unsigned, std::string> lines;
  std::vector<int> percentages;
  bool canCancel = false;
  bool progressBar = false;
  int polls = 0;
};

// The host's dialogs, answered from a script instead of a user. Answers are
// used in order; with none left the keyboard is cancelled and the selection
// chooses nothing. A progress dialog reports "cancelled" from its Nth poll on
// (0: never). Thread-safe.
class DialogScript {
 public:
  void QueueKeyboard(KeyboardAnswer answer);
  void QueueSelection(int index);
  void SetProgressCancelAfterPolls(int polls);
  // Called with the dialog as it opens (outside the lock), so a user can
  // see what it asks of them.
  void SetProgressOpenObserver(std::function<void(const ProgressRecord&)> observer);

  KeyboardAnswer AnswerKeyboard(KeyboardRequest request);
  int AnswerSelection(SelectionRequest request);

  // Progress dialogs by handle; the handle stays valid until DestroyProgress.
  void* CreateProgress();
  void DestroyProgress(void* dialog);
  // Runs `change` on the record of `dialog` under the lock.
  template <class Change>
  auto UpdateProgress(void* dialog, Change&& change) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return change(*static_cast<ProgressRecord*>(dialog));
  }
  bool PollCancelled(void* dialog);
  void OpenProgress(void* dialog);

  std::vector<KeyboardRequest> KeyboardRequests() const;
  std::vector<SelectionRequest> SelectionRequests() const;
  // Copies of every progress dialog created so far, destroyed ones included.
  std::vector<ProgressRecord> ProgressDialogs() const;

 private:
  mutable std::mutex m_mutex;
  std::deque<KeyboardAnswer> m_keyboardAnswers;
  std::deque<int> m_selectionAnswers;
  int m_cancelAfterPolls = 0;
  std::function<void(const ProgressRecord&)> m_openObserver;
  std::vector<KeyboardRequest> m_keyboardRequests;
  std::vector<SelectionRequest> m_selectionRequests;
  std::vector<std::unique_ptr<ProgressRecord>> m_progress;
};

}  // namespace mivu::host
