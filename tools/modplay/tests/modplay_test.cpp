// Runs the modplay and mivu-make-tune programs as a user would.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string program(const char* name) {
    return (fs::path(std::getenv("MIVU_BUILD_DIR")) / "bin" / name).string();
}

int run(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Modplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("modplay-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

private:
    fs::path dir_;
};

}  // namespace

TEST_F(Modplay, RendersTheDemoTuneInEveryFormatIntoAWavFile) {
    for (const char* format : {"xm", "mod", "s3m"}) {
        const std::string tune = path((std::string("tune.") + format).c_str());
        const std::string wav = path("out.wav");
        ASSERT_EQ(run(program("mivu-make-tune") + " " + tune), 0) << format;
        ASSERT_EQ(run(program("modplay") + " " + tune + " --seconds 2 --wav " + wav), 0) << format;
        std::ifstream in(wav, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), 44u + 2 * 48000 * 4) << format;
        EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
        EXPECT_EQ(std::string(bytes.data() + 8, 4), "WAVE");
        int peak = 0;
        for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
            const int sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | bytes[i + 1] << 8);
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 3000) << format << " sounds";
    }
}

TEST_F(Modplay, FailsClearlyOnBadInput) {
    EXPECT_EQ(run(program("modplay")), 2);
    EXPECT_EQ(run(program("modplay") + " " + path("missing.xm")), 1);
    std::ofstream(path("junk.mod")) << "not a module";
    EXPECT_EQ(run(program("modplay") + " " + path("junk.mod") + " --wav " + path("junk.wav")), 1);
    EXPECT_FALSE(fs::exists(path("junk.wav")));
    EXPECT_EQ(run(program("mivu-make-tune") + " " + path("tune.wav")), 2);
}
