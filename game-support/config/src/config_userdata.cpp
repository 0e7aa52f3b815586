/*
 * Reads typed settings for a caller that holds only an opaque record of a configuration and two
 * prefixes. Each getter passes its key to lookup, which yields the text of the first matching
 * entry, and then converts that text or falls back to the default. Scalars use the conversions
 * shared with the plain getters, while arrays are split and converted here. Strings and arrays are
 * handed out as new allocations that the caller owns.
 */
#include "config/config_userdata.h"

#include <cstdlib>
#include <cstring>

#include "config_internal.h"
#include "string_list.h"

namespace {

constexpr size_t kKeySize = 256;

// The entry of the key under the main prefix, else under the fallback.
const char* lookup(void* userdata, const char* key) {
  // The first prefix with an entry decides, even if its text then fails to convert: the getter
  // gives the default and does not try the fallback. The text returned still belongs to the
  // configuration.
  const auto* record = static_cast<const config_userdata*>(userdata);
  for (const char* prefix : record->prefix) {
    if (prefix == nullptr) continue;
    char name[kKeySize];
    fill_pathname_join_delim(name, prefix, key, '_', sizeof(name));
    const config_entry_list* entry = config_get_entry(record->conf, name);
    if (entry != nullptr && entry->value != nullptr) return entry->value;
  }
  return nullptr;
}

template <typename T>
T* copy_array(const T* values, unsigned count) {
  if (count == 0 || values == nullptr) return nullptr;
  T* copy = static_cast<T*>(std::malloc(sizeof(T) * count));
  if (copy != nullptr) std::memcpy(copy, values, sizeof(T) * count);
  return copy;
}

// The unused pointer only selects the overload for the element type.
float to_element(double value, float*) { return static_cast<float>(value); }

// Integers are the truncated number, held to the range of int.
int to_element(double value, int*) {
  // NaN and numbers beyond int are handled before the cast, which is undefined for them. So 1e12
  // becomes 2147483647, and -2.7 becomes -2.
  if (!(value == value)) return 0;
  if (value <= INT32_MIN) return INT32_MIN;
  if (value >= INT32_MAX) return INT32_MAX;
  return static_cast<int>(value);
}

// The value's space-separated parts read with strtod, converted to T.
template <typename T>
bool get_array(void* userdata, const char* key, T** values, unsigned* count, const T* default_values,
               unsigned default_count) {
  const char* text = lookup(userdata, key);
  // Zeroed because the release below also runs when no text was found and the list was never
  // initialized.
  struct string_list parts = {};
  if (text != nullptr && string_list_initialize(&parts) && string_split_noalloc(&parts, text, " ")) {
    // A part that is no number counts as 0, so "1 x 3" gives 1, 0, 3. The result is true once the
    // text has been split, even if this allocation fails and the array is null.
    T* read = parts.size > 0 ? static_cast<T*>(std::malloc(sizeof(T) * parts.size)) : nullptr;
    for (size_t i = 0; read != nullptr && i < parts.size; ++i)
      read[i] = to_element(std::strtod(parts.elems[i].data, nullptr), read);
    *values = read;
    *count = read != nullptr ? static_cast<unsigned>(parts.size) : 0;
    string_list_deinitialize(&parts);
    return true;
  }
  string_list_deinitialize(&parts);
  *values = copy_array(default_values, default_count);
  *count = *values != nullptr ? default_count : 0;
  return false;
}

}  // namespace

bool config_userdata_get_float(void* userdata, const char* key, float* value, float default_value) {
  // Read as a double first, so value is written only once, with the number or the default.
  double read = 0.0;
  const bool found = config_text_to_double(lookup(userdata, key), &read);
  *value = found ? static_cast<float>(read) : default_value;
  return found;
}

bool config_userdata_get_int(void* userdata, const char* key, int* value, int default_value) {
  *value = default_value;
  // The default is stored beforehand and stays, since a failed conversion leaves its output
  // untouched.
  return config_text_to_int(lookup(userdata, key), value);
}

bool config_userdata_get_hex(void* userdata, const char* key, unsigned* value, unsigned default_value) {
  *value = default_value;
  return config_text_to_hex(lookup(userdata, key), value);
}

bool config_userdata_get_string(void* userdata, const char* key, char** output, const char* default_output) {
  const char* text = lookup(userdata, key);
  *output = text != nullptr ? strdup(text) : default_output != nullptr ? strdup(default_output) : nullptr;
  // Tells only whether the key was found, so a caller has to check *output for null as well.
  return text != nullptr;
}

bool config_userdata_get_float_array(void* userdata, const char* key, float** values, unsigned* count,
                                     const float* default_values, unsigned default_count) {
  return get_array(userdata, key, values, count, default_values, default_count);
}

bool config_userdata_get_int_array(void* userdata, const char* key, int** values, unsigned* count,
                                   const int* default_values, unsigned default_count) {
  return get_array(userdata, key, values, count, default_values, default_count);
}

// Uses free, so the record must come from malloc or its relatives. The prefixes are not released
// either.
void config_userdata_free(void* userdata) { std::free(userdata); }
