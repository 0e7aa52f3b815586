#include "PdfFolderFixture.h"

#include <cstdlib>

namespace pdfpages::testing {

void PdfFolderTest::SetUp() {
  m_host = std::make_unique<mivu::host::Host>();
  std::string error;
  m_addon = mivu::host::LoadedAddon::Load(BuildDir() + "/lib/pdfpages.so", *m_host, error);
  ASSERT_TRUE(m_addon) << error;
  ASSERT_EQ(m_addon->Create(), ADDON_STATUS_SUCCESS);
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  m_instance = m_addon->CreateInstance(ADDON_INSTANCE_VFS, "pdf-1", status);
  ASSERT_TRUE(m_instance);
  m_client = std::make_unique<mivu::host::VfsClient>(*m_instance, *m_host);
}

void PdfFolderTest::TearDown() {
  m_client.reset();
  m_instance.reset();
  m_addon.reset();
}

std::string PdfFolderTest::WritePdf(const std::string& name, const std::vector<TestPage>& pages) {
  const std::string path = m_folder.Path(name);
  EXPECT_TRUE(WriteBytes(path, MakePdf(pages)));
  return path;
}

std::vector<uint8_t> PdfFolderTest::ReadPage(const std::string& path, const std::string& name) {
  mivu::host::VfsUrl url = Page(path, name);
  std::vector<uint8_t> bytes;
  if (!m_client->ReadFile(url, bytes)) {
    bytes.clear();
  }
  return bytes;
}

size_t PdfFolderTest::ErrorsWith(const std::string& fragment) const {
  size_t count = 0;
  for (const auto& line : m_host->Log().Lines()) {
    if (line.level == ADDON_LOG_ERROR && line.text.find(fragment) != std::string::npos) {
      ++count;
    }
  }
  return count;
}

}  // namespace pdfpages::testing
