/*
 * Drives one libretro core from loading to unloading. Run opens the library, hands the core its
 * callbacks and leaves the loaded stretch to RunLoadedCore, which calls the core once a frame.
 * During core.run() the core calls back into the static On... functions, which find the object
 * through active_front_end and pass pictures, sound and pad reads on to it. An error met in a
 * callback cannot be returned through the core, so it sets failed_, and the frame loop tests that
 * before the next frame.
 */
#include "front_end.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "RegularFile.h"
#include "ReplacingFile.h"
#include "png_writer.h"
#include "progress_line.h"

namespace retrorun {
namespace {

// Set in Run before the core receives its first callback and cleared after deinit; while it is
// null the callbacks drop what they get or answer 0.
FrontEnd* active_front_end = nullptr;

constexpr unsigned kDefaultSampleRate = 48000;
// A pad script line is a few bytes a frame; the cores' states are kilobytes.
constexpr uint64_t kLargestPadScript = 16 << 20;
// Both limits are in bytes: 16 MiB for a script, 64 MiB for a state.
constexpr uint64_t kLargestState = 64 << 20;

}  // namespace

// outputs_ reads options_, not the moved-from parameter, so options_ must stay declared before
// outputs_ in the class.
FrontEnd::FrontEnd(RunOptions options) : options_(std::move(options)), outputs_(options_) {}

// Returns false so that a bool method can report and leave in one statement. Nothing resets
// failed_: one call decides the exit status.
bool FrontEnd::Fail(const std::string& message) {
  std::fprintf(stderr, "retro-run: %s\n", message.c_str());
  failed_ = true;
  return false;
}

// Sets both flags: failed_ ends the frame loop, refused_ turns the exit status from 1 into 2.
void FrontEnd::Refuse(const std::string& message) {
  Fail(message);
  refused_ = true;
}

// Runs before the core is opened, so a bad script or PNG folder ends the run before any core code
// is executed.
bool FrontEnd::Prepare() {
  if (!options_.input_script.empty()) {
    std::string text;
    std::string reason;
    if (!mivu::tools::ReadRegularFile(options_.input_script, kLargestPadScript, text, reason))
      return Fail("cannot read the pad script " + options_.input_script + ": " + reason);
    std::string error;
    auto script = PadScript::Parse(text, &error);
    if (!script) return Fail(options_.input_script + " " + error);
    script_ = std::move(*script);
  }
  if (!options_.png_directory.empty()) {
    std::error_code error;
    // A folder that exists already is no error here.
    std::filesystem::create_directories(options_.png_directory, error);
    if (error) return Fail("cannot create " + options_.png_directory + ": " + error.message());
  }
  WarnOfWhatCannotTakeEffect();
  return true;
}

void FrontEnd::WarnOfWhatCannotTakeEffect() const {
  for (const TimedOptionChange& change : options_.option_changes) {
    // A change at the last frame itself still takes effect: with 600 frames, 600 is applied and
    // 601 is warned of.
    if (change.frame > options_.frames) {
      std::fprintf(stderr, "retro-run: warning: --set-at %llu:%s=%s comes after the last frame (%llu) and is never applied\n",
                   static_cast<unsigned long long>(change.frame), change.key.c_str(), change.value.c_str(),
                   static_cast<unsigned long long>(options_.frames));
    }
  }
  const std::string& saves = options_.environment.save_directory;
  // Creating a file in a folder takes both write and search permission.
  if (!saves.empty() && access(saves.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr, "retro-run: warning: the save folder %s cannot be written: %s\n", saves.c_str(),
                 std::strerror(errno));
  }
}

int FrontEnd::Run() {
  if (!Prepare()) return 1;
  std::string error;
  const auto library = CoreLibrary::Open(options_.core_path, &error);
  if (!library) {
    Fail(options_.core_path + ": " + error);
    return 1;
  }
  const CoreEntryPoints& core = library->entry();
  if (core.api_version() != RETRO_API_VERSION) {
    Fail(options_.core_path + ": the core speaks API version " + std::to_string(core.api_version()) +
         ", not " + std::to_string(RETRO_API_VERSION));
    return 1;
  }
  // Environment keeps working with these variables through the pointer, so they are declared first
  // and destroyed after it.
  CoreVariables variables(options_.option_values);
  Environment environment(options_.environment, &variables);
  environment.Activate();
  // ShowFrame and PadState use environment_ without a null test, so it is set before
  // active_front_end and cleared after it.
  environment_ = &environment;
  active_front_end = this;

  // libretro wants the environment callback before retro_init and the others before the first
  // retro_run.
  core.set_environment(&Environment::Callback);
  core.init();
  core.set_video_refresh(&FrontEnd::OnVideoRefresh);
  core.set_audio_sample(&FrontEnd::OnAudioSample);
  core.set_audio_sample_batch(&FrontEnd::OnAudioSampleBatch);
  core.set_input_poll(&FrontEnd::OnInputPoll);
  core.set_input_state(&FrontEnd::OnInputState);
  const int status = RunLoadedCore(core, environment, variables);
  core.deinit();
  // The WAV file is closed after deinit, so sound handed over while the core shuts down is still
  // taken. A failure here makes a run that went well until now exit with 1.
  std::string wav_error;
  if (!wav_.Close(wav_error)) Fail(wav_error);
  active_front_end = nullptr;
  environment_ = nullptr;
  // refused_ comes first because Refuse sets failed_ too.
  return refused_ ? 2 : failed_ ? 1 : status;
}

int FrontEnd::RunLoadedCore(const CoreEntryPoints& core, Environment& environment, CoreVariables& variables) {
  retro_system_info info{};
  core.get_system_info(&info);
  std::fprintf(stderr, "retro-run: core %s %s\n", info.library_name ? info.library_name : "?",
               info.library_version ? info.library_version : "?");
  // Passing null to load_game is allowed only for a core that has announced this through the
  // environment callback.
  if (!environment.supports_no_game()) {
    Fail("the core does not say it runs without content, and retro-run gives none");
    return 1;
  }
  // Without a loaded game there is nothing to unload; Run still calls deinit.
  if (!core.load_game(nullptr)) {
    Fail("the core did not start: retro_load_game failed");
    return 1;
  }
  if (options_.reenv) {
    environment.BeginLateSetEnvironment();
    core.set_environment(&Environment::Callback);
    environment.EndLateSetEnvironment();
  }
  // Asked after load_game and the late set_environment, so that options declared there count as
  // well. An unknown option does not stop the run.
  for (const std::string& key : variables.UndeclaredRequests())
    std::fprintf(stderr, "retro-run: --set %s: the core has no such option\n", key.c_str());
  for (unsigned port = 0; port < kPortCount; ++port) core.set_controller_port_device(port, RETRO_DEVICE_JOYPAD);

  // Whichever step fails has set failed_ through Fail, and unload_game is still reached.
  if (StartAudio(core) && (options_.load_state_path.empty() || LoadState(core))) {
    RunFrames(core, environment, variables);
    // A failed run leaves an existing state file alone. A shutdown the core asked for is no
    // failure, so its state is saved.
    if (!failed_ && !options_.save_state_path.empty()) SaveState(core);
  }
  core.unload_game();
  return failed_ ? 1 : 0;
}

// Needs a loaded game, as the core's timing may depend on it. A rate of 32040.5 Hz is rounded to
// 32041; one below 1, from a million up or not a number becomes 48000.
bool FrontEnd::StartAudio(const CoreEntryPoints& core) {
  retro_system_av_info av{};
  core.get_system_av_info(&av);
  std::fprintf(stderr, "retro-run: %ux%u picture, %.2f frames per second, %.0f Hz sound\n", av.geometry.base_width,
               av.geometry.base_height, av.timing.fps, av.timing.sample_rate);
  if (options_.wav_path.empty()) return true;
  // A core without sound may report 0 Hz; the WAV file still needs a rate.
  const unsigned rate = av.timing.sample_rate >= 1 && av.timing.sample_rate < 1e6
                            ? static_cast<unsigned>(std::lround(av.timing.sample_rate))
                            : kDefaultSampleRate;
  std::string error;
  return wav_.Open(options_.wav_path, rate, error) || Fail(error);
}

void FrontEnd::RunFrames(const CoreEntryPoints& core, const Environment& environment, CoreVariables& variables) {
  const auto start = std::chrono::steady_clock::now();
  std::optional<ProgressLine> progress;
  if (isatty(STDERR_FILENO)) progress.emplace(options_.frames, start);
  uint64_t frames_run = 0;
  // frame_ is a member because ShowFrame, called from inside core.run(), names its file by it.
  for (frame_ = 1; frame_ <= options_.frames && !failed_; ++frame_) {
    for (const TimedOptionChange& change : options_.option_changes) {
      if (change.frame == frame_) variables.Change(change.key, change.value);
    }
    // Fixed before the core runs, so each read within one frame sees the same buttons.
    for (unsigned port = 0; port < kPortCount; ++port) pads_[port] = script_.ButtonsAt(frame_, port);
    core.run();
    // Counted apart from frame_, which stands one past the last frame after a full loop but on the
    // last frame after a shutdown.
    ++frames_run;
    if (progress) {
      const std::string line = progress->Update(frame_, std::chrono::steady_clock::now());
      if (!line.empty()) std::fprintf(stderr, "\r%s", line.c_str());
    }
    if (environment.shutdown_requested()) {
      std::fprintf(stderr, "retro-run: the core asked to shut down in frame %llu\n",
                   static_cast<unsigned long long>(frame_));
      break;
    }
  }
  if (progress && progress->Shown()) std::fputc('\n', stderr);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("retro-run: %llu frames in %.3f s: %.1f frames per second\n",
              static_cast<unsigned long long>(frames_run), seconds, seconds > 0 ? frames_run / seconds : 0.0);
}

bool FrontEnd::LoadState(const CoreEntryPoints& core) {
  std::string state;
  std::string reason;
  if (!mivu::tools::ReadRegularFile(options_.load_state_path, kLargestState, state, reason))
    return Fail("cannot read the state " + options_.load_state_path + ": " + reason);
  if (!core.unserialize(state.data(), state.size()))
    return Fail("the core refused the state in " + options_.load_state_path);
  return true;
}

bool FrontEnd::SaveState(const CoreEntryPoints& core) {
  const size_t size = core.serialize_size();
  // libretro cores report size 0 when they cannot save states.
  if (size == 0) return Fail("the core has no save states (its state size is 0)");
  std::vector<char> state(size);
  if (!core.serialize(state.data(), state.size())) return Fail("the core could not save its state");
  std::string error;
  if (!mivu::tools::WriteWholeFile(options_.save_state_path, state.data(), state.size(), error)) return Fail(error);
  return true;
}

// Null data means the core repeats its previous picture, so last_frame_ is kept and written again
// under the new number. An unreadable picture is reported once and does not fail the run. Until a
// picture has arrived there is nothing to write.
void FrontEnd::ShowFrame(const void* data, unsigned width, unsigned height, size_t pitch) {
  if (data && !last_frame_.CopyFrom(data, width, height, pitch, environment_->pixel_format()) &&
      !bad_picture_reported_) {
    std::fprintf(stderr, "retro-run: frame %llu: a picture with pitch %zu for width %u cannot be read\n",
                 static_cast<unsigned long long>(frame_), pitch, width);
    bad_picture_reported_ = true;
  }
  if (options_.png_directory.empty() || frame_ % options_.png_every != 0 || last_frame_.pixels.empty()) return;
  const std::string path = PngFramePath(options_.png_directory, frame_);
  if (const std::string clash = outputs_.BeforeFrame(path); !clash.empty()) return Refuse(clash);
  std::string error;
  if (WritePng(path, last_frame_, &error)) {
    outputs_.FrameWritten(path);
  } else {
    Fail(error);
  }
}

// The mask strips the subclass, so a joypad variant reads as a plain joypad. With START (id 3)
// held, pads_ has 0x0008, and id 3 gives 0x0008 >> 3 & 1 = 1.
int16_t FrontEnd::PadState(unsigned port, unsigned device, unsigned index, unsigned id) const {
  if (port >= kPortCount || (device & RETRO_DEVICE_MASK) != RETRO_DEVICE_JOYPAD || index != 0) return 0;
  if (id == RETRO_DEVICE_ID_JOYPAD_MASK)
    return environment_->bitmasks_offered() ? static_cast<int16_t>(pads_[port]) : 0;
  return id < 16 ? (pads_[port] >> id) & 1 : 0;
}

void FrontEnd::OnVideoRefresh(const void* data, unsigned width, unsigned height, size_t pitch) {
  if (active_front_end) active_front_end->ShowFrame(data, width, height, pitch);
}

void FrontEnd::OnAudioSample(int16_t left, int16_t right) {
  const int16_t pair[2] = {left, right};
  if (active_front_end) active_front_end->wav_.Append(pair, 1);
}

size_t FrontEnd::OnAudioSampleBatch(const int16_t* data, size_t frames) {
  if (active_front_end) active_front_end->wav_.Append(data, frames);
  // Reports the whole batch as taken, even when no WAV file is written, so the core has no reason
  // to send the rest again.
  return frames;
}

// The pads' state is set before each frame from the script.
void FrontEnd::OnInputPoll() {}

int16_t FrontEnd::OnInputState(unsigned port, unsigned device, unsigned index, unsigned id) {
  return active_front_end ? active_front_end->PadState(port, device, index, id) : 0;
}

}  // namespace retrorun
