// blastra-sound-builder OUTPUT_FOLDER
// Makes the bomber core's sound at build time: each effect as a 16-bit
// stereo WAV file at 48000 Hz ("effect-NN.wav", NN the effect id) and each
// music slot as a tracker module ("music-NN.xm" or "music-NN.mod"). The core
// embeds the effects' samples and the modules byte for byte.
#include <cstdio>
#include <string>
#include <vector>

#include "OneOperand.h"
#include "ReplacingFile.h"
#include "WavWriter.h"
#include "effect_list.h"
#include "effects.h"
#include "music_slots.h"
#include "songs.h"

namespace {

constexpr const char* kUsage =
    "Usage: blastra-sound-builder OUTPUT_FOLDER\n"
    "Writes the bomber core's 21 sound effects (effect-NN.wav) and eleven music\n"
    "modules (music-NN.xm or music-NN.mod) into the existing OUTPUT_FOLDER.\n"
    "Exit status: 0 written, 1 a file cannot be written, 2 bad arguments.\n";

bool failed(const std::string& error) {
  std::fprintf(stderr, "blastra-sound-builder: %s\n", error.c_str());
  return false;
}

bool write_effect(const std::string& path, const std::vector<int16_t>& samples) {
  mivu::tools::WavWriter wav;
  std::string error;
  if (!wav.Open(path, blastra::kEffectRate, error)) return failed(error);
  wav.Append(samples.data(), samples.size() / 2);
  return wav.Close(error) || failed(error);
}

bool write_module(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  return mivu::tools::WriteWholeFile(path, bytes.data(), bytes.size(), error) || failed(error);
}

std::string numbered(const std::string& folder, const char* stem, uint32_t number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof(name), "%s-%02u.%s", stem, number, extension);
  return folder + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = mivu::tools::CheckOneOperand(argc, argv, kUsage)) return *status;
  const std::string folder = argv[1];
  for (uint32_t id = 0; id < blastra::kEffectCount; ++id) {
    if (!write_effect(numbered(folder, "effect", id, "wav"), sounds::make_effect(id))) return 1;
  }
  for (uint32_t slot = 0; slot < blastra::kMusicSlotCount; ++slot) {
    const sounds::MusicModule module = sounds::make_music(slot);
    if (!write_module(numbered(folder, "music", slot, module.extension), module.bytes)) return 1;
  }
  return 0;
}
