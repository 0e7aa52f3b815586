// Runs the modplay and mivu-make-tune programs as a user would.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "TestFiles.h"

#include "TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::string program(const char* name) {
    return (fs::path(mivu::test_paths::BuildDir()) / "bin" / name).string();
}

class Modplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = mivu::test_files::MakeTempFolder("modplay-test");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    // Runs `command`, its output kept in the test's folder; its exit status.
    int run(const std::string& command) const {
        const std::string log = path("run.log");
        const int status = std::system((command + " >'" + log + "' 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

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

namespace {

struct Captured {
    int status;
    std::string out;
    std::string err;
};

// Runs `command` in bash with its output captured.
Captured capture(const std::string& command, const std::string& folder) {
    const std::string out = folder + "/stdout";
    const std::string err = folder + "/stderr";
    const int status = std::system(("bash -c '" + command + "' >" + out + " 2>" + err).c_str());
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(out), read(err)};
}

}  // namespace

// Progress is for a terminal: in a log the rewritten line would pile up.
TEST_F(Modplay, SaysWhatItWroteAndShowsNoProgressOffATerminal) {
    const std::string tune = path("tune.mod");
    ASSERT_EQ(run(program("mivu-make-tune") + " " + tune), 0);
    const Captured result = capture(program("modplay") + " " + tune + " --seconds 2 --wav " + path("out.wav"), path(""));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "modplay: wrote " + path("out.wav") + " (2.0 s at 48000 Hz)\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Modplay, HelpGoesToStandardOutput) {
    const Captured result = capture(program("modplay") + " --help", path(""));
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("usage: modplay FILE [--seconds N] [--wav OUT.wav]"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("--seconds N"), std::string::npos);
}

// Durations a WAV file cannot hold, or that are no durations, are refused
// before anything is written.
TEST_F(Modplay, BadArgumentsSayWhatIsWrong) {
    const std::string tune = path("tune.xm");
    ASSERT_EQ(run(program("mivu-make-tune") + " " + tune), 0);
    const struct {
        std::string arguments;
        std::string problem;
    } cases[] = {
        {tune + " --seconds inf", "modplay: --seconds needs a number above 0 and at most 22369 (what a WAV file holds), not 'inf'"},
        {tune + " --seconds 1e20", "not '1e20'"},
        {tune + " --seconds 22400", "not '22400'"},
        {tune + " --seconds nan", "not 'nan'"},
        {tune + " --seconds 0", "not '0'"},
        {tune + " --seconds", "--seconds needs a value"},
        {tune + " --loud", "unknown option '--loud'"},
        {tune + " " + tune, "only one module can be played"},
        {"", "no module given"},
        {tune + " --wav " + tune, "the WAV file " + tune + " would replace the module itself"},
    };
    for (const auto& c : cases) {
        const Captured result = capture(program("modplay") + " --wav " + path("out.wav") + " " + c.arguments, path(""));
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << c.arguments << "\n" << result.err;
        EXPECT_NE(result.err.find("usage: modplay"), std::string::npos) << c.arguments;
        EXPECT_FALSE(fs::exists(path("out.wav"))) << c.arguments;
    }
    // The default WAV name of a module named *.wav is the module itself: it
    // stays as it was.
    const std::string misnamed = path("tune.wav");
    fs::copy_file(tune, misnamed);
    const Captured result = capture("cd " + path("") + " && " + program("modplay") + " tune.wav", path(""));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("the WAV file tune.wav would replace the module itself"), std::string::npos)
        << result.err;
    EXPECT_EQ(fs::file_size(misnamed), fs::file_size(tune));
}

// Modules are read only from regular files of a module's size; the reason
// is said for each file that is refused, as is the loader's reason.
TEST_F(Modplay, InputsThatCannotBePlayedSayWhy) {
    ASSERT_EQ(mkfifo(path("fifo.mod").c_str(), 0600), 0);
    // An endless device of the folder's own, with the machine's zero device's numbers.
    const std::string noDevice = mivu::test_files::MakeCharacterDevice(path("zero.mod"), 1, 5);
    std::ofstream(path("junk.mod")) << "not a module";
    fs::create_directories(path("folder.mod"));
    std::ofstream(path("huge.mod")).close();
    fs::resize_file(path("huge.mod"), (64 << 20) + 1);
    struct Case {
        std::string file;
        std::string reason;
    };
    std::vector<Case> cases = {
        {path("missing.mod"), "modplay: cannot read " + path("missing.mod") + ": No such file or directory"},
        {path("fifo.mod"), "cannot read " + path("fifo.mod") + ": is not a regular file"},
        {path("folder.mod"), "is a folder"},
        {path("huge.mod"), "is larger than 67108864 bytes"},
        {path("junk.mod"), "cannot play " + path("junk.mod") + ": "},
    };
    if (noDevice.empty()) {
        cases.push_back({path("zero.mod"), "cannot read " + path("zero.mod") + ": is not a regular file"});
    }
    for (const auto& c : cases) {
        const Captured result = capture(program("modplay") + " " + c.file + " --wav " + path("out.wav"), path(""));
        EXPECT_EQ(result.status, 1) << c.file;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.file << "\n" << result.err;
    }
    EXPECT_FALSE(fs::exists(path("out.wav")));
    if (!noDevice.empty()) {
        GTEST_SKIP() << "the other inputs passed; no endless device: " << noDevice;
    }
}

// A WAV file that cannot be written whole (a missing folder, a file-size
// limit standing in for a full disk) is reported with the system's reason
// and leaves no broken file behind.
TEST_F(Modplay, WriteFailuresSayWhyAndLeaveNoBrokenFile) {
    const std::string tune = path("tune.mod");
    ASSERT_EQ(run(program("mivu-make-tune") + " " + tune), 0);
    const Captured missing = capture(program("modplay") + " " + tune + " --seconds 1 --wav " + path("none/out.wav"), path(""));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot write into " + path("none") + ": No such file or directory"),
              std::string::npos)
        << missing.err;
    const Captured full = capture("trap \"\" XFSZ; ulimit -f 100; " + program("modplay") + " " + tune +
                                 " --seconds 5 --wav " + path("full.wav"),
                             path(""));
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write " + path("full.wav") + ": File too large"), std::string::npos) << full.err;
    EXPECT_FALSE(fs::exists(path("full.wav")));
    for (const auto& entry : fs::directory_iterator(path(""))) {
        EXPECT_EQ(entry.path().string().find("partial"), std::string::npos) << entry.path();
    }
}

// The format follows the extension in any case, also for the shortest
// names; --help shows the usage.
TEST_F(Modplay, MakeTuneTakesAnyNameWithAKnownExtension) {
    for (const char* name : {"t.xm", "T.XM", "a.Mod", "x.s3m"}) {
        const Captured result = capture(program("mivu-make-tune") + " " + path(name), path(""));
        EXPECT_EQ(result.status, 0) << name << result.err;
        EXPECT_TRUE(fs::exists(path(name))) << name;
    }
    const Captured help = capture(program("mivu-make-tune") + " --help", path(""));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: mivu-make-tune OUT.xm|OUT.mod|OUT.s3m"), std::string::npos) << help.out;
    EXPECT_FALSE(fs::exists(path("--help")));
    const Captured unwritable = capture(program("mivu-make-tune") + " " + path("none/t.xm"), path(""));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write into " + path("none") + ": No such file or directory"),
              std::string::npos)
        << unwritable.err;
}

// Stopped while it writes (here by SIGTERM as soon as the interim file is
// there), modplay leaves neither the WAV file nor its interim file behind.
TEST_F(Modplay, StoppedBySigtermItLeavesNoPartialFile) {
    const std::string tune = path("tune.xm");
    ASSERT_EQ(run(program("mivu-make-tune") + " " + tune), 0);
    const std::string wav = path("out.wav");
    const Captured result = capture(program("modplay") + " " + tune + " --seconds 600 --wav " + wav +
                                        " & pid=$!; while kill -0 $pid 2>/dev/null && [ ! -e " + wav +
                                        ".partial-$pid ]; do sleep 0.01; done; kill -TERM $pid; wait $pid;"
                                        " echo status $?",
                                    path(""));
    EXPECT_EQ(result.out, "status 143\n") << "ended by SIGTERM\n" << result.err;
    for (const auto& entry : fs::directory_iterator(path(""))) {
        EXPECT_EQ(entry.path().filename().string().find("out.wav"), std::string::npos) << entry.path();
    }
}

// A WAV file streamed into a FIFO that something reads arrives whole, with
// the sizes of its header marked unknown (it cannot seek back to them).
TEST_F(Modplay, AWavFileStreamedIntoAFifoArrivesWholeWithItsLengthUnknown) {
    const std::string tune = path("tune.xm");
    ASSERT_EQ(run(program("mivu-make-tune") + " " + tune), 0);
    const std::string fifo = path("stream.wav");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader is there before modplay, which refuses a FIFO that nothing
    // reads; a writer of the test's own keeps it from ending before modplay
    // opens the FIFO.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int keeper = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(keeper, 0);
    fcntl(reader, F_SETFL, 0);
    std::string streamed;
    std::thread reading([&] {
        char buffer[65536];
        for (ssize_t count; (count = read(reader, buffer, sizeof(buffer))) > 0;) streamed.append(buffer, count);
    });
    const Captured result = capture(program("modplay") + " " + tune + " --seconds 2 --wav " + fifo, path(""));
    close(keeper);
    reading.join();
    close(reader);
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(streamed.size(), 44u + 2 * 48000 * 4);
    EXPECT_EQ(streamed.substr(0, 4), "RIFF");
    EXPECT_EQ(streamed.substr(4, 4), "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(streamed.substr(40, 4), "\xFF\xFF\xFF\xFF");
}
