#include "Utf8Conversion.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mivu::platform {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The bytes of one code unit of the encoding: what is skipped past a unit
// that is no character, so that the rest stays in step.
size_t CodeUnitBytes(const std::string& encoding) {
  const auto named = [&](const char* prefix) {
    return strncasecmp(encoding.c_str(), prefix, std::strlen(prefix)) == 0;
  };
  if (named("UTF-16") || named("UCS-2")) {
    return 2;
  }
  return named("UTF-32") || named("UCS-4") ? 4 : 1;
}

// Closes the converter when it goes.
class IconvConverter {
 public:
  explicit IconvConverter(const std::string& from)
      : converter_(iconv_open("UTF-8", from.c_str())), unitBytes_(CodeUnitBytes(from)) {}
  ~IconvConverter() {
    if (ok()) {
      iconv_close(converter_);
    }
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  bool ok() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the bytes from the start, handing each piece of UTF-8 to
  // take(std::string_view), which returns false to stop. False when stopped.
  template <typename Take>
  bool Run(std::string_view bytes, Take take) {
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char* outAt = buffer;
      size_t outLeft = sizeof buffer;
      const size_t converted = iconv(converter_, &in, &inLeft, &outAt, &outLeft);
      const int error = converted == static_cast<size_t>(-1) ? errno : 0;
      if (!take(std::string_view(buffer, static_cast<size_t>(outAt - buffer)))) {
        return false;
      }
      if (error == EILSEQ || error == EINVAL) {
        if (!take(kReplacementCharacter)) {
          return false;
        }
        const size_t skipped = std::min(unitBytes_, inLeft);
        in += skipped;
        inLeft -= skipped;
      } else if (error != 0 && error != E2BIG) {
        break;
      }
    }
    return true;
  }

 private:
  iconv_t converter_;
  size_t unitBytes_;
};

}  // namespace

Utf8Conversion ConvertToUtf8(std::string_view bytes, const std::string& encoding, size_t maxBytes,
                             std::string& utf8) {
  utf8.clear();
  IconvConverter converter(encoding);
  if (!converter.ok()) {
    return Utf8Conversion::kUnknownEncoding;
  }
  size_t length = 0;
  const bool fits = converter.Run(bytes, [&](std::string_view piece) {
    length += piece.size();
    return length <= maxBytes;
  });
  if (!fits) {
    return Utf8Conversion::kTooLarge;
  }
  utf8.reserve(length);
  converter.Run(bytes, [&](std::string_view piece) {
    utf8.append(piece);
    return true;
  });
  return Utf8Conversion::kDone;
}

}  // namespace mivu::platform
