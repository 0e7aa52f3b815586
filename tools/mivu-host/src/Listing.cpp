/*
 * Gathers records as rows of JSON values and prints them as an aligned table or a JSON array. Add
 * shapes each row to the column count, which lets both printers index rows and columns together
 * without checks. The table needs two passes, since no line can be padded before the widest cell
 * is known.
 */
#include "Listing.h"

#include <json/writer.h>
#include <mivu/tools/ControlEscapes.h>

#include <algorithm>
#include <ostream>

#include "Utf8Text.h"

namespace mivu::host {

namespace {

// Texts from add-ons and servers: their control characters are shown as
// escapes, so they neither break the table's lines nor steer the terminal.
std::string CellText(const Json::Value& value) {
  if (value.isNull()) {
    return "-";
  }
  if (value.isBool()) {
    return value.asBool() ? "yes" : "no";
  }
  return mivu::tools::EscapeControlCharacters(value.asString());
}

// Characters of UTF-8 text: every byte but the continuation bytes.
size_t DisplayWidth(const std::string& text) {
  // A continuation byte has the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. "é" is C3 A9:
  // C3 counts, A9 does not, so the width is 1.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void PrintLine(std::ostream& out, const std::vector<std::string>& cells, const std::vector<size_t>& widths) {
  for (size_t i = 0; i < cells.size(); ++i) {
    out << cells[i];
    if (i + 1 < cells.size()) {
      // The widths cover every cell, so the subtraction cannot wrap below zero. A 3-character cell
      // in a column of width 5 gets 5 - 3 + 2 = 4 spaces.
      out << std::string(widths[i] - DisplayWidth(cells[i]) + 2, ' ');
    }
  }
  out << "\n";
}

}  // namespace

void Listing::Add(std::vector<Json::Value> values) {
  // A short record is filled up with nulls and surplus values are dropped.
  values.resize(m_columns.size());
  for (Json::Value& value : values) {
    if (value.isString()) {
      value = ValidUtf8(value.asString());
    }
  }
  m_rows.push_back(std::move(values));
}

void Listing::PrintTable(std::ostream& out) const {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> heading;
  for (const Column& column : m_columns) {
    heading.push_back(column.heading);
  }
  lines.push_back(std::move(heading));
  for (const auto& row : m_rows) {
    std::vector<std::string> cells;
    for (const Json::Value& value : row) {
      // Widths are measured on these final texts, after escaping, because an escape is longer than
      // the character it replaces.
      cells.push_back(CellText(value));
    }
    lines.push_back(std::move(cells));
  }
  std::vector<size_t> widths(m_columns.size(), 0);
  for (const auto& cells : lines) {
    for (size_t i = 0; i < cells.size(); ++i) {
      widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
    }
  }
  for (const auto& cells : lines) {
    PrintLine(out, cells, widths);
  }
}

void Listing::PrintJson(std::ostream& out) const {
  Json::Value array(Json::arrayValue);
  for (const auto& row : m_rows) {
    Json::Value object(Json::objectValue);
    for (size_t i = 0; i < m_columns.size(); ++i) {
      // JsonCpp keeps an object's members sorted by key, so the output does not follow column
      // order.
      object[m_columns[i].key] = row[i];
    }
    array.append(std::move(object));
  }
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  builder["emitUTF8"] = true;
  out << Json::writeString(builder, array) << "\n";
}

}  // namespace mivu::host
