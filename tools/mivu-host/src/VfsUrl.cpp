/*
 * Builds the URLs handed to a VFS add-on and shows them as the C record its calls take. A folder's
 * path is percent-encoded into the host part, and entries are made by adding a name to the
 * folder's URL.
 */
#include "mivuhost/VfsClient.h"

#include <cctype>
#include <cstdio>

namespace mivu::host {

std::string PercentEncode(const std::string& text) {
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded.push_back(c);
    } else {
      char escape[4];
      // Room for the percent sign, two digits and the closing zero: '/' becomes "%2F".
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    }
  }
  return encoded;
}

VfsUrl::VfsUrl(std::string url, std::string hostname, std::string filename)
    : m_url(std::move(url)), m_hostname(std::move(hostname)), m_filename(std::move(filename)) {}

VfsUrl VfsUrl::Folder(const std::string& protocol, const std::string& path) {
  const std::string host = PercentEncode(path);
  return VfsUrl(protocol + "://" + host + "/", host, "");
}

VfsUrl VfsUrl::Entry(const VfsUrl& folder, const std::string& name) {
  return VfsUrl(folder.m_url + name, folder.m_hostname, name);
}

// The record points into this object's strings, so it must not outlive them.
const VFSURL* VfsUrl::Record() {
  m_record = VFSURL{};
  m_record.url = m_url.c_str();
  m_record.domain = "";
  m_record.hostname = m_hostname.c_str();
  m_record.filename = m_filename.c_str();
  m_record.options = "";
  m_record.username = "";
  m_record.password = "";
  m_record.redacted = m_url.c_str();
  m_record.sharename = "";
  m_record.protocol = "";
  return &m_record;
}

}  // namespace mivu::host
