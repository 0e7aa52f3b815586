/*
 * The host's service tables reached from ADDON_HOST_INTERFACE::to_host:
 * logging, general services, the add-on's folders, texts and settings, and
 * the dialogs. Files and HTTP are in filesystem.h.
 *
 * Every table is host-owned and lives as long as the add-on is loaded. Every
 * call takes the host handle (ADDON_HOST_CALLBACKS::handle) first and may be
 * made from any thread of the add-on. A returned `char*` is a host text: the
 * add-on copies it and hands it back through ADDON_HOST_CALLBACKS::free_string.
 * Entries named reserved_N are not called by the add-ons and may be null.
 */
#ifndef MIVU_C_API_HOST_SERVICES_H
#define MIVU_C_API_HOST_SERVICES_H

#include <stdbool.h>
#include <stdint.h>

#include "abi_check.h"
#include "addon_base.h"

#ifdef __cplusplus
extern "C" {
#endif

struct ADDON_HOST_FILESYSTEM; /* filesystem.h */

typedef struct ADDON_HOST_GENERAL {
  void* reserved_0;
  void* reserved_1;
  /* Shows a notification. kind is the host's message kind (3: with picture). */
  void (*queue_notification)(void* handle, uint32_t kind, const char* heading, const char* message,
                             const char* picture_file, uint32_t display_time_ms, bool with_sound,
                             uint32_t message_time_ms);
  void* reserved_3;
  void* reserved_4;
  void* reserved_5;
  void* reserved_6;
  /*
   * Returns whether the add-on `id` is installed. *version receives a host
   * text or null; *enabled whether it is enabled.
   */
  bool (*is_addon_installed)(void* handle, const char* id, char** version, bool* enabled);
} ADDON_HOST_GENERAL;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_GENERAL, queue_notification) == MIVU_SLOT(2), "notification");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_GENERAL, is_addon_installed) == MIVU_SLOT(7), "installed query");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_GENERAL) == MIVU_SLOT(8), "general table size");

typedef struct ADDON_HOST_ADDON {
  /* The add-on's installation folder, a host text; never null. */
  char* (*get_addon_path)(void* handle);
  void* reserved_1;
  /* The add-on's user-data folder, a host text; never null. */
  char* (*get_user_path)(void* handle);
  void* reserved_3;
  /* The localized text of a string id: a host text, or null when unknown. */
  char* (*get_localized_string)(void* handle, uint32_t id);
  void* reserved_5;
  void* reserved_6;
  /* Setting reads: true when the host knows the setting and wrote *value. */
  bool (*get_setting_bool)(void* handle, const char* name, bool* value);
  bool (*get_setting_int)(void* handle, const char* name, int32_t* value);
  void* reserved_9;
  /* *value receives a host text on success. */
  bool (*get_setting_string)(void* handle, const char* name, char** value);
  /* Setting writes: the host keeps the value, later reads return it. */
  bool (*set_setting_bool)(void* handle, const char* name, bool value);
  bool (*set_setting_int)(void* handle, const char* name, int32_t value);
  void* reserved_13;
  bool (*set_setting_string)(void* handle, const char* name, const char* value);
} ADDON_HOST_ADDON;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_ADDON, get_user_path) == MIVU_SLOT(2), "user path");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_ADDON, get_localized_string) == MIVU_SLOT(4), "localized string");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_ADDON, get_setting_bool) == MIVU_SLOT(7), "read bool");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_ADDON, get_setting_string) == MIVU_SLOT(10), "read text");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_ADDON, set_setting_bool) == MIVU_SLOT(11), "write bool");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_ADDON, set_setting_string) == MIVU_SLOT(14), "write text");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_ADDON) == MIVU_SLOT(15), "add-on table size");

typedef struct ADDON_HOST_DIALOG_KEYBOARD {
  /*
   * Asks the user for a text. *text_out receives a host text (or null);
   * returns true when the user confirmed.
   */
  bool (*show_and_get_input)(void* handle, const char* initial_text, char** text_out,
                             const char* heading, bool allow_empty, bool hidden_input,
                             uint32_t auto_close_ms);
} ADDON_HOST_DIALOG_KEYBOARD;
MIVU_ABI_CHECK(sizeof(ADDON_HOST_DIALOG_KEYBOARD) == MIVU_SLOT(1), "keyboard table size");

typedef struct ADDON_HOST_DIALOG_SELECT {
  /* Lets the user pick one entry; returns its index, negative when none. */
  int32_t (*open)(void* handle, const char* heading, const char* entries[], uint32_t count,
                  int32_t preselected, uint32_t auto_close_ms);
} ADDON_HOST_DIALOG_SELECT;
MIVU_ABI_CHECK(sizeof(ADDON_HOST_DIALOG_SELECT) == MIVU_SLOT(1), "select table size");

/* A progress dialog: create returns a dialog handle (or null), destroy frees it. */
typedef struct ADDON_HOST_DIALOG_PROGRESS {
  void* (*create)(void* handle);
  void (*destroy)(void* handle, void* dialog);
  void (*open)(void* handle, void* dialog);
  void (*set_heading)(void* handle, void* dialog, const char* heading);
  void (*set_line)(void* handle, void* dialog, uint32_t line, const char* text);
  void (*set_can_cancel)(void* handle, void* dialog, bool can_cancel);
  bool (*is_canceled)(void* handle, void* dialog);
  void (*set_percentage)(void* handle, void* dialog, int32_t percentage);
  void* reserved_8;
  void (*show_progress_bar)(void* handle, void* dialog, bool show);
} ADDON_HOST_DIALOG_PROGRESS;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_DIALOG_PROGRESS, set_percentage) == MIVU_SLOT(7), "percentage");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_DIALOG_PROGRESS, show_progress_bar) == MIVU_SLOT(9), "progress bar");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_DIALOG_PROGRESS) == MIVU_SLOT(10), "progress table size");

typedef struct ADDON_HOST_GUI {
  void* reserved_0_25[26];
  ADDON_HOST_DIALOG_KEYBOARD* dialog_keyboard;
  void* reserved_27_28[2];
  ADDON_HOST_DIALOG_PROGRESS* dialog_progress;
  ADDON_HOST_DIALOG_SELECT* dialog_select;
} ADDON_HOST_GUI;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_GUI, dialog_keyboard) == MIVU_SLOT(26), "keyboard");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_GUI, dialog_progress) == MIVU_SLOT(29), "progress");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_GUI, dialog_select) == MIVU_SLOT(30), "select");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_GUI) == MIVU_SLOT(31), "gui table size");

/* The root table: ADDON_HOST_INTERFACE::to_host. */
typedef struct ADDON_HOST_CALLBACKS {
  /* The host handle (data): first argument of every host call. */
  void* handle;
  /* Releases a host text; null is allowed. */
  void (*free_string)(void* handle, char* text);
  void* reserved_2;
  /* Writes one log line. The text is the add-on's, valid during the call. */
  void (*log)(void* handle, ADDON_LOG level, const char* text);
  ADDON_HOST_GENERAL* general;
  ADDON_HOST_ADDON* addon;
  void* reserved_6;
  struct ADDON_HOST_FILESYSTEM* filesystem;
  ADDON_HOST_GUI* gui;
} ADDON_HOST_CALLBACKS;
MIVU_ABI_CHECK(offsetof(ADDON_HOST_CALLBACKS, free_string) == MIVU_SLOT(1), "free text");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_CALLBACKS, log) == MIVU_SLOT(3), "log");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_CALLBACKS, general) == MIVU_SLOT(4), "general");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_CALLBACKS, addon) == MIVU_SLOT(5), "add-on");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_CALLBACKS, filesystem) == MIVU_SLOT(7), "file system");
MIVU_ABI_CHECK(offsetof(ADDON_HOST_CALLBACKS, gui) == MIVU_SLOT(8), "gui");
MIVU_ABI_CHECK(sizeof(ADDON_HOST_CALLBACKS) == MIVU_SLOT(9), "host callbacks size");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_HOST_SERVICES_H */
