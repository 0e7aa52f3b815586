#pragma once

#include <cstdint>
#include <string>

namespace tunora::utilities {

// User-visible notifications titled "Tivra PVR", posted through the host.
// The plain operations obey the setting "showNotifications" (read at every
// call, shown when unreadable); the Reply operations answer a settings
// action the user started and are always shown. A string id without text
// gives an empty message. Safe from any thread.
class Toast {
 public:
  Toast() = delete;

  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Info(uint32_t stringId);
  static void Warning(uint32_t stringId);
  static void Error(uint32_t stringId);

  class Reply {
   public:
    Reply() = delete;

    static void Info(uint32_t stringId);
    static void Warning(uint32_t stringId);
    static void Error(uint32_t stringId);
  };
};

}  // namespace tunora::utilities
