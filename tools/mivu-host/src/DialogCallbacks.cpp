// The keyboard, selection and progress dialogs, answered by the DialogScript.

#include "CallbackGuard.h"

namespace mivu::host {

namespace {

// The unnamed last parameter is ignored, since the answer comes from the script without waiting.
// When no answer is queued, the add-on gets false and a null text.
bool ShowKeyboard(void* handle, const char* initialText, char** textOut, const char* heading, bool allowEmpty,
                  bool hiddenInput, uint32_t) {
  return GuardCallback(handle, false, [&](Host& host) {
    *textOut = nullptr;
    const KeyboardAnswer answer =
        host.Dialogs().AnswerKeyboard({TextOrEmpty(heading), TextOrEmpty(initialText), allowEmpty, hiddenInput});
    // Text and confirmation are passed on separately, so a scripted answer can carry a text and
    // still be unconfirmed.
    if (answer.text) {
      *textOut = Host::MakeHostText(*answer.text);
    }
    return answer.confirmed;
  });
}

// The failure value -1 is also what the script answers when its queue is empty, so to the add-on
// an exception looks like a dialog without a choice.
int32_t OpenSelection(void* handle, const char* heading, const char* entries[], uint32_t count,
                      int32_t preselected, uint32_t) {
  return GuardCallback(handle, int32_t{-1}, [&](Host& host) {
    SelectionRequest request{TextOrEmpty(heading), {}, preselected};
    for (uint32_t i = 0; i < count; ++i) {
      // The entries are copied because the request is kept after this call returns. A null entry
      // becomes an empty text rather than being skipped, which keeps the later indexes in step
      // with the add-on's array.
      request.entries.push_back(TextOrEmpty(entries[i]));
    }
    return static_cast<int32_t>(host.Dialogs().AnswerSelection(std::move(request)));
  });
}

// The handle is the address of a record that the script keeps owning; the add-on only passes it
// back.
void* CreateProgress(void* handle) {
  return GuardCallback(handle, static_cast<void*>(nullptr),
                       [](Host& host) { return host.Dialogs().CreateProgress(); });
}

void DestroyProgress(void* handle, void* dialog) {
  GuardVoidCallback(handle, [&](Host& host) { host.Dialogs().DestroyProgress(dialog); });
}

// Shared path of the setters that alter one record. Their lambdas capture arguments by reference,
// so the change must run before this call returns.
template <class Change>
void ChangeProgress(void* handle, void* dialog, Change&& change) {
  GuardVoidCallback(handle, [&](Host& host) { host.Dialogs().UpdateProgress(dialog, change); });
}

// Does not use ChangeProgress, because opening also informs the observer, which has to happen
// outside the script's lock.
void OpenProgress(void* handle, void* dialog) {
  GuardVoidCallback(handle, [&](Host& host) { host.Dialogs().OpenProgress(dialog); });
}

void SetProgressHeading(void* handle, void* dialog, const char* heading) {
  ChangeProgress(handle, dialog, [&](ProgressRecord& record) { record.heading = TextOrEmpty(heading); });
}

void SetProgressLine(void* handle, void* dialog, uint32_t line, const char* text) {
  ChangeProgress(handle, dialog, [&](ProgressRecord& record) { record.lines[line] = TextOrEmpty(text); });
}

void SetProgressCanCancel(void* handle, void* dialog, bool canCancel) {
  ChangeProgress(handle, dialog, [&](ProgressRecord& record) { record.canCancel = canCancel; });
}

// Asking has a side effect: the script counts each call as one poll, and that count decides when
// the answer turns true.
bool IsProgressCanceled(void* handle, void* dialog) {
  return GuardCallback(handle, false, [&](Host& host) { return host.Dialogs().PollCancelled(dialog); });
}

void SetProgressPercentage(void* handle, void* dialog, int32_t percentage) {
  // Appended rather than overwritten, so the whole course, such as 0, 50, 100, can be looked at
  // afterwards.
  ChangeProgress(handle, dialog, [&](ProgressRecord& record) { record.percentages.push_back(percentage); });
}

void ShowProgressBar(void* handle, void* dialog, bool show) {
  ChangeProgress(handle, dialog, [&](ProgressRecord& record) { record.progressBar = show; });
}

}  // namespace

void FillDialogTables(ADDON_HOST_DIALOG_KEYBOARD& keyboard, ADDON_HOST_DIALOG_PROGRESS& progress,
                      ADDON_HOST_DIALOG_SELECT& select) {
  keyboard.show_and_get_input = ShowKeyboard;
  select.open = OpenSelection;
  progress.create = CreateProgress;
  progress.destroy = DestroyProgress;
  progress.open = OpenProgress;
  progress.set_heading = SetProgressHeading;
  progress.set_line = SetProgressLine;
  progress.set_can_cancel = SetProgressCanCancel;
  progress.is_canceled = IsProgressCanceled;
  progress.set_percentage = SetProgressPercentage;
  progress.show_progress_bar = ShowProgressBar;
}

}  // namespace mivu::host
