// A fresh engine for every test: the pristine image, the runtime started and
// the start-up values the front end writes before the engine's first call,
// with every log line kept for the test to look at.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessors.h"
#include "engine_log.h"
#include "engine_memory.h"
#include "runtime.h"

namespace blastra::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_lines().clear();
    log_set_sink([](LogLevel level, const char* text) {
      log_lines().push_back(std::to_string(static_cast<int>(level)) + " " + text);
    });
    engine_memory_reset();
    asm2C_init();
    accessors_reset();
    set(layout::byteSwapFlag, 0);
    set(layout::demoIndex, 4);
    set(layout::keyboardOn, 0);
    set(layout::picturesLoaded, 1);
  }

  void TearDown() override { log_set_sink(nullptr); }

  static std::vector<std::string>& log_lines() {
    static std::vector<std::string> lines;
    return lines;
  }

  bool logged(const std::string& line) const {
    for (const std::string& seen : log_lines()) {
      if (seen == line) return true;
    }
    return false;
  }

  // Writes a NUL-terminated text into the engine memory.
  static void write_text(uint32_t offset, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) poke<uint8_t>(offset + i, static_cast<uint8_t>(text[i]));
    poke<uint8_t>(offset + text.size(), 0);
  }
};

}  // namespace blastra::testing
