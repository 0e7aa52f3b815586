#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace svgimage {

// The size a picture without a size of its own reports and renders at.
constexpr uint32_t kFallbackSize = 512;
// The longest side a picture reports, and the largest decode accepted.
constexpr uint32_t kMaxSize = 4096;
// The file test looks for its markers in this many first bytes.
constexpr size_t kSniffBytes = 511;
// The longest a decode waits for librsvg to draw a picture. Some small
// pictures take librsvg minutes (300 <use> elements of a 4000 x 4000
// rectangle under a Gaussian blur, 5 KB, ran past 100 s), and what a filter
// costs follows the area it covers, which only librsvg's layout knows.
constexpr std::chrono::milliseconds kDrawingTimeLimit{10000};

// What a document may ask of librsvg beyond its own bytes. Text is laid out
// at a cost that grows with the square of a run's length (one run of 20000
// characters takes about 25 s and 100 MB; within these limits a picture's
// text takes at most about 2 s), and entities can multiply a small file's
// text a thousandfold.
// Bytes that entities may add to the document's text and attribute values.
constexpr size_t kMaxEntityExpansion = size_t{1} << 20;
// Bytes of one run of text (between two tags) inside a <text> element.
constexpr size_t kMaxTextRun = 1024;
// Vertices of shapes that <use> elements draw again (counted from above: a
// run of digits each). <use> elements that refer to groups of <use>
// elements multiply what they draw: an 18 KB picture drawing a path of 3000
// segments 216000 times (1.3 billion counted) took librsvg 25 s.
constexpr uint64_t kMaxRepeatedVertices = uint64_t{1} << 24;
// Bytes of all text inside <text> elements, counted again for every <use>
// that draws it and, inside a <marker>, for every vertex it may mark.
constexpr size_t kMaxText = 32768;

}  // namespace svgimage
