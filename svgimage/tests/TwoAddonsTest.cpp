// pdfpages and svgimage loaded into one host process at the same time, each
// with a host of its own: both work, and each add-on's log lines reach its
// own host, so each file keeps its own interface pointer. Skipped when
// pdfpages is not built.

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>

#include "SvgDecoderFixture.h"
#include "mivuhost/VfsClient.h"

namespace svgimage_test {
namespace {

// A one-page PDF with a blue square.
bool WriteSamplePdf(const std::string& path) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 200, 200);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, 0, 0, 1);
  cairo_rectangle(context, 50, 50, 100, 100);
  cairo_fill(context);
  cairo_destroy(context);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

struct LoadedPair {
  mivu::host::Host pdfHost;
  mivu::host::Host svgHost;
  std::unique_ptr<mivu::host::LoadedAddon> pdf;
  std::unique_ptr<mivu::host::LoadedAddon> svg;
};

std::unique_ptr<mivu::host::LoadedAddon> Start(const std::string& name, mivu::host::Host& host) {
  std::string error;
  auto addon = mivu::host::LoadedAddon::Load(LibraryPath(name), host, error);
  EXPECT_TRUE(addon) << error;
  if (addon) {
    EXPECT_EQ(addon->Create(), ADDON_STATUS_SUCCESS);
  }
  return addon;
}

// Lists the PDF as a folder and reads its first page: a JPEG file.
void ExpectPdfWorks(LoadedPair& pair, const std::string& pdfPath) {
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  auto instance = pair.pdf->CreateInstance(ADDON_INSTANCE_VFS, "pdf-1", status);
  ASSERT_TRUE(instance) << status;
  mivu::host::VfsClient client(*instance, pair.pdfHost);
  mivu::host::VfsUrl folder = mivu::host::VfsUrl::Folder("pdf", pdfPath);
  std::vector<mivu::host::VfsDirEntry> pages;
  ASSERT_TRUE(client.GetDirectory(folder, pages));
  ASSERT_EQ(pages.size(), 1u);
  mivu::host::VfsUrl page = mivu::host::VfsUrl::Entry(folder, pages[0].label);
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(client.ReadFile(page, jpeg));
  ASSERT_GT(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xff);
  EXPECT_EQ(jpeg[1], 0xd8);
}

// Decodes a red picture and fails one load, whose message must reach the
// svg host only.
void ExpectSvgWorks(LoadedPair& pair) {
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  auto instance = pair.svg->CreateInstance(ADDON_INSTANCE_IMAGEDECODER, "svg-1", status);
  ASSERT_TRUE(instance) << status;
  mivu::host::ImageDecoderClient client(*instance, pair.svgHost);
  const std::string svg = Svg(R"(width="4" height="4")", R"(<rect width="4" height="4" fill="#ff0000"/>)");
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(client.LoadImageFromMemory(std::vector<uint8_t>(svg.begin(), svg.end()), width, height));
  mivu::host::DecodedImage image;
  ASSERT_TRUE(client.Decode(width, height, ADDON_IMG_FMT_A8R8G8B8, image));
  uint32_t word;
  std::memcpy(&word, image.pixels.data(), 4);
  EXPECT_EQ(word, 0xffff0000u);

  const std::vector<uint8_t> broken = {'<', 's', 'v', 'g'};
  EXPECT_FALSE(client.LoadImageFromMemory(broken, width, height));
  EXPECT_TRUE(pair.svgHost.Log().Contains(ADDON_LOG_ERROR, "Failed to parse SVG data"));
  EXPECT_FALSE(pair.pdfHost.Log().Contains(ADDON_LOG_ERROR, "Failed to parse SVG data"));
}

TEST(TwoAddons, PdfpagesAndSvgimageWorkSideBySide) {
  if (!std::filesystem::exists(LibraryPath("pdfpages"))) {
    GTEST_SKIP() << "pdfpages is not built";
  }
  TempFolder folder;
  const std::string pdfPath = (folder.Path() / "sample.pdf").string();
  ASSERT_TRUE(WriteSamplePdf(pdfPath));

  LoadedPair pair;
  pair.pdf = Start("pdfpages", pair.pdfHost);
  pair.svg = Start("svgimage", pair.svgHost);
  ASSERT_TRUE(pair.pdf && pair.svg);
  ExpectPdfWorks(pair, pdfPath);
  ExpectSvgWorks(pair);
  ExpectPdfWorks(pair, pdfPath);

  // svgimage unloaded and loaded again while pdfpages stays.
  pair.svg.reset();
  pair.svg = Start("svgimage", pair.svgHost);
  ASSERT_TRUE(pair.svg);
  ExpectSvgWorks(pair);
  ExpectPdfWorks(pair, pdfPath);
}

}  // namespace
}  // namespace svgimage_test
