// INT 21h: the DOS services of the engine: text output, time, exit, and the
// file services of its data-file loader (one file open at a time).
#include <cerrno>
#include <cstdio>
#include <string>

#include "engine_log.h"
#include "engine_memory.h"
#include "runtime_services.h"
#include "segments.h"

namespace blastra {
namespace {

using namespace layout;

constexpr uint32_t kMaxFileName = 260;

// The one file all file services share; null means none is open. The handle number in bx never
// selects a file.
FILE* open_file = nullptr;

// DOS passes its text and buffer pointers in ds:edx.
uint64_t data_address() { return segment_address(get(ds), get(edx)); }

// The text at `address` up to (not including) `end`, or false when `end`
// does not come within `limit` bytes inside `m`.
bool read_text(uint64_t address, char end, uint32_t limit, std::string* text) {
  text->clear();
  for (uint32_t i = 0; i < limit; ++i) {
    // Each byte is checked on its own, so a text with no end mark fails at the edge of engine
    // memory instead of being read beyond it.
    uint8_t* byte = engine_span(address + i, 1);
    if (byte == nullptr) return false;
    if (static_cast<char>(*byte) == end) return true;
    text->push_back(static_cast<char>(*byte));
  }
  return false;
}

void print_text() {
  std::string text;
  if (!read_text(data_address(), '$', kEngineMemorySize, &text)) {
    set(carryFlag, 1);
    log_error("Error printing: text without '$'\n");
    return;
  }
  // Written by length, so zero bytes inside the text do not cut it short.
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void open_data_file() {
  std::string name;
  // This core keeps no data folder (`dataPath` stays null): the name alone.
  if (open_file != nullptr || !read_text(data_address(), '\0', kMaxFileName, &name)) {
    set(carryFlag, 1);
    log_error("Error opening file %s\n", name.c_str());
    return;
  }
  // Binary mode keeps the bytes and seek positions exact on platforms that translate line ends.
  open_file = std::fopen(name.c_str(), "rb");
  if (open_file == nullptr) {
    set(carryFlag, 1);
    log_error("Error opening file %s\n", name.c_str());
    return;
  }
  set(eax, 1);
}

void close_data_file() {
  FILE* file = open_file;
  // Forgotten before the close, since the stream may not be used again even when fclose fails; a
  // new open is then possible.
  open_file = nullptr;
  if (file == nullptr || std::fclose(file) != 0) {
    set(carryFlag, 1);
    log_error("Error closing file ? bx:%d %p\n", get(bx), static_cast<void*>(file));
    std::perror("Error");
  }
}

void read_data_file() {
  uint32_t count = get(cx);
  // The whole target range must lie in engine memory before anything is read into it.
  uint8_t* buffer = engine_span(data_address(), count);
  if (open_file == nullptr || buffer == nullptr) {
    set(carryFlag, 1);
    log_error("Error reading ? %d %zu %p\n", static_cast<int>(count), size_t{0},
              static_cast<void*>(open_file));
    return;
  }
  // The end mark is set only by an earlier read that ran into the end; from then on reads answer 0
  // bytes without an error, until a seek clears it.
  if (std::feof(open_file)) {
    set(eax, 0);
    return;
  }
  size_t got = std::fread(buffer, 1, count, open_file);
  set(eax, static_cast<uint32_t>(got));
  // A short read still reports its bytes in eax. Asking for 100 with 40 left logs a line and
  // answers 40 with carry clear; only a stop before the end of the file sets carry.
  if (got == count) return;
  log_error("r!=cx cx:%d R:%zu \n", static_cast<int>(count), got);
  std::perror("Error");
  if (!std::feof(open_file)) {
    set(carryFlag, 1);
    log_error("Error reading ? %d %zu %p\n", static_cast<int>(count), got,
              static_cast<void*>(open_file));
  }
}

void seek_data_file() {
  // cx is the high half and dx the low half, so cx 1 and dx 2 seek to byte 65538 from the start.
  long position = static_cast<long>((uint32_t{get(cx)} << 16) | get(dx));
  if (open_file == nullptr || std::fseek(open_file, position, SEEK_SET) != 0) {
    set(carryFlag, 1);
    log_error("Error seeking\n");
  }
}

// Nothing stops here: the request and the code from al are left in engine memory, and the call
// returns to the engine.
void exit_engine() {
  set(yieldFlag, 1);
  set(exitRequested, 1);
  set(exitCode, get(al));
}

}  // namespace

void dos_forget_open_file() {
  if (open_file != nullptr) std::fclose(open_file);
  open_file = nullptr;
}

void dos_service() {
  switch (get(ah)) {
    case 0x09: print_text(); break;
    // The time is a constant, so two calls never show any time passing.
    case 0x2C: set(edx, 0x200); break;
    case 0x3D: open_data_file(); break;
    case 0x3E: close_data_file(); break;
    case 0x3F: read_data_file(); break;
    case 0x42: seek_data_file(); break;
    case 0x4C: exit_engine(); break;
    default: unsupported_service(0x21); break;
  }
}

}  // namespace blastra
