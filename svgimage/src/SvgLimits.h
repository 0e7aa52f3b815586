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
// Drawings that may run in the process at once, and so drawings past their
// time limit that may run on: each of those holds a processor until librsvg
// is done (tens of seconds and more). While this many late ones run, decodes
// fail at once until one of them ends.
constexpr int kDrawingSlots = 2;

// What a document may make librsvg do beyond what its own bytes write out.
// Text and shapes that stand in the file are paid for by the file's size
// (a slow one meets the drawing time limit); what is bounded is what the
// document multiplies: entities that expand, <use> elements that draw their
// target again (and <use> elements inside it), markers that draw their text
// at the vertices of the shapes that carry them. Each such construct once
// made a few kilobytes cost librsvg minutes or gigabytes; real pictures
// (diagrams, charts, maps, icons) multiply little or nothing.

// Bytes that entities may add to the document's text and attribute values.
constexpr size_t kMaxEntityExpansion = size_t{1} << 20;
// Vertices of shapes that <use> elements draw again (counted from above, by
// the numbers their geometry takes). <use> elements that refer to groups of
// <use> elements multiply what they draw: an 18 KB picture drawing a path of
// 3000 segments 216000 times (1.3 billion counted) took librsvg 25 s.
constexpr uint64_t kMaxRepeatedVertices = uint64_t{1} << 24;
// Up to kShortTextRun bytes, a run of text (the text between two tags, which
// librsvg lays out as one span) costs librsvg about the same per byte; up to
// kLongTextRun its cost per byte grows with its length, and past that with
// its square (one run of 4096 letters without a space took rsvg-convert 1 s,
// of 8192 letters 12 s). So a run counts as its length, times its length
// over kShortTextRun past that, and times its length over kLongTextRun again
// past kLongTextRun.
constexpr uint64_t kShortTextRun = 256;
constexpr uint64_t kLongTextRun = 4096;
// Text that librsvg lays out beyond what the <text> elements write, counted
// as above: added by entities, laid out again for every <use> that draws it
// and, inside a <marker>, for every vertex that carries the marker. Laying
// out this much again took rsvg-convert (librsvg 2.54) 0.5 to 3 s and 23 to
// 54 MB at its peak (the most for 16384 <use> elements, which the file pays
// for), in runs of 1 to 5161 bytes of words or of one letter, drawn by <use>
// elements or by a marker at each of 131072 vertices, on 8 cores busy with
// other work. What is accepted costs about that at most beyond what the file
// writes; what is refused repeats text a thousandfold (one 8000-letter text
// used 200 times took 100 s, 8000 letters in a marker on a 200-point
// polyline 136 s).
constexpr uint64_t kMaxRepeatedText = 131072;

// Pixels librsvg may allocate for what a drawing puts on surfaces of its
// own, at the size it is drawn (see DrawnPixels): pattern tiles, each time
// a shape is painted with one; filter results, on surfaces the size of the
// picture, each time a filter is applied; raster images in data: URLs.
// These surfaces are made one after another, so the total bounds the time
// librsvg spends on them, which is set near the drawing time limit: a tile
// of 2^27 pixels painted 8 times took rsvg-convert (librsvg 2.54) 13.7 s
// and 540 MB, a diagram of 60 boxes each with a drop shadow (885 million
// counted at 1920 x 1280) 8.8 s and 88 MB, on 8 cores busy with other work.
// Filters cost librsvg time over the whole picture, whatever their region
// (31 Gaussian blurs at 2048 x 2048 took 23 s and 150 MB): that time the
// drawing time limit bounds.
constexpr double kMaxDrawnPixels = double(uint64_t{1} << 30);
// The most one pattern tile, or one filter application's results, may hold
// at once: what bounds librsvg's memory. Once refused, a 316-byte picture
// filled with a pattern tile of 30000 x 30000 took librsvg 8 s and 3.5 GB,
// one whose filter keeps 50 results at 2048 x 2048 7 s and 936 MB. What
// passes costs rsvg-convert at most, as measured here: a tile of 2^27
// pixels 3.1 s and 530 MB; one filter keeping 29 results at 2048 x 2048
// 5.2 s and 520 MB.
constexpr double kMaxHeldPixels = double(uint64_t{1} << 27);

}  // namespace svgimage
