#pragma once

#include <string>

namespace mivu::addon {

// Reads one add-on setting; the fallback when the host does not know it or
// gives no value.
bool ReadSettingBool(const std::string& name, bool fallback = false);
int ReadSettingInt(const std::string& name, int fallback = 0);
std::string ReadSettingString(const std::string& name, const std::string& fallback = "");

// Writes one add-on setting; the host keeps it, later reads return it.
void WriteSettingBool(const std::string& name, bool value);
void WriteSettingInt(const std::string& name, int value);
void WriteSettingString(const std::string& name, const std::string& value);

}  // namespace mivu::addon
