/* Local calendar time for the cores.
 *
 * rtime_localtime shares the C library's time-zone state; call it from the
 * libretro thread only. strftime_am_pm changes the process's time locale. */
#ifndef MIVU_LOCAL_TIME_H
#define MIVU_LOCAL_TIME_H

#include <stddef.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Nothing to set up or tear down on Linux; kept so that cores bracket their
 * use of the module the same way on every platform. */
void rtime_init(void);
void rtime_deinit(void);

/* Converts *timestamp to local calendar time into *result and returns
 * result. When the conversion fails, *result is left untouched. */
struct tm *rtime_localtime(const time_t *timestamp, struct tm *result);

/* Formats *calendar with format into out (size bytes, always terminated)
 * under the time locale of the environment, which stays set for the process
 * afterwards. The text is UTF-8: the local code page is UTF-8 here, so no
 * conversion follows the formatting. */
void strftime_am_pm(char *out, size_t size, const char *format, const struct tm *calendar);

#ifdef __cplusplus
}
#endif

#endif
