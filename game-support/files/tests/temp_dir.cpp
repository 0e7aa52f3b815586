/*
 * Creates a uniquely named folder, reads and writes whole files in it as raw bytes, and deletes it
 * on destruction.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mivu-files-XXXXXX").string();
  // mkdtemp replaces the X's in place, so path_ is taken from pattern afterwards.
  if (mkdtemp(pattern.data()) == nullptr) abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failures there instead of throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the bytes can be read on return.
  std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
