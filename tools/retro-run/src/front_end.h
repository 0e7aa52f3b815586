// A headless libretro front end: loads a core, runs it for a number of
// frames with scripted pads, and writes its pictures, sound and state.
//
// libretro's callbacks carry no context, so only one FrontEnd runs at a time
// in a process.
#ifndef RETRO_RUN_FRONT_END_H
#define RETRO_RUN_FRONT_END_H

#include <array>
#include <cstdint>
#include <string>

#include "core_library.h"
#include "environment.h"
#include "output_check.h"
#include "pad_script.h"
#include "run_options.h"
#include "video_frame.h"
#include "WavWriter.h"

namespace retrorun {

class FrontEnd {
 public:
  explicit FrontEnd(RunOptions options);
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // The whole run. Returns the exit status: 0 done, 1 failed, 2 a frame file
  // refused as it was reached (OutputCheck::BeforeFrame); the reason is on
  // stderr. The frame rate goes to stdout.
  int Run();

 private:
  static void OnVideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch);
  static void OnAudioSample(int16_t left, int16_t right);
  static size_t OnAudioSampleBatch(const int16_t* data, size_t frames);
  static void OnInputPoll();
  static int16_t OnInputState(unsigned port, unsigned device, unsigned index, unsigned id);

  bool Prepare();
  // Warnings on stderr for --set-at changes past the last frame and a save
  // folder the core cannot write to.
  void WarnOfWhatCannotTakeEffect() const;
  int RunLoadedCore(const CoreEntryPoints& core, Environment& environment, CoreVariables& variables);
  bool StartAudio(const CoreEntryPoints& core);
  void RunFrames(const CoreEntryPoints& core, const Environment& environment, CoreVariables& variables);
  bool LoadState(const CoreEntryPoints& core);
  bool SaveState(const CoreEntryPoints& core);
  void ShowFrame(const void* data, unsigned width, unsigned height, size_t pitch);
  int16_t PadState(unsigned port, unsigned device, unsigned index, unsigned id) const;
  bool Fail(const std::string& message);
  // Fails the run with exit status 2.
  void Refuse(const std::string& message);

  RunOptions options_;
  OutputCheck outputs_;
  PadScript script_;
  const Environment* environment_ = nullptr;
  mivu::tools::WavWriter wav_;
  VideoFrame last_frame_;
  std::array<uint16_t, kPortCount> pads_{};
  uint64_t frame_ = 0;
  bool failed_ = false;
  bool refused_ = false;
  bool bad_picture_reported_ = false;
};

}  // namespace retrorun

#endif
