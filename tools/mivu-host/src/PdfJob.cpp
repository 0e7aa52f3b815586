// mivu-host pdf FILE.pdf OUTDIR [--pages A-B] [--addon FILE.so]: opens a PDF
// as a folder through the pdfpages add-on, lists it and copies each page
// file, read through the add-on's Open/Read/Close, into OUTDIR (created once
// the PDF opens), each written whole or not at all and never over a file the
// job reads.

#include <chrono>
#include <filesystem>
#include <ostream>

#include <mivu/tools/ControlEscapes.h>
#include <mivu/tools/ShownLocation.h>

#include "JobRunner.h"
#include "ReplacingFile.h"
#include "SameFile.h"
#include "WholeNumber.h"
#include "mivuhost/HostOptions.h"
#include "mivuhost/Job.h"
#include "mivuhost/VfsClient.h"

namespace mivu::host {
namespace {

struct PdfJobWords {
  std::string addonPath;
  uint32_t firstPage = 1;
  uint32_t lastPage = UINT32_MAX;
  std::vector<std::string> hostWords;
};

bool ParseNumber(std::string_view text, uint32_t& number) {
  return ParseWholeNumber(text, number) && number > 0;
}

// "A-B", "A-" or "A": pages counted from 1.
bool ParsePages(const std::string& text, PdfJobWords& words) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    return ParseNumber(text, words.firstPage) && ParseNumber(text, words.lastPage);
  }
  const std::string_view view(text);
  if (!ParseNumber(view.substr(0, dash), words.firstPage)) {
    return false;
  }
  return dash + 1 == text.size() || (ParseNumber(view.substr(dash + 1), words.lastPage) &&
                                     words.lastPage >= words.firstPage);
}

// The add-on beside this program: <bin>/../lib/pdfpages.so.
std::string DefaultAddonPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path().parent_path() / "lib" / "pdfpages.so").string();
}

bool SplitWords(const std::vector<std::string>& all, PdfJobWords& words, std::string& error) {
  words.addonPath = DefaultAddonPath();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != "--pages" && all[i] != "--addon") {
      words.hostWords.push_back(all[i]);
      continue;
    }
    if (i + 1 >= all.size()) {
      error = "option " + all[i] + " needs a value";
      return false;
    }
    const std::string& value = all[++i];
    if (all[i - 1] == "--addon") {
      words.addonPath = value;
    } else if (!ParsePages(value, words)) {
      error = "--pages wants A-B with 1 <= A <= B, not " + value;
      return false;
    }
  }
  return true;
}

// Copies the listed pages from `first` to `last` (from 1), each written
// whole or not at all; false on the first page that cannot be read or written.
bool CopyPages(VfsClient& client, VfsUrl& folder, const std::vector<VfsDirEntry>& pages, uint32_t first,
               uint32_t last, const std::filesystem::path& outDir, std::ostream& out, std::ostream& err) {
  const uint32_t count = last - first + 1;
  // One buffer for every page, as a host copying files reuses its buffer.
  std::vector<uint8_t> bytes;
  for (uint32_t number = first; number <= last; ++number) {
    const VfsDirEntry& page = pages[number - 1];
    VfsUrl url = VfsUrl::Entry(folder, page.label);
    const auto start = std::chrono::steady_clock::now();
    if (!client.ReadFile(url, bytes) || bytes.empty()) {
      err << "mivu-host: page " << number << " (" << mivu::tools::ShownPath(page.label) << ") could not be read\n";
      return false;
    }
    const std::filesystem::path target = outDir / page.label;
    std::string error;
    if (!mivu::tools::WriteWholeFile(target.string(), bytes.data(), bytes.size(), error)) {
      err << "mivu-host: " << mivu::tools::EscapeControlCharacters(error) << "\n";
      return false;
    }
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    out << "page " << number - first + 1 << " of " << count << ": " << mivu::tools::ShownPath(target.string())
        << ", " << bytes.size() << " bytes, " << milliseconds << " ms\n";
  }
  return true;
}

// Why a page file to be copied would replace a file the job reads (the PDF,
// the add-on, the settings or the language catalogue) by any name; empty
// when none would.
std::string PageOverAnInput(const std::vector<VfsDirEntry>& pages, uint32_t first, uint32_t last,
                            const std::filesystem::path& outDir, const std::vector<std::string>& inputs) {
  const mivu::tools::InputFiles read(inputs);
  for (uint32_t number = first; number <= last; ++number) {
    const std::string target = (outDir / pages[number - 1].label).string();
    if (const std::string input = read.ReplacedBy(target); !input.empty()) {
      return "the page file " + mivu::tools::ShownPath(target) + " would replace " +
             mivu::tools::ShownPath(input) + ", which the job reads";
    }
  }
  return {};
}

// "doc.pdf: 3 pages, --pages 2-9 clamped to 2-3, copying 2-3 to OUT".
void SayWhatIsCopied(const std::string& shownPdf, size_t pageCount, const PdfJobWords& words, uint32_t last,
                     const std::filesystem::path& outDir, std::ostream& out) {
  out << shownPdf << ": " << pageCount << " pages, ";
  if (words.lastPage != UINT32_MAX && words.lastPage != last) {
    out << "--pages " << words.firstPage << "-" << words.lastPage << " clamped to " << words.firstPage << "-" << last
        << ", ";
  }
  out << "copying " << words.firstPage << "-" << last << " to " << mivu::tools::ShownPath(outDir.string()) << "\n";
}

}  // namespace

int RunPdfJob(const JobArguments& arguments) {
  PdfJobWords words;
  std::string error;
  if (!SplitWords(arguments.words, words, error)) {
    return UsageError(arguments, error);
  }
  const OneInstance target{words.addonPath, ADDON_INSTANCE_VFS, "pdf-1", "a virtual-file-system"};
  return RunOnOneInstance(target, words.hostWords, {"pdf", 2, "FILE.pdf OUTDIR"}, arguments,
                          [&](AddonInstance& instance, Host& host, const HostOptions& options) {
    const std::string& pdfPath = options.positional[0];
    const std::filesystem::path outDir = options.positional[1];
    if (outDir.empty()) {
      return UsageError(arguments, "OUTDIR must not be empty");
    }
    const std::string shownPdf = mivu::tools::ShownLocation(pdfPath);
    VfsClient client(instance, host);
    VfsUrl folder = VfsUrl::Folder("pdf", pdfPath);
    std::vector<VfsDirEntry> pages;
    if (!client.GetDirectory(folder, pages)) {
      arguments.err << "mivu-host: " << shownPdf << " cannot be opened as a folder of pages\n";
      return 1;
    }
    if (words.firstPage > pages.size()) {
      arguments.err << "mivu-host: " << shownPdf << " has " << pages.size() << " pages, none from " << words.firstPage
                    << "\n";
      return 1;
    }
    const uint32_t last = std::min<uint32_t>(words.lastPage, static_cast<uint32_t>(pages.size()));
    const std::string clash = PageOverAnInput(pages, words.firstPage, last, outDir,
                                              {pdfPath, words.addonPath, options.settingsFile, options.stringsFile});
    if (!clash.empty()) {
      return UsageError(arguments, clash);
    }
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
      arguments.err << "mivu-host: cannot create " << mivu::tools::ShownPath(outDir.string()) << ": "
                    << error.message() << "\n";
      return 1;
    }
    SayWhatIsCopied(shownPdf, pages.size(), words, last, outDir, arguments.out);
    return CopyPages(client, folder, pages, words.firstPage, last, outDir, arguments.out, arguments.err) ? 0 : 1;
  });
}

}  // namespace mivu::host
