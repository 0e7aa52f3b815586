#include "local_time.h"

#include <locale.h>

void rtime_init(void) {}

void rtime_deinit(void) {}

struct tm *rtime_localtime(const time_t *timestamp, struct tm *result) {
  struct tm converted;
  if (result && timestamp && localtime_r(timestamp, &converted))
    *result = converted;
  return result;
}

void strftime_am_pm(char *out, size_t size, const char *format, const struct tm *calendar) {
  if (!out || size == 0)
    return;
  setlocale(LC_TIME, "");
  /* strftime leaves the buffer unspecified when the text does not fit. */
  if (strftime(out, size, format, calendar) == 0)
    out[0] = '\0';
}
