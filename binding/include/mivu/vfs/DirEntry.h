#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>

namespace mivu::vfs {

// One entry of a folder listing, as an operation builds it; the binding
// turns a list of them into the host's entry array.
class CDirEntry {
 public:
  // size: bytes, -1 when unknown; date: seconds since 1970 UTC.
  CDirEntry(std::string label, std::string path, bool folder, int64_t size, time_t date)
      : m_label(std::move(label)), m_path(std::move(path)), m_folder(folder), m_size(size), m_date(date) {}

  const std::string& Label() const { return m_label; }
  const std::string& Title() const { return m_title; }
  const std::string& Path() const { return m_path; }
  bool IsFolder() const { return m_folder; }
  int64_t Size() const { return m_size; }
  time_t DateTime() const { return m_date; }
  // Kept in name order.
  const std::map<std::string, std::string>& GetProperties() const { return m_properties; }

  void SetTitle(const std::string& title) { m_title = title; }
  void AddProperty(const std::string& name, const std::string& value) { m_properties[name] = value; }

 private:
  std::string m_label;
  std::string m_title;
  std::string m_path;
  std::map<std::string, std::string> m_properties;
  bool m_folder;
  int64_t m_size;
  time_t m_date;
};

}  // namespace mivu::vfs
