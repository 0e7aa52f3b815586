// The test host's svg job: file test, load, decode and a PNG a person can open.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SvgDecoderFixture.h"

namespace svgimage_test {
namespace {

// Runs the mivu-host program as a separate process and judges it by its exit code, its printed
// text and the files it leaves. Error output is merged into the standard output, so one string
// holds both. In these tests 0 means every picture was written, 1 that some work failed, and 2
// that the words were refused before any work. Inputs and outputs live in a temporary folder per
// test.
CommandRun RunHost(const std::string& arguments) {
  return RunCommand(ProgramPath("mivu-host") + " " + arguments + " 2>&1");
}

// Three bands of 100 pixels: opaque red, green at half opacity, and a last one left empty, so a
// shift, a wrong scale or swapped channels show in a few pixels.
const std::string kBands = Svg(R"(width="300" height="100")",
                               R"(<rect width="100" height="100" fill="#ff0000"/>)"
                               R"(<rect x="100" width="100" height="100" fill="#00ff00" fill-opacity="0.5"/>)");

TEST(SvgJob, WritesThePictureAsPng) {
  TempFolder folder;
  const std::string svg = folder.Write("bands.svg", kBands);
  // Both decode formats must end in the same straight RGBA file, so the expectations below do not
  // depend on the format.
  for (const char* format : {"argb", "rgba"}) {
    const std::string png = (folder.Path() / (std::string(format) + ".png")).string();
    const CommandRun run = RunHost("svg --quiet " + svg + " " + png + " --size 150x150 --format " + format);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // 300x100 in a box of 150x150 is halved to 150x50.
    EXPECT_NE(run.output.find("asked 150x150, reported 150x50"), std::string::npos) << run.output;
    RgbaPicture picture;
    ASSERT_TRUE(ReadPng(png, picture));
    ASSERT_EQ(picture.width, 150u);
    ASSERT_EQ(picture.height, 50u);
    // Row 25 is the middle of the 50 rows. The bands are now 50 pixels wide, so columns 10, 75 and
    // 140 lie in the red, green and empty ones.
    const uint8_t* red = &picture.pixels[(25 * 150 + 10) * 4];
    const uint8_t* green = &picture.pixels[(25 * 150 + 75) * 4];
    const uint8_t* empty = &picture.pixels[(25 * 150 + 140) * 4];
    EXPECT_EQ(std::vector<int>(red, red + 4), (std::vector<int>{255, 0, 0, 255})) << format;
    // Green stays 255 because PNG colours are not multiplied by alpha; half opacity is 127.5,
    // stored as 128.
    EXPECT_EQ(std::vector<int>(green, green + 4), (std::vector<int>{0, 255, 0, 128})) << format;
    // Only alpha is checked, as the colour of a fully transparent pixel does not show.
    EXPECT_EQ(empty[3], 0) << format;
  }
}

// A side of 0 leaves only that side unbounded; the picture is never
// enlarged.
TEST(SvgJob, AZeroSideLeavesOnlyThatSideUnbounded) {
  TempFolder folder;
  const std::string svg = folder.Write("bands.svg", kBands);
  const std::string png = (folder.Path() / "out.png").string();
  // With 0x20 the height alone decides: 20 of 100 gives 60x20. 600x0 would double the picture, so
  // it stays at 300x100.
  const struct {
    const char* size;
    uint32_t width, height;
  } cases[] = {{"150x0", 150, 50}, {"0x20", 60, 20}, {"600x0", 300, 100}, {"0x0", 300, 100}};
  for (const auto& c : cases) {
    // The same PNG path serves all sizes, so this also relies on the job replacing a PNG that is
    // neither an input nor another pair's output.
    const CommandRun run = RunHost("svg --quiet " + svg + " " + png + " --size " + c.size);
    ASSERT_EQ(run.exitCode, 0) << c.size << "\n" << run.output;
    EXPECT_NE(run.output.find("asked " + std::string(c.size)), std::string::npos) << run.output;
    RgbaPicture picture;
    ASSERT_TRUE(ReadPng(png, picture)) << c.size;
    EXPECT_EQ(picture.width, c.width) << c.size;
    EXPECT_EQ(picture.height, c.height) << c.size;
  }
}

// The PNG may not replace the SVG it is made from, however its path is
// written: the same path, another spelling of it, a link to it or a second
// name of the same file.
TEST(SvgJob, RefusesToWriteOverTheSvg) {
  TempFolder folder;
  const std::string svg = folder.Write("bands.svg", kBands);
  const std::filesystem::path symbolic = folder.Path() / "link.png";
  const std::filesystem::path hard = folder.Path() / "hard.png";
  std::filesystem::create_symlink(svg, symbolic);
  std::filesystem::create_hard_link(svg, hard);
  // The last two paths differ from the SVG's in name and only lead to the same file, so comparing
  // path texts would not catch them.
  for (const std::string& out : {svg, (folder.Path() / "." / "bands.svg").string(), symbolic.string(), hard.string()}) {
    const CommandRun run = RunHost("svg " + svg + " " + out);
    EXPECT_EQ(run.exitCode, 2) << out << "\n" << run.output;
    // The message repeats the output path as it was given, not the file it resolves to.
    EXPECT_NE(run.output.find("the PNG file " + out + " would replace " + svg + ", which the job reads"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("usage: mivu-host svg"), std::string::npos) << run.output;
    // Read back after each run, since a refusal that came after opening the output would have
    // emptied the SVG.
    std::ifstream file(svg, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), kBands) << out;
  }
}

// Nor the add-on the job loads, by any name.
TEST(SvgJob, RefusesToWriteOverTheAddon) {
  TempFolder folder;
  const std::string svg = folder.Write("bands.svg", kBands);
  const std::filesystem::path addon = folder.Path() / "svgimage.so";
  // A copy takes the risk: if the refusal failed, the built add-on that the other tests load would
  // still be whole.
  std::filesystem::copy_file(LibraryPath("svgimage"), addon);
  const std::filesystem::path link = folder.Path() / "picture.png";
  std::filesystem::create_symlink(addon, link);
  const auto sizeBefore = std::filesystem::file_size(addon);
  const CommandRun run = RunHost("svg --addon " + addon.string() + " " + svg + " " + link.string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  // The output was given as the link, but the message names the add-on behind it.
  EXPECT_NE(run.output.find("would replace " + addon.string() + ", which the job reads"), std::string::npos)
      << run.output;
  EXPECT_EQ(std::filesystem::file_size(addon), sizeBefore);
}

TEST(SvgJob, OwnSizeWithoutTheOption) {
  TempFolder folder;
  const std::string svg = folder.Write("bands.svg", kBands);
  const std::string png = (folder.Path() / "out.png").string();
  const CommandRun run = RunHost("svg --verbose " + svg + " " + png);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Without --size the decode has to be asked for at the picture's own size; the debug line that
  // shows this is looked for in a run with --verbose.
  EXPECT_NE(run.output.find("log [debug] Decode: Mivu requested decode at 300x100"), std::string::npos)
      << run.output;
  RgbaPicture picture;
  ASSERT_TRUE(ReadPng(png, picture));
  EXPECT_EQ(picture.width, 300u);
}

TEST(SvgJob, FailuresExitWithOneAndSayWhy) {
  TempFolder folder;
  const std::string png = (folder.Path() / "out.png").string();
  const std::string fifo = (folder.Path() / "fifo.svg").string();
  // Nobody writes to this pipe, so a plain open for reading would wait forever; the job has to see
  // what kind of file it is first.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string good = folder.Write("bands.svg", kBands);
  // The reasons cover each stage: the file test, the load, reading the SVG and writing the PNG.
  // Those for unreadable files and folders include the path, so a user can tell which one is
  // meant.
  const struct {
    std::string file;
    std::string out;
    std::string reason;
  } cases[] = {
      {folder.Write("photo.svg", "\x89PNG\r\n\x1a\n"), png, "is not an SVG file"},
      {folder.Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"), png, "could not load"},
      {(folder.Path() / "missing.svg").string(), png,
       "cannot read " + (folder.Path() / "missing.svg").string() + ": No such file or directory"},
      {fifo, png, "cannot read " + fifo + ": is not a regular file"},
      {folder.Path().string(), png, "is a folder"},
      {good, (folder.Path() / "none" / "out.png").string(),
       "cannot write into " + (folder.Path() / "none").string() + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunHost("svg " + c.file + " " + c.out);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  }
  // One check after the loop is enough for the five cases that share this path; the sixth aims at
  // a folder that does not exist.
  EXPECT_FALSE(std::filesystem::exists(png));
}

// Several pairs in one process, one at a time or a few at a time: each
// picture is written and reported in the order given; a pair that fails
// (here the first, the last, and one that stops librsvg) stops none of the
// others, and the job then exits with 1, never with a signal.
TEST(SvgJob, DecodesPairsInOrderAndCarriesOnPastFailures) {
  TempFolder folder;
  const std::string bands = folder.Write("bands.svg", kBands);
  const std::string broken = folder.Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  // Text this large makes librsvg abort while drawing, not while loading, so the pair gets past
  // its load and fails in the decode.
  const std::string panic =
      folder.Write("panic.svg", Svg(R"(width="100" height="100")", R"(<text font-size="2e6">W</text>)"));
  for (const char* threads : {"1", "3"}) {
    std::string words;
    std::vector<std::string> pngs;
    for (int i = 0; i < 7; ++i) {
      // The thread count is part of the name, so a PNG from the first run cannot be taken for one
      // of the second when the failed pairs are checked to have left none.
      pngs.push_back((folder.Path() / (std::string(threads) + "-" + std::to_string(i) + ".png")).string());
      // Pairs 0 and 6 fail to load, pair 3 fails to decode, and pairs 1, 2, 4 and 5 are written,
      // so good pairs stand before and after the abort.
      const std::string& svg = i == 0 || i == 6 ? broken : i == 3 ? panic : bands;
      words += " " + svg + " " + pngs.back();
    }
    const CommandRun run = RunHost(std::string("svg --threads ") + threads + words);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The signal ended the process that was drawing, not the job, whose own exit code is still 1.
    EXPECT_NE(run.output.find("Decode: librsvg stopped with signal 6 (SIGABRT) while drawing the SVG"),
              std::string::npos)
        << run.output;
    // Where the search for the next pair's line starts. It only moves forward, so a line printed
    // out of order is not found, and the first pair's "could not load" cannot stand in for the
    // last pair's, which has the same text.
    size_t from = 0;
    for (int i = 0; i < 7; ++i) {
      const bool written = i != 0 && i != 3 && i != 6;
      const std::string line = written ? "written " + pngs[i] : i == 3 ? "could not decode " + panic
                                                                       : "could not load " + broken;
      const size_t at = run.output.find(line, from);
      EXPECT_NE(at, std::string::npos) << "pair " << i << " with " << threads << " threads:\n" << run.output;
      // A missing line leaves the position as it was, so the pairs after it are still checked.
      from = at == std::string::npos ? from : at;
      RgbaPicture picture;
      EXPECT_EQ(ReadPng(pngs[i], picture), written) << pngs[i];
    }
  }
}

// No PNG replaces any SVG the job reads, also another pair's.
TEST(SvgJob, RefusesToWriteOverAnotherPairsSvg) {
  TempFolder folder;
  const std::string first = folder.Write("first.svg", kBands);
  const std::string second = folder.Write("second.svg", kBands);
  // The first pair alone would be fine; the second pair's output is the first pair's input.
  const CommandRun run =
      RunHost("svg " + first + " " + (folder.Path() / "one.png").string() + " " + second + " " + first);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("the PNG file " + first + " would replace " + first + ", which the job reads"),
            std::string::npos)
      << run.output;
  // The paths of all pairs are judged before any is decoded, so even the harmless first PNG is
  // missing.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "one.png"));
}

// No two pairs write one PNG, however its paths are written: the same path,
// another spelling of it, a link to the other pair's PNG yet to be written,
// or a second name of a PNG that stands. Nothing is written.
TEST(SvgJob, RefusesTwoPairsWritingOnePng) {
  TempFolder folder;
  const std::string first = folder.Write("first.svg", kBands);
  const std::string second = folder.Write("second.svg", kBands);
  const std::string png = (folder.Path() / "out.png").string();
  const std::string standing = folder.Write("standing.png", "standing");
  const std::filesystem::path symbolic = folder.Path() / "link.png";
  const std::filesystem::path hard = folder.Path() / "hard.png";
  // The link points at a file that does not exist yet, so the clash can be found only by following
  // the link's path, not by comparing two existing files.
  std::filesystem::create_symlink(png, symbolic);
  // Here both names already lead to one file although neither is a link to the other, so resolving
  // paths alone would not show the clash.
  std::filesystem::create_hard_link(standing, hard);
  const struct {
    std::string one;
    std::string other;
  } cases[] = {
      {png, png},
      {png, (folder.Path() / "." / "out.png").string()},
      {png, symbolic.string()},
      {standing, hard.string()},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunHost("svg " + first + " " + c.one + " " + second + " " + c.other);
    EXPECT_EQ(run.exitCode, 2) << c.other << "\n" << run.output;
    // The later pair is the one reported, with the earlier pair's path as the file it would
    // replace.
    EXPECT_NE(run.output.find("the PNG file " + c.other + " would replace " + c.one + ", which another pair writes"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("usage: mivu-host svg"), std::string::npos) << run.output;
    // "written" is the word the job prints for a finished picture; the refusal itself says
    // "writes", so it does not match.
    EXPECT_EQ(run.output.find("written"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(png)) << c.other;
    // The PNG that already stood must keep its text, which shows that it was not even opened for
    // writing and emptied.
    std::ifstream file(standing, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "standing")
        << c.other;
  }
}

TEST(SvgJob, WrongWordsAreUsageErrors) {
  // Neither a.svg nor b.png is created here: exit code 2 instead of 1 shows that the words are
  // judged before the files are looked at. The rows include an option without its value, an SVG
  // without its PNG, and thread counts of 0 and 65, both refused.
  for (const char* arguments : {"svg", "svg a.svg", "svg a.svg b.png --size 10", "svg a.svg b.png --size x5",
                                "svg a.svg b.png --format bgra", "svg a.svg b.png --size", "svg a.svg b.png c.svg",
                                "svg a.svg b.png --threads 0", "svg a.svg b.png --threads 65",
                                "svg a.svg b.png --threads two", "svg a.svg b.png --threads"}) {
    const CommandRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: mivu-host svg"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace svgimage_test
