/* Custom setting definitions and values of the PVR instance interface: the
 * extra settings a timer type may declare, and the values a timer carries
 * for them.
 *
 * Texts are NUL-terminated heap texts allocated with new[]; arrays and
 * definition records are allocated with new[] and new. Who releases them is
 * said by the record that holds them (PVR_TIMER, PVR_TIMER_TYPE). */
#ifndef MIVU_C_API_PVR_SETTINGS_H
#define MIVU_C_API_PVR_SETTINGS_H

#include "pvr_general.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One (value, description) choice of a text setting. */
typedef struct PVR_ATTRIBUTE_STRING_VALUE {
  char* value;
  char* description;
} PVR_ATTRIBUTE_STRING_VALUE;
MIVU_ABI_CHECK(sizeof(PVR_ATTRIBUTE_STRING_VALUE) == 16, "PVR_ATTRIBUTE_STRING_VALUE size");

/* The choices of an integer setting. */
typedef struct PVR_INT_SETTING_DEFINITION {
  uint32_t values_count;
  uint32_t reserved_0;
  PVR_ATTRIBUTE_INT_VALUE* values; /* array of values_count entries, or null */
  int32_t default_value;
  uint32_t reserved_1;
} PVR_INT_SETTING_DEFINITION;
MIVU_ABI_CHECK(sizeof(PVR_INT_SETTING_DEFINITION) == 24, "PVR_INT_SETTING_DEFINITION size");
MIVU_ABI_CHECK(offsetof(PVR_INT_SETTING_DEFINITION, values) == 8, "PVR_INT_SETTING_DEFINITION.values");
MIVU_ABI_CHECK(offsetof(PVR_INT_SETTING_DEFINITION, default_value) == 16, "PVR_INT_SETTING_DEFINITION.default_value");

/* The choices of a text setting. */
typedef struct PVR_STRING_SETTING_DEFINITION {
  uint32_t values_count;
  uint32_t reserved_0;
  PVR_ATTRIBUTE_STRING_VALUE* values; /* array of values_count entries, or null */
  char* default_value;
  bool allow_empty_value;
  uint8_t reserved_1[7];
} PVR_STRING_SETTING_DEFINITION;
MIVU_ABI_CHECK(sizeof(PVR_STRING_SETTING_DEFINITION) == 32, "PVR_STRING_SETTING_DEFINITION size");
MIVU_ABI_CHECK(offsetof(PVR_STRING_SETTING_DEFINITION, values) == 8, "PVR_STRING_SETTING_DEFINITION.values");
MIVU_ABI_CHECK(offsetof(PVR_STRING_SETTING_DEFINITION, default_value) == 16, "PVR_STRING_SETTING_DEFINITION.default_value");
MIVU_ABI_CHECK(offsetof(PVR_STRING_SETTING_DEFINITION, allow_empty_value) == 24, "PVR_STRING_SETTING_DEFINITION.allow_empty_value");

/* Kinds of custom setting. */
typedef enum PVR_SETTING_TYPE {
  PVR_SETTING_TYPE_INTEGER = 0,
  PVR_SETTING_TYPE_STRING = 1,
  PVR_SETTING_TYPE_ENSURE_32_BIT = 0x7fffffff
} PVR_SETTING_TYPE;

/* One custom setting. At most one of the two definitions is set, after the
 * type; the other pointer is null. */
typedef struct PVR_SETTING_DEFINITION {
  uint32_t id;
  uint32_t type; /* PVR_SETTING_TYPE */
  char* name;
  uint64_t read_only_conditions;
  uint64_t reserved;
  PVR_INT_SETTING_DEFINITION* int_definition;
  PVR_STRING_SETTING_DEFINITION* string_definition;
} PVR_SETTING_DEFINITION;
MIVU_ABI_CHECK(sizeof(PVR_SETTING_DEFINITION) == 48, "PVR_SETTING_DEFINITION size");
MIVU_ABI_CHECK(offsetof(PVR_SETTING_DEFINITION, name) == 8, "PVR_SETTING_DEFINITION.name");
MIVU_ABI_CHECK(offsetof(PVR_SETTING_DEFINITION, read_only_conditions) == 16, "PVR_SETTING_DEFINITION.read_only_conditions");
MIVU_ABI_CHECK(offsetof(PVR_SETTING_DEFINITION, reserved) == 24, "PVR_SETTING_DEFINITION.reserved");
MIVU_ABI_CHECK(offsetof(PVR_SETTING_DEFINITION, int_definition) == 32, "PVR_SETTING_DEFINITION.int_definition");
MIVU_ABI_CHECK(offsetof(PVR_SETTING_DEFINITION, string_definition) == 40, "PVR_SETTING_DEFINITION.string_definition");

/* The value of one custom setting: key is the definition's id; an integer
 * setting uses int_value, a text setting string_value (a heap text or null). */
typedef struct PVR_SETTING_KEY_VALUE_PAIR {
  uint64_t key;
  int64_t int_value;
  char* string_value;
} PVR_SETTING_KEY_VALUE_PAIR;
MIVU_ABI_CHECK(sizeof(PVR_SETTING_KEY_VALUE_PAIR) == 24, "PVR_SETTING_KEY_VALUE_PAIR size");
MIVU_ABI_CHECK(offsetof(PVR_SETTING_KEY_VALUE_PAIR, string_value) == 16, "PVR_SETTING_KEY_VALUE_PAIR.string_value");

#ifdef __cplusplus
}
#endif

#endif /* MIVU_C_API_PVR_SETTINGS_H */
