/*
 * Wires up the callback table that an add-on receives and makes the texts handed to it. The
 * constructor fills the sub-tables, then links them into m_callbacks by address, with the Host
 * itself as the handle, so a Host must not move while an add-on holds the table.
 */
#include "mivuhost/Host.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "CallbackGuard.h"

namespace mivu::host {

namespace {

void FreeString(void* handle, char* text) {
  GuardVoidCallback(handle, [&](Host&) { std::free(text); });
}

void LogLineCallback(void* handle, ADDON_LOG level, const char* text) {
  GuardVoidCallback(handle, [&](Host& host) { host.Log().Add(level, TextOrEmpty(text)); });
}

}  // namespace

Host::Host(HostConfig config) : m_config(std::move(config)) {
  FillGeneralTable(m_general);
  FillAddonTable(m_addon);
  FillFilesystemTable(m_filesystem);
  FillDialogTables(m_keyboard, m_progress, m_select);
  m_gui.dialog_keyboard = &m_keyboard;
  m_gui.dialog_progress = &m_progress;
  m_gui.dialog_select = &m_select;

  m_callbacks.handle = this;
  m_callbacks.free_string = FreeString;
  m_callbacks.log = LogLineCallback;
  m_callbacks.general = &m_general;
  m_callbacks.addon = &m_addon;
  m_callbacks.filesystem = &m_filesystem;
  m_callbacks.gui = &m_gui;
}

Host::~Host() = default;

// Uses malloc because FreeString releases with std::free; new[] would not match.
char* Host::MakeHostText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy == nullptr) {
    throw std::bad_alloc();
  }
  // The extra byte copies the terminating zero.
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace mivu::host
