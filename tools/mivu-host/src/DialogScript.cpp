/*
 * Plays the user for an add-on's dialogs: answers are queued beforehand, handed out in order, and
 * the requests are recorded for later inspection. One mutex guards the queues, the records and the
 * observer, so callbacks may come from several threads. The query methods return copies, which
 * stay valid while the add-on carries on.
 */
#include "mivuhost/DialogScript.h"

namespace mivu::host {

void DialogScript::QueueKeyboard(KeyboardAnswer answer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_keyboardAnswers.push_back(std::move(answer));
}

void DialogScript::QueueSelection(int index) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_selectionAnswers.push_back(index);
}

void DialogScript::SetProgressCancelAfterPolls(int polls) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_cancelAfterPolls = polls;
}

void DialogScript::SetProgressOpenObserver(std::function<void(const ProgressRecord&)> observer) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_openObserver = std::move(observer);
}

KeyboardAnswer DialogScript::AnswerKeyboard(KeyboardRequest request) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_keyboardRequests.push_back(std::move(request));
  if (m_keyboardAnswers.empty()) {
    // An empty queue acts like a user who cancels, so a dialog nobody planned for does not block
    // the run.
    return {false, std::nullopt};
  }
  KeyboardAnswer answer = std::move(m_keyboardAnswers.front());
  m_keyboardAnswers.pop_front();
  return answer;
}

int DialogScript::AnswerSelection(SelectionRequest request) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_selectionRequests.push_back(std::move(request));
  if (m_selectionAnswers.empty()) {
    return -1;
  }
  const int index = m_selectionAnswers.front();
  m_selectionAnswers.pop_front();
  return index;
}

void* DialogScript::CreateProgress() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Each record has its own allocation, so the address given out as a handle stays valid when the
  // vector grows.
  m_progress.push_back(std::make_unique<ProgressRecord>());
  return m_progress.back().get();
}

void DialogScript::DestroyProgress(void* dialog) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Only marked, not freed: ProgressDialogs still reports the record.
  static_cast<ProgressRecord*>(dialog)->destroyed = true;
}

bool DialogScript::PollCancelled(void* dialog) {
  std::lock_guard<std::mutex> lock(m_mutex);
  ProgressRecord& record = *static_cast<ProgressRecord*>(dialog);
  ++record.polls;
  // The limit is shared, the count belongs to the dialog. With a limit of 3, polls 1 and 2 give
  // false and the third and later ones true; 0 or less never cancels.
  return m_cancelAfterPolls > 0 && record.polls >= m_cancelAfterPolls;
}

void DialogScript::OpenProgress(void* dialog) {
  std::function<void(const ProgressRecord&)> observer;
  ProgressRecord opened;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ProgressRecord& record = *static_cast<ProgressRecord*>(dialog);
    record.opened = true;
    observer = m_openObserver;
    opened = record;
  }
  if (observer) {
    // Called with the lock released and on a copy, so the observer may call back into this script
    // without a deadlock.
    observer(opened);
  }
}

std::vector<KeyboardRequest> DialogScript::KeyboardRequests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_keyboardRequests;
}

std::vector<SelectionRequest> DialogScript::SelectionRequests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_selectionRequests;
}

std::vector<ProgressRecord> DialogScript::ProgressDialogs() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<ProgressRecord> copies;
  for (const auto& record : m_progress) {
    copies.push_back(*record);
  }
  return copies;
}

}  // namespace mivu::host
