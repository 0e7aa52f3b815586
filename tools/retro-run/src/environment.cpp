/*
 * Answers the environment calls a libretro core makes. Callback passes each call to the active
 * Environment, whose Answer picks a case by command, checks that the service is offered and
 * returns false to refuse. Option calls go on to the CoreVariables object, and file access is
 * handed over as a table from FileVfsInterface. Other answers are kept as state: the pixel format
 * a core sets decides the size of the framebuffers it gets later, and a shutdown request waits in
 * a flag for the caller to read.
 */
#include "environment.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "file_vfs.h"

namespace retrorun {
namespace {

// Not owned. Null until Activate is called and again after the active Environment is destroyed.
Environment* active_environment = nullptr;

const char* LevelName(retro_log_level level) {
  switch (level) {
    case RETRO_LOG_DEBUG: return "DEBUG";
    case RETRO_LOG_INFO: return "INFO";
    case RETRO_LOG_WARN: return "WARN";
    case RETRO_LOG_ERROR: return "ERROR";
    default: return "LOG";
  }
}

// The core's log lines go to stderr with their level.
void LogPrintf(retro_log_level level, const char* format, ...) {
  if (!format) return;
  // A longer message is cut to 4095 characters plus the terminating zero.
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  const std::string line = text;
  // Adds a newline when the core's text does not end in one, which also covers a message that was
  // cut.
  std::fprintf(stderr, "[%s] %s%s", LevelName(level), line.c_str(),
               line.empty() || line.back() != '\n' ? "\n" : "");
}

// The index is libretro's joypad button id: 0 is B, 8 is A and 15 is R3. Larger ids give "?"
// instead of reading past the table.
const char* JoypadButtonName(unsigned id) {
  static const char* const kNames[] = {"B", "Y", "SELECT", "START", "UP", "DOWN", "LEFT", "RIGHT",
                                       "A", "X", "L",      "R",     "L2", "R2",   "L3",   "R3"};
  return id < 16 ? kNames[id] : "?";
}

}  // namespace

// The variables object is borrowed, not owned, and has to outlive the calls to Answer.
Environment::Environment(EnvironmentSettings settings, CoreVariables* variables)
    : settings_(std::move(settings)), variables_(variables) {}

Environment::~Environment() {
  // The comparison matters when another Environment was activated in the meantime: destroying this
  // one must not switch that one off.
  if (active_environment == this) active_environment = nullptr;
}

void Environment::Activate() { active_environment = this; }

// With no active Environment the core gets false, the same answer as for a refused service.
bool Environment::Callback(unsigned command, void* data) {
  return active_environment && active_environment->Answer(command, data);
}

// Runs inside the core's own call, so data has the type that the command prescribes and each case
// casts it accordingly. Most cases test data for null before using it.
bool Environment::Answer(unsigned command, void* data) {
  const auto offers = [&](Service service) { return settings_.Offers(service); };
  switch (command) {
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      if (late_ || !offers(Service::kLog) || !data) return false;
      static_cast<retro_log_callback*>(data)->log = LogPrintf;
      return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
      if (!offers(Service::kNoGame) || !data) return false;
      // Accepted even in the late phase, as this case does not look at late_. A later call
      // replaces the earlier answer.
      supports_no_game_ = *static_cast<const bool*>(data);
      return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      if (late_ || !offers(Service::kVariables)) return false;
      variables_->Declare(static_cast<const retro_variable*>(data));
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      if (late_ || !offers(Service::kVariables) || !data) return false;
      auto* variable = static_cast<retro_variable*>(data);
      // A missing or undeclared key leaves a null value behind as well as returning false. The
      // text belongs to the CoreVariables object, not to the core.
      variable->value = variable->key ? variables_->Value(variable->key) : nullptr;
      return variable->value != nullptr;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
      // These checks come before TakeUpdate because it clears the flag. A refused call therefore
      // leaves a pending change to be reported by a later one.
      if (late_ || !offers(Service::kVariableUpdate) || !data) return false;
      *static_cast<bool*>(data) = variables_->TakeUpdate();
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT: {
      if (!offers(Service::kPixelFormat) || !data) return false;
      const auto format = *static_cast<const retro_pixel_format*>(data);
      // RGB565 is turned down here, and the format in force before the call stays in force.
      if (format != RETRO_PIXEL_FORMAT_XRGB8888 && format != RETRO_PIXEL_FORMAT_0RGB1555) return false;
      pixel_format_ = format;
      return true;
    }
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      if (!offers(Service::kGeometry) || !data) return false;
      ReportGeometry(static_cast<const retro_game_geometry*>(data));
      return true;
    case RETRO_ENVIRONMENT_GET_CURRENT_SOFTWARE_FRAMEBUFFER:
      return offers(Service::kFramebuffer) && data && GetFramebuffer(static_cast<retro_framebuffer*>(data));
    case RETRO_ENVIRONMENT_GET_INPUT_BITMASKS:
      if (!offers(Service::kBitmasks)) return false;
      // The return value alone already says yes, so a null data is accepted.
      if (data) *static_cast<bool*>(data) = true;
      return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      if (!offers(Service::kInputDescriptors) || !data) return false;
      ReportInputDescriptors(static_cast<const retro_input_descriptor*>(data));
      return true;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
      return AnswerDirectory(Service::kSaveDirectory, settings_.save_directory, static_cast<const char**>(data));
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
      return AnswerDirectory(Service::kSystemDirectory, settings_.system_directory,
                             static_cast<const char**>(data));
    case RETRO_ENVIRONMENT_SHUTDOWN:
      if (!offers(Service::kShutdown)) return false;
      shutdown_requested_ = true;
      return true;
    case RETRO_ENVIRONMENT_GET_VFS_INTERFACE:
      return !late_ && offers(Service::kVfs) && data && GetVfs(static_cast<retro_vfs_interface_info*>(data));
    default:
      // insert reports true just for a command not seen before, so a core that repeats an unknown
      // call each frame logs one line.
      if (unknown_reported_.insert(command).second) {
        std::fprintf(stderr, "retro-run: environment call %u (0x%x) is not offered\n", command, command);
      }
      return false;
  }
}

// Sizes the buffer from the requested dimensions and the current pixel format. For 320x240 in
// 0RGB1555 a row is 320 * 2 = 640 bytes, and with no pitch set the buffer takes 640 * 240 = 153600
// bytes. With a pitch of 1024 it takes 245760, and each row ends in 384 unused bytes.
bool Environment::GetFramebuffer(retro_framebuffer* framebuffer) {
  const unsigned width = framebuffer->width;
  const unsigned height = framebuffer->height;
  const size_t bytes_per_pixel = pixel_format_ == RETRO_PIXEL_FORMAT_XRGB8888 ? 4 : 2;
  if (width == 0 || height == 0 || width > kMaxFramebufferSide || height > kMaxFramebufferSide) return false;
  const size_t row = width * bytes_per_pixel;
  const size_t pitch = settings_.framebuffer_pitch ? settings_.framebuffer_pitch : row;
  // A pitch shorter than a row would make rows overlap and the last one run past the buffer. The
  // message is printed once, but the refusal applies each time.
  if (pitch < row) {
    if (!framebuffer_pitch_reported_) {
      std::fprintf(stderr, "retro-run: framebuffer pitch %zu is below a %u-pixel row; framebuffer refused\n", pitch,
                   width);
      framebuffer_pitch_reported_ = true;
    }
    return false;
  }
  // Growing the vector can move its storage, so a pointer handed out by an earlier call may no
  // longer be valid.
  framebuffer_.resize(pitch * height);
  framebuffer->data = framebuffer_.data();
  framebuffer->pitch = pitch;
  framebuffer->format = pixel_format_;
  framebuffer->memory_flags = RETRO_MEMORY_TYPE_CACHED;
  return true;
}

bool Environment::GetVfs(retro_vfs_interface_info* info) {
  const unsigned version = settings_.vfs_version;
  // The core states the lowest version it needs and is told the one it gets. With vfs_version 2, a
  // request for 1 is answered with 2 and a request for 3 is refused.
  if (version == 0 || info->required_interface_version > version) return false;
  info->required_interface_version = version;
  info->iface = FileVfsInterface(version);
  return info->iface != nullptr;
}

// On success the core receives a pointer into settings_, so it stays good no longer than this
// Environment. On refusal *out is left untouched.
bool Environment::AnswerDirectory(Service service, const std::string& directory, const char** out) const {
  if (!settings_.Offers(service) || directory.empty() || !out) return false;
  *out = directory.c_str();
  return true;
}

void Environment::ReportInputDescriptors(const retro_input_descriptor* descriptors) const {
  // The list ends at the entry whose description is null.
  for (const retro_input_descriptor* entry = descriptors; entry->description; ++entry) {
    // The mask strips the subclass bits, so a device derived from the joypad is also printed with
    // button names.
    if ((entry->device & RETRO_DEVICE_MASK) == RETRO_DEVICE_JOYPAD) {
      std::fprintf(stderr, "retro-run: input port %u joypad %s: %s\n", entry->port, JoypadButtonName(entry->id),
                   entry->description);
    } else {
      std::fprintf(stderr, "retro-run: input port %u device %u index %u id %u: %s\n", entry->port, entry->device,
                   entry->index, entry->id, entry->description);
    }
  }
}

void Environment::ReportGeometry(const retro_game_geometry* geometry) const {
  std::fprintf(stderr, "retro-run: geometry %ux%u (at most %ux%u), aspect ratio %.4f\n", geometry->base_width,
               geometry->base_height, geometry->max_width, geometry->max_height,
               static_cast<double>(geometry->aspect_ratio));
}

}  // namespace retrorun
