#pragma once

#include <json/value.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace mivu::host {

// Records for the user, printed as a table of aligned columns or as a JSON
// array with one object per record.
class Listing {
 public:
  struct Column {
    // The member name in JSON.
    std::string key;
    // The column's heading in the table.
    std::string heading;
  };

  explicit Listing(std::vector<Column> columns) : m_columns(std::move(columns)) {}

  // One record: a value per column, in column order. Texts, numbers and
  // booleans; a null value is shown as "-" and written as null. Texts that
  // are not UTF-8 are mended (Utf8Text.h).
  void Add(std::vector<Json::Value> values);
  size_t Size() const { return m_rows.size(); }

  // A heading line, then a line per record; every column but the last is
  // padded to its widest cell (counted in characters, not bytes). Control
  // characters in texts are shown escaped (mivu/tools/ControlEscapes.h).
  void PrintTable(std::ostream& out) const;
  // A JSON array of objects, two-space indented.
  void PrintJson(std::ostream& out) const;
  void Print(std::ostream& out, bool json) const {
    if (json) {
      PrintJson(out);
    } else {
      PrintTable(out);
    }
  }

 private:
  std::vector<Column> m_columns;
  std::vector<std::vector<Json::Value>> m_rows;
};

}  // namespace mivu::host
