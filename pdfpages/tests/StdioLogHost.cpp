// pdfpages-stdio-host ADDON.so SECONDS ROUNDS REOPENED PDF...
//
// A host that logs as many C programs do: it echoes every line of the
// add-on's log with fwrite(..., stderr), looking the stream up at each write.
// It creates the add-on through its entry points, reads every page of each
// PDF on a thread of its own, ROUNDS times over, and destroys the add-on.
// On standard output it tells the stream `stderr` names and its descriptor
// before the add-on is created, while it lives and after it is gone, and
// how many pages it read; last it moves its standard error to the file
// REOPENED with freopen and writes a line there, as a host that reopens its
// log does. A run still going after SECONDS ends with status 3.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "mivuhost/Host.h"
#include "mivuhost/LoadedAddon.h"
#include "mivuhost/VfsClient.h"

namespace {

class CStdioErrorBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<size_t>(size), stderr));
  }
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
      return traits_type::not_eof(character);
    }
    return std::fputc(character, stderr) == EOF ? traits_type::eof() : character;
  }
};

void TellStandardError(const char* when) {
  std::printf("%s: stream %p, descriptor %d\n", when, static_cast<void*>(stderr), fileno(stderr));
  std::fflush(stdout);
}

void EndHungRun(int) {
  static const char kMessage[] = "still running at the time bound\n";
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, kMessage, sizeof kMessage - 1);
  _exit(3);
}

// The pages of the PDF at `path` read `rounds` times over; the count read.
int ReadPages(mivu::host::VfsClient& client, const std::string& path, int rounds) {
  mivu::host::VfsUrl folder = mivu::host::VfsUrl::Folder("pdf", path);
  std::vector<mivu::host::VfsDirEntry> entries;
  if (!client.GetDirectory(folder, entries)) {
    return 0;
  }
  int read = 0;
  std::vector<uint8_t> bytes;
  for (int round = 0; round < rounds; ++round) {
    for (const mivu::host::VfsDirEntry& entry : entries) {
      mivu::host::VfsUrl page = mivu::host::VfsUrl::Entry(folder, entry.label);
      read += client.ReadFile(page, bytes) ? 1 : 0;
    }
  }
  return read;
}

// Creates the add-on, reads the pages and destroys it; the pages read.
int HostTheAddon(const std::string& addonFile, int rounds, const std::vector<std::string>& pdfs) {
  CStdioErrorBuffer errorBuffer;
  std::ostream echo(&errorBuffer);
  mivu::host::Host host;
  host.Log().SetEcho(&echo);
  std::string error;
  std::unique_ptr<mivu::host::LoadedAddon> addon = mivu::host::LoadedAddon::Load(addonFile, host, error);
  if (!addon || addon->Create() != ADDON_STATUS_SUCCESS) {
    std::printf("the add-on cannot be created: %s\n", error.c_str());
    return 0;
  }
  TellStandardError("while");
  ADDON_STATUS status = ADDON_STATUS_FAILED;
  std::unique_ptr<mivu::host::AddonInstance> instance = addon->CreateInstance(ADDON_INSTANCE_VFS, "pdf-1", status);
  if (!instance) {
    std::printf("no instance\n");
    return 0;
  }
  mivu::host::VfsClient client(*instance, host);
  std::vector<int> read(pdfs.size(), 0);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < pdfs.size(); ++i) {
    threads.emplace_back([&, i] { read[i] = ReadPages(client, pdfs[i], rounds); });
  }
  int total = 0;
  for (size_t i = 0; i < threads.size(); ++i) {
    threads[i].join();
    total += read[i];
  }
  instance.reset();
  addon.reset();
  host.Log().SetEcho(nullptr);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fputs("usage: pdfpages-stdio-host ADDON.so SECONDS ROUNDS REOPENED PDF...\n", stderr);
    return 2;
  }
  std::signal(SIGALRM, EndHungRun);
  alarm(static_cast<unsigned>(std::atoi(argv[2])));
  TellStandardError("before");
  const int read = HostTheAddon(argv[1], std::atoi(argv[3]), std::vector<std::string>(argv + 5, argv + argc));
  TellStandardError("after");
  std::printf("pages read: %d\n", read);
  std::fflush(stdout);
  if (std::freopen(argv[4], "w", stderr) == nullptr) {
    std::printf("freopen failed\n");
    return 1;
  }
  std::fputs("written after freopen\n", stderr);
  return std::fflush(stderr) == 0 ? 0 : 1;
}
