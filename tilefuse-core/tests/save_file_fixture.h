// The save file tests' fixture: a save folder of the test's own, a front end
// that offers it with the fake file system, and the records written there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board_helpers.h"
#include "fake_front_end.h"
#include "fake_vfs.h"
#include "game_rules.h"
#include "temp_directory.h"

namespace tilefuse_test {

// The 688 bytes of the record with `board` in `state` and the best score
// `best`.
inline std::string RecordBytes(const Board& board, int32_t state, int32_t best) {
  SetBoard(board, state);
  game_data()->best_score = best;
  std::string bytes(688, '\0');
  game_data_snapshot(bytes.data());
  return bytes;
}

inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

inline const Board kSavedBoard = {1, 2, 3, 0, 0, 5, 0, 0, 0, 0, 9, 0, 0, 0, 0, 1};

class TilefuseSaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFakeVfs();
    directory_ = MakeTempDirectory("saves");
    path_ = directory_ + "/Tilefuse.srm";
    settings_.save_directory = directory_;
    settings_.vfs = FakeVfs();
    settings_.options["Tilefuse_theme"] = "Light";
  }

  std::string directory_;
  std::string path_;
  FrontEndSettings settings_;
};

}  // namespace tilefuse_test
