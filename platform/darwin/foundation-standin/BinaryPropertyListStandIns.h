// libplist reads the texts of a binary list as C strings: a NUL character
// cuts a text short, and one in a dictionary key makes libplist abort. So
// it is given the list with a stand-in for each text, and the texts
// themselves come from the check (BinaryPropertyListCheck.h), read whole.
#ifndef MIVU_PLATFORM_BINARY_PROPERTY_LIST_STAND_INS_H_
#define MIVU_PLATFORM_BINARY_PROPERTY_LIST_STAND_INS_H_

#include <string>
#include <string_view>

#include "BinaryPropertyListCheck.h"

namespace mivu::platform {

// The checked list with each text of `tables.texts` replaced by an ASCII
// text of its object number in decimal, written after the objects with a
// new offset table and trailer; every other object stays where it was.
std::string WithStandInTexts(std::string_view bytes, const BinaryPropertyListTables& tables);

// The text a stand-in read back from libplist stands for; null when it
// stands for none.
const std::string* TextOfStandIn(std::string_view standIn, const BinaryPropertyListTables& tables);

}  // namespace mivu::platform

#endif  // MIVU_PLATFORM_BINARY_PROPERTY_LIST_STAND_INS_H_
