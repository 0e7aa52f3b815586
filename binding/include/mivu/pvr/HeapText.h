#pragma once

// Heap texts of the host records: NUL-terminated, allocated with new[],
// released with delete[]. A null text reads as the empty text.

#include <string>

namespace mivu::addon::heap_text {

// A new heap copy of `text`, also when it is empty.
char* Copy(const std::string& text);
// A new heap copy of `text`; null stays null.
char* CopyOrNull(const char* text);
// `text` as a std::string; empty for null.
inline std::string Read(const char* text) {
  return text != nullptr ? std::string(text) : std::string();
}
// Releases the text in `field` and stores a heap copy of `text` there.
void Replace(char*& field, const std::string& text);
// Releases the text in `field` and sets it to null.
void Release(char*& field);

}  // namespace mivu::addon::heap_text
