#pragma once

// The pdfpages add-on file loaded by the test host, with one
// virtual-file-system instance and a temporary folder for the PDFs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestPaths.h"
#include "TestPdf.h"
#include "mivuhost/Host.h"
#include "mivuhost/LoadedAddon.h"
#include "mivuhost/VfsClient.h"

namespace pdfpages::testing {

using ::mivu::test_paths::BuildDir;

class PdfFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a PDF of `pages` into the temporary folder; returns its path.
  std::string WritePdf(const std::string& name, const std::vector<TestPage>& pages);
  static mivu::host::VfsUrl Folder(const std::string& path) { return mivu::host::VfsUrl::Folder("pdf", path); }
  static mivu::host::VfsUrl Page(const std::string& path, const std::string& name) {
    return mivu::host::VfsUrl::Entry(Folder(path), name);
  }
  // The page file read through Open/Read/Close; empty when it cannot be opened.
  std::vector<uint8_t> ReadPage(const std::string& path, const std::string& name);
  // Lines the add-on logged at ADDON_LOG_ERROR that contain `fragment`.
  size_t ErrorsWith(const std::string& fragment) const;

  TempFolder m_folder;
  std::unique_ptr<mivu::host::Host> m_host;
  std::unique_ptr<mivu::host::LoadedAddon> m_addon;
  std::unique_ptr<mivu::host::AddonInstance> m_instance;
  std::unique_ptr<mivu::host::VfsClient> m_client;
};

}  // namespace pdfpages::testing
