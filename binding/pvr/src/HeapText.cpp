/*
 * Makes, swaps and frees the new[] character arrays in which records hold their texts.
 */
#include "mivu/pvr/HeapText.h"

#include <cstring>

namespace mivu::addon::heap_text {

char* Copy(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

char* CopyOrNull(const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

void Replace(char*& field, const std::string& text) {
  // Copying before the delete keeps the old text in place if the allocation throws.
  char* copy = Copy(text);
  delete[] field;
  field = copy;
}

void Release(char*& field) {
  delete[] field;
  field = nullptr;
}

}  // namespace mivu::addon::heap_text
