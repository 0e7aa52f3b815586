// Settings looked up under two key prefixes: "<prefix>_<key>" first, then
// "<fallback>_<key>" (each name cut to 255 characters). On a miss each
// getter stores its default and returns false.
#pragma once

#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "config/config_file.h"

#ifdef __cplusplus
extern "C" {
#endif

struct config_userdata {
  config_file_t* conf;  // not owned
  const char* prefix[2];  // main, fallback; not owned
};

// userdata is a struct config_userdata.
bool config_userdata_get_float(void* userdata, const char* key, float* value, float default_value);
bool config_userdata_get_int(void* userdata, const char* key, int* value, int default_value);
bool config_userdata_get_hex(void* userdata, const char* key, unsigned* value, unsigned default_value);
// *output receives a new copy of the value or of the default (the caller
// frees it; null when memory runs out).
bool config_userdata_get_string(void* userdata, const char* key, char** output, const char* default_output);
// The value split at spaces, each part read as a number (integers are the
// truncated numbers), or a copy of the default array: *values receives a
// new array the caller frees (null when memory runs out or the count is 0),
// *count its length.
bool config_userdata_get_float_array(void* userdata, const char* key, float** values, unsigned* count,
                                     const float* default_values, unsigned default_count);
bool config_userdata_get_int_array(void* userdata, const char* key, int** values, unsigned* count,
                                   const int* default_values, unsigned default_count);
// Frees the record (not the configuration).
void config_userdata_free(void* userdata);

#ifdef __cplusplus
}
#endif
