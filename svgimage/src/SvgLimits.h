#pragma once

#include <cstddef>
#include <cstdint>

namespace svgimage {

// The size a picture without a size of its own reports and renders at.
constexpr uint32_t kFallbackSize = 512;
// The longest side a picture reports, and the largest decode accepted.
constexpr uint32_t kMaxSize = 4096;
// The file test looks for its markers in this many first bytes.
constexpr size_t kSniffBytes = 511;

// What a document may ask of librsvg beyond its own bytes. Text is laid out
// at a cost that grows with the square of a run's length (one run of 20000
// characters takes about 25 s and 100 MB; within these limits a picture's
// text takes at most about 2 s), and entities can multiply a small file's
// text a thousandfold.
// Bytes that entities may add to the document's text and attribute values.
constexpr size_t kMaxEntityExpansion = size_t{1} << 20;
// Bytes of one run of text (between two tags) inside a <text> element.
constexpr size_t kMaxTextRun = 1024;
// Bytes of all text inside <text> elements, counted again for every <use>
// that draws it and, inside a <marker>, for every vertex it may mark.
constexpr size_t kMaxText = 32768;

}  // namespace svgimage
