/*
 * Owns one host progress dialog, created in the constructor and destroyed in the destructor, and
 * passes each call on to it with its handle. If the host creates none, the object stays usable:
 * the setters and Open do nothing, so callers need no check of their own.
 */
#include "mivu/gui/Progress.h"

#include "HostAccess.h"
#include "mivu/Log.h"

namespace mivu::gui::dialogs {

using addon::detail::Host;
using addon::detail::HostHandle;

namespace {

// Looked up anew on each call, so the host interface must still be set when a CProgress is
// destroyed.
ADDON_HOST_DIALOG_PROGRESS& Dialog() { return *Host().gui->dialog_progress; }

}  // namespace

CProgress::CProgress() : m_dialog(Dialog().create(HostHandle())) {
  // The failure is only logged; m_dialog stays null, which every other method tests before it
  // calls the host.
  if (m_dialog == nullptr) {
    Log(ADDON_LOG_CRITICAL, "mivu::gui::dialogs::CProgress can't create window class from Mivu !!!");
  }
}

CProgress::~CProgress() {
  if (m_dialog != nullptr) {
    Dialog().destroy(HostHandle(), m_dialog);
  }
}

void CProgress::Open() {
  if (m_dialog != nullptr) {
    Dialog().open(HostHandle(), m_dialog);
  }
}

void CProgress::SetHeading(const std::string& heading) {
  if (m_dialog != nullptr) {
    Dialog().set_heading(HostHandle(), m_dialog, heading.c_str());
  }
}

void CProgress::SetLine(unsigned int line, const std::string& text) {
  if (m_dialog != nullptr) {
    Dialog().set_line(HostHandle(), m_dialog, line, text.c_str());
  }
}

void CProgress::SetCanCancel(bool canCancel) {
  if (m_dialog != nullptr) {
    Dialog().set_can_cancel(HostHandle(), m_dialog, canCancel);
  }
}

// Without a dialog this is false, so a loop that polls it runs on to its end.
bool CProgress::IsCanceled() const {
  return m_dialog != nullptr && Dialog().is_canceled(HostHandle(), m_dialog);
}

void CProgress::SetPercentage(int percentage) {
  if (m_dialog != nullptr) {
    Dialog().set_percentage(HostHandle(), m_dialog, percentage);
  }
}

void CProgress::ShowProgressBar(bool show) {
  if (m_dialog != nullptr) {
    Dialog().show_progress_bar(HostHandle(), m_dialog, show);
  }
}

}  // namespace mivu::gui::dialogs
