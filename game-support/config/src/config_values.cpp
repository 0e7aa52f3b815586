// Typed getters and setters: the conversions between values and texts.
#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "config_internal.h"

namespace {

// The current text of key, still owned by the configuration, or null. Null needs no check in the
// getters, as the conversions and copies they call refuse it.
const char* value_of(const config_file_t* config, const char* key) {
  if (config == nullptr || key == nullptr) return nullptr;
  const config_entry_list* entry = config_index_find(config->index, key);
  return entry != nullptr ? entry->value : nullptr;
}

// strtoull accepts a minus sign and negates the result, so "-1" would come back as the largest
// value. The sign is therefore looked for behind the same white space that strtoull skips.
bool has_minus(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v') ++text;
  return *text == '-';
}

// strtoull in base, for unsigned values of at most limit; false without a
// number, with a minus sign or out of range.
bool read_unsigned(const char* text, int base, unsigned long long limit, unsigned long long* value) {
  if (text == nullptr || has_minus(text)) return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
  // make a good number fail.
  errno = 0;
  const unsigned long long read = std::strtoull(text, &end, base);
  // Text behind the number is ignored: "12abc" reads as 12. With a 32-bit limit, "4294967296" is
  // refused because it exceeds 4294967295.
  if (end == text || errno == ERANGE || read > limit) return false;
  *value = read;
  return true;
}

// The unsigned number of text in base into *out, for any value T holds.
template <typename T>
bool text_to_unsigned(const char* text, int base, T* out) {
  unsigned long long value = 0;
  if (!read_unsigned(text, base, std::numeric_limits<T>::max(), &value)) return false;
  *out = static_cast<T>(value);
  return true;
}

// Sets key to the value formatted by format (at most 319 characters, which
// holds any double written with "%lf").
__attribute__((format(printf, 3, 4))) void set_formatted(config_file_t* config, const char* key,
                                                        const char* format, ...) {
  // The longest "%lf" text is a sign, 309 digits, the point and 6 decimals, which makes 317
  // characters plus the terminator.
  char text[320];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  config_set_string(config, key, text);
}

bool copy_whole(const char* text, char* out, size_t size) {
  if (text == nullptr || out == nullptr || size == 0) return false;
  // snprintf returns the full length of text, so a cut shows as a result of size or more. "abcd"
  // into 4 bytes leaves "abc" in out and returns false.
  return static_cast<size_t>(std::snprintf(out, size, "%s", text)) < size;
}

}  // namespace

bool config_text_to_int(const char* text, int* out) {
  if (text == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the text choose: "10" is 10, "0x10" is 16 and "010" is 8.
  const long value = std::strtol(text, &end, 0);
  // The comparison with int's limits matters where long is wider; where both have the same size,
  // ERANGE catches the overflow.
  if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

// Base 16 takes an optional prefix, so "ff" and "0xff" both give 255.
bool config_text_to_hex(const char* text, unsigned* out) { return text_to_unsigned(text, 16, out); }

bool config_text_to_double(const char* text, double* out) {
  if (text == nullptr) return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return false;
  *out = value;
  return true;
}

// The entry stays owned by the configuration; config_unset empties it in place.
struct config_entry_list* config_get_entry(const config_file_t* config, const char* key) {
  if (config == nullptr || key == nullptr) return nullptr;
  return config_index_find(config->index, key);
}

bool config_get_double(const config_file_t* config, const char* key, double* out) {
  return config_text_to_double(value_of(config, key), out);
}

bool config_get_float(const config_file_t* config, const char* key, float* out) {
  double value = 0;
  if (!config_text_to_double(value_of(config, key), &value)) return false;
  *out = static_cast<float>(value);
  return true;
}

bool config_get_int(const config_file_t* config, const char* key, int* out) {
  return config_text_to_int(value_of(config, key), out);
}

bool config_get_uint(const config_file_t* config, const char* key, unsigned* out) {
  return text_to_unsigned(value_of(config, key), 0, out);
}

bool config_get_uint64(const config_file_t* config, const char* key, uint64_t* out) {
  return text_to_unsigned(value_of(config, key), 0, out);
}

bool config_get_hex(const config_file_t* config, const char* key, unsigned* out) {
  return config_text_to_hex(value_of(config, key), out);
}

// Reads decimal only, unlike the other unsigned getters: "010" is 10 here but 8 in
// config_get_uint.
bool config_get_size_t(const config_file_t* config, const char* key, size_t* out) {
  return text_to_unsigned(value_of(config, key), 10, out);
}

bool config_get_char(const config_file_t* config, const char* key, char* out) {
  const char* text = value_of(config, key);
  // An empty text passes and yields the null character. Testing text[0] first keeps text[1] from
  // being read past the terminator.
  if (text == nullptr || (text[0] != '\0' && text[1] != '\0')) return false;
  *out = text[0];
  return true;
}

// The four words must match exactly, including case; with another text such as "True", out stays
// as it was.
bool config_get_bool(const config_file_t* config, const char* key, bool* out) {
  const char* text = value_of(config, key);
  if (text == nullptr) return false;
  if (std::strcmp(text, "1") == 0 || std::strcmp(text, "true") == 0) {
    *out = true;
  } else if (std::strcmp(text, "0") == 0 || std::strcmp(text, "false") == 0) {
    *out = false;
  } else {
    return false;
  }
  return true;
}

// The caller frees the copy. On a miss or when memory runs out, out is left untouched.
bool config_get_string(const config_file_t* config, const char* key, char** out) {
  const char* text = value_of(config, key);
  char* copy = text != nullptr ? strdup(text) : nullptr;
  if (copy == nullptr) return false;
  *out = copy;
  return true;
}

bool config_get_array(const config_file_t* config, const char* key, char* out, size_t size) {
  return copy_whole(value_of(config, key), out, size);
}

bool config_get_path(const config_file_t* config, const char* key, char* out, size_t size) {
  return copy_whole(value_of(config, key), out, size);
}

bool config_get_config_path(const config_file_t* config, char* out, size_t size) {
  if (config == nullptr || config->path == nullptr || config->path[0] == '\0' || out == nullptr || size == 0)
    return false;
  // A path that does not fit is cut to size - 1 characters and still counts as success, unlike in
  // config_get_path.
  std::snprintf(out, size, "%s", config->path);
  return true;
}

// Six decimals are kept, so 0.1234567 is stored as "0.123457" and reads back as that.
void config_set_double(config_file_t* config, const char* key, double value) {
  set_formatted(config, key, "%lf", value);
}

void config_set_float(config_file_t* config, const char* key, float value) {
  set_formatted(config, key, "%f", static_cast<double>(value));
}

void config_set_int(config_file_t* config, const char* key, int value) { set_formatted(config, key, "%d", value); }

void config_set_uint(config_file_t* config, const char* key, unsigned value) {
  set_formatted(config, key, "%u", value);
}

// Written without a prefix, so it has to be read with config_get_hex: 16 is stored as "10", which
// config_get_int would take for ten.
void config_set_hex(config_file_t* config, const char* key, unsigned value) {
  set_formatted(config, key, "%x", value);
}

void config_set_uint64(config_file_t* config, const char* key, uint64_t value) {
  // The cast makes the argument match "%llu" whichever type uint64_t stands for.
  set_formatted(config, key, "%llu", static_cast<unsigned long long>(value));
}

// A null character is stored as an empty text, which config_get_char turns back into a null
// character.
void config_set_char(config_file_t* config, const char* key, char value) {
  const char text[2] = {value, '\0'};
  config_set_string(config, key, text);
}

void config_set_path(config_file_t* config, const char* key, const char* value) {
  config_set_string(config, key, value);
}
