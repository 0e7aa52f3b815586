// A check of binary property lists made before libplist reads them.
#ifndef MIVU_PLATFORM_BINARY_TEXT_CHECK_H_
#define MIVU_PLATFORM_BINARY_TEXT_CHECK_H_

#include <string_view>

namespace mivu::platform {

// Whether every text object of a binary property list is free of NUL
// characters. libplist accepts such texts but aborts when one of them is
// later read as a dictionary key, so lists holding one are refused. Also
// false when the object table cannot be walked (libplist would refuse the
// list as well).
bool BinaryTextsHaveNoNul(std::string_view bytes);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_BINARY_TEXT_CHECK_H_
