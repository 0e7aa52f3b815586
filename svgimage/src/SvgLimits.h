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
// target again (and <use> elements inside it), text in markers laid out at
// every vertex. Each such construct once made a few kilobytes cost librsvg
// minutes or gigabytes; real pictures (diagrams, charts, maps, icons)
// multiply little or nothing.

// Bytes that entities may add to the document's text and attribute values.
constexpr size_t kMaxEntityExpansion = size_t{1} << 20;
// Vertices of shapes that <use> elements draw again (counted from above: a
// run of digits each). <use> elements that refer to groups of <use>
// elements multiply what they draw: an 18 KB picture drawing a path of 3000
// segments 216000 times (1.3 billion counted) took librsvg 25 s.
constexpr uint64_t kMaxRepeatedVertices = uint64_t{1} << 24;
// Bytes of text laid out beyond those written in <text> elements: added by
// entities, laid out again for every <use> that draws it and, inside a
// <marker>, for every vertex it may mark. Laying out a run costs more than
// its length (5000 letters in one run took librsvg 51 s), so text repeated
// this often (13 KB drawing a text 100 s long) is refused.
constexpr size_t kMaxRepeatedText = 32768;

}  // namespace svgimage
