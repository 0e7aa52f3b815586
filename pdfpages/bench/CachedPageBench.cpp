// pdfpages-bench SAMPLE.pdf ADDON.so: how fast the add-on serves a page that
// is already in its cache (Open, Read to the end, Close through the host's
// call table).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "mivuhost/Host.h"
#include "mivuhost/LoadedAddon.h"
#include "mivuhost/VfsClient.h"

namespace {

// Both paths are set by main before the benchmarks run, as a benchmark function gets no arguments
// of its own.
std::string g_pdf;
std::string g_addon;

// Holds a chain of host, add-on, instance and client, in which later parts are built from earlier
// ones.
struct Session {
  mivu::host::Host host;
  std::unique_ptr<mivu::host::LoadedAddon> addon;
  std::unique_ptr<mivu::host::AddonInstance> instance;
  std::unique_ptr<mivu::host::VfsClient> client;

  bool Start() {
    std::string error;
    addon = mivu::host::LoadedAddon::Load(g_addon, host, error);
    ADDON_STATUS status = ADDON_STATUS_FAILED;
    // Stops at the first step that fails; the destructor releases what was made by then.
    if (!addon || addon->Create() != ADDON_STATUS_SUCCESS ||
        !(instance = addon->CreateInstance(ADDON_INSTANCE_VFS, "bench", status))) {
      return false;
    }
    client = std::make_unique<mivu::host::VfsClient>(*instance, host);
    return true;
  }
  // Takes the chain down from its end, since the instance still needs the code of the loaded
  // add-on. The host, as the first member, goes last.
  ~Session() {
    client.reset();
    instance.reset();
    addon.reset();
  }
};

void CachedPage(benchmark::State& state) {
  Session session;
  if (!session.Start()) {
    state.SkipWithError("cannot load the add-on");
    return;
  }
  mivu::host::VfsUrl page = mivu::host::VfsUrl::Entry(mivu::host::VfsUrl::Folder("pdf", g_pdf), "0001.jpg");
  std::vector<uint8_t> bytes;
  // This first read renders the page and fills the cache, so the loop below times cached reads.
  if (!session.client->ReadFile(page, bytes)) {
    state.SkipWithError("the page does not render");
    return;
  }
  for (auto _ : state) {
    session.client->ReadFile(page, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(CachedPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Removes the library's own options from argv, so the check below counts only the two paths.
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: pdfpages-bench [BENCHMARK OPTIONS] SAMPLE.pdf ADDON.so\n");
    return 2;
  }
  g_pdf = argv[1];
  g_addon = argv[2];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
