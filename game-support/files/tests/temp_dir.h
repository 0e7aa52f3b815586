// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with name.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes bytes to File(name), replacing it.
  void Write(const std::string& name, const std::string& bytes) const;
  // The bytes of File(name); empty when it cannot be read.
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};
