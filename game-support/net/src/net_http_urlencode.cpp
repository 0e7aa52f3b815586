// Percent-encoding of texts and of the path of a URL.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "net/net_http.h"

namespace {

// Encodes text as percent escapes, either whole into a new buffer or only the path of a URL into
// the caller's buffer. The second splits the URL at its path, encodes that part through the first,
// and joins the pieces within the given size.
constexpr size_t kUrlWorkSize = 4096;

bool stays(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '/' || c == '_';
}

// Appends text to out (size bytes, terminated) behind what it holds.
void append_bounded(char* out, size_t size, const char* text) {
  const size_t used = std::strlen(out);
  if (used + 1 >= size) return;
  std::snprintf(out + used, size - used, "%s", text);
}

}  // namespace

void net_http_urlencode(char** out, const char* text) {
  const size_t length = std::strlen(text);
  // At worst each byte becomes three, plus the terminator, which calloc has already written. The
  // caller frees the result.
  char* encoded = static_cast<char*>(std::calloc(length * 3 + 1, 1));
  *out = encoded;
  if (encoded == nullptr) return;
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (stays(c)) {
      *encoded++ = static_cast<char>(c);
    } else {
      std::snprintf(encoded, 4, "%%%02X", c);
      encoded += 3;
    }
  }
}

void net_http_urlencode_full(char* out, const char* url, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  char work[kUrlWorkSize];
  std::snprintf(work, sizeof(work), "%s", url);
  char* slash = work;
  for (int found = 0; found < 3 && slash != nullptr; ++found) {
    slash = std::strchr(found == 0 ? slash : slash + 1, '/');
  }
  if (slash == nullptr) {
    append_bounded(out, size, work);
    return;
  }
  *slash = '\0';
  char* encoded = nullptr;
  net_http_urlencode(&encoded, slash + 1);
  append_bounded(out, size, work);
  append_bounded(out, size, "/");
  if (encoded != nullptr) append_bounded(out, size, encoded);
  std::free(encoded);
}
