/*
 * Reads gettext catalogues into a map from number to text and answers lookups under a mutex.
 * LoadFile reads the file and passes it to LoadText, which feeds a CatalogueParser line by line;
 * the parser gathers one entry at a time, and Finish stores it when its context is a number such
 * as "#30001". Parsing fills a local map without the lock, which is taken just for the merge.
 */
#include "mivuhost/LanguageStrings.h"

#include <mivu/tools/ShownLocation.h>

#include <charconv>
#include <sstream>

#include "TextFile.h"

namespace mivu::host {

namespace {

// Which text a line holding just a quoted string continues; None between entries.
enum class Field { None, Context, Id, Text, Ignored };

struct Entry {
  std::string context;
  std::string id;
  std::string text;
  bool hasId = false;
};

// Reads one quoted catalogue string ("...") with its C escapes.
bool ParseQuoted(const std::string& quoted, std::string& value, std::string& reason) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    reason = "expected a quoted text";
    return false;
  }
  value.clear();
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    // A quote inside, as in "a" "b", is refused rather than read as two texts.
    if (c == '"') {
      reason = "unescaped quote";
      return false;
    }
    if (c == '\\') {
      // In "a\" (4 characters, i = 2) the backslash has just the closing quote after it, which is
      // not part of the text.
      if (i + 2 >= quoted.size()) {
        reason = "escape at end of text";
        return false;
      }
      const char next = quoted[++i];
      c = next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    value += c;
  }
  return true;
}

// "#30001" gives 30001; other contexts name no string id.
bool StringIdOf(const std::string& context, uint32_t& id) {
  if (context.size() < 2 || context.front() != '#') {
    return false;
  }
  const char* end = context.data() + context.size();
  const auto result = std::from_chars(context.data() + 1, end, id);
  // The whole rest has to be digits: "#30001x" stops before the x, and a number too large for 32
  // bits sets ec.
  return result.ec == std::errc() && result.ptr == end;
}

class CatalogueParser {
 public:
  explicit CatalogueParser(std::map<uint32_t, std::string>& texts) : m_texts(texts) {}

  bool Line(std::string line, std::string& reason) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
      Finish();
      return true;
    }
    line = line.substr(start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
      line.pop_back();
    }
    // Comment lines are skipped without ending the entry.
    if (line.front() == '#') {
      return true;
    }
    if (line.front() == '"') {
      return Continue(line, reason);
    }
    const size_t keywordEnd = line.find(' ');
    const std::string keyword = line.substr(0, keywordEnd);
    const std::string rest = keywordEnd == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', keywordEnd));
    std::string value;
    if (!ParseQuoted(rest, value, reason)) {
      return false;
    }
    if (keyword == "msgctxt") {
      // A new context starts an entry even without a blank line before it.
      Finish();
      m_entry.context = value;
      m_field = Field::Context;
    } else if (keyword == "msgid") {
      // The first msgid belongs to the context just read. A second one starts a new entry without
      // a context, so the earlier entry is stored before its texts are overwritten.
      if (m_entry.hasId) {
        Finish();
      }
      m_entry.id = value;
      m_entry.hasId = true;
      m_field = Field::Id;
    } else if (keyword == "msgstr") {
      m_entry.text = value;
      m_field = Field::Text;
    } else if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0) {
      // Plural forms are checked for quoting but not kept, so an entry with no plain msgstr falls
      // back to its msgid.
      m_field = Field::Ignored;
    } else {
      reason = "unknown keyword '" + keyword + "'";
      return false;
    }
    return true;
  }

  void Finish() {
    uint32_t id = 0;
    if (m_entry.hasId && StringIdOf(m_entry.context, id)) {
      // An untranslated entry (empty msgstr) yields its msgid; of two entries with the same number
      // the later one wins. Entries without such a number, the catalogue header among them, are
      // dropped.
      m_texts[id] = m_entry.text.empty() ? m_entry.id : m_entry.text;
    }
    m_entry = Entry();
    m_field = Field::None;
  }

 private:
  bool Continue(const std::string& line, std::string& reason) {
    std::string value;
    if (!ParseQuoted(line, value, reason)) {
      return false;
    }
    switch (m_field) {
      case Field::Context:
        m_entry.context += value;
        return true;
      case Field::Id:
        m_entry.id += value;
        return true;
      case Field::Text:
        m_entry.text += value;
        return true;
      case Field::Ignored:
        return true;
      case Field::None:
        break;
    }
    reason = "text outside an entry";
    return false;
  }

  std::map<uint32_t, std::string>& m_texts;
  Entry m_entry;
  Field m_field = Field::None;
};

}  // namespace

bool LanguageStrings::LoadFile(const std::string& path, std::string& error) {
  std::string text;
  std::string reason;
  if (!ReadTextFile(path, text, reason)) {
    error = "cannot read language file " + tools::ShownPath(path) + ": " + reason;
    return false;
  }
  if (!LoadText(text, error)) {
    error = tools::ShownPath(path) + ": " + error;
    return false;
  }
  return true;
}

bool LanguageStrings::LoadText(const std::string& text, std::string& error) {
  std::map<uint32_t, std::string> parsed;
  CatalogueParser parser(parsed);
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool ok = true;
  while (ok && std::getline(lines, line)) {
    ++number;
    std::string reason;
    if (!parser.Line(line, reason)) {
      error = "line " + std::to_string(number) + ": " + reason;
      ok = false;
    }
  }
  if (ok) {
    // The last entry may have no blank line after it to store it.
    parser.Finish();
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  // Entries finished before a bad line are merged even though the result is then false. Numbers
  // already loaded are overwritten by the new text; the others stay.
  for (auto& [id, value] : parsed) {
    m_texts[id] = std::move(value);
  }
  return ok;
}

void LanguageStrings::Set(uint32_t id, std::string text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_texts[id] = std::move(text);
}

std::optional<std::string> LanguageStrings::Find(uint32_t id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_texts.find(id);
  if (found == m_texts.end()) {
    return std::nullopt;
  }
  return found->second;
}

size_t LanguageStrings::Size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_texts.size();
}

}  // namespace mivu::host
