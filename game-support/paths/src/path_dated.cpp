/*
 * Builds file names that carry the current local time. The stamp is formatted into a local buffer
 * first, then bounded copies and appends assemble the name in the caller's buffer, and the last
 * append supplies the returned length.
 */
#include <ctime>

#include "local_time.h"
#include "paths/file_path.h"
#include "text/bounded_copy.h"

namespace {

// Formats the current local time; "" when it does not fit.
void FormatNow(char* out, size_t size, const char* format) {
  const time_t now = time(nullptr);
  struct tm calendar = {};
  rtime_localtime(&now, &calendar);
  // After a 0 from strftime the buffer's contents are unspecified, so it is emptied before it is
  // used as a string.
  if (strftime(out, size, format, &calendar) == 0) *out = '\0';
}

}  // namespace

size_t fill_dated_filename(char* out, const char* extension, size_t size) {
  char stamp[64];
  FormatNow(stamp, sizeof stamp, "Corefront-%m%d-%H%M%S");
  string_copy_bounded(out, stamp, size);
  return string_append_bounded(out, extension, size);
}

size_t fill_str_dated_filename(char* out, const char* text, const char* extension, size_t size) {
  const bool has_extension = extension != nullptr && *extension != '\0';
  char stamp[64];
  // The dot belongs to the stamp, so a name without an extension does not end in one.
  FormatNow(stamp, sizeof stamp, has_extension ? "-%y%m%d-%H%M%S." : "-%y%m%d-%H%M%S");
  string_copy_bounded(out, text, size);
  const size_t length = string_append_bounded(out, stamp, size);
  return has_extension ? string_append_bounded(out, extension, size) : length;
}
