#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace mivu::host {

// The add-on's localized texts, read from its language file: a gettext
// catalogue whose entries carry the string id as context ('msgctxt "#30001"')
// and the text as msgid, or its translation as a non-empty msgstr.
// Thread-safe.
class LanguageStrings {
 public:
  bool LoadFile(const std::string& path, std::string& error);
  // Parses a catalogue; entries before a malformed line are kept. Returns
  // false with the line number and reason in `error` on malformed input.
  bool LoadText(const std::string& text, std::string& error);

  void Set(uint32_t id, std::string text);
  std::optional<std::string> Find(uint32_t id) const;
  size_t Size() const;

 private:
  mutable std::mutex m_mutex;
  std::map<uint32_t, std::string> m_texts;
};

}  // namespace mivu::host
