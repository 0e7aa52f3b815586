// pdfpages-sample-pdf OUT.pdf [PAGES]: draws the project's own sample PDF with
// cairo, for the demo and the benchmark: a title page, a colour chart, line
// art and a gradient, repeated to PAGES pages (default 4).

#include <cairo-pdf.h>
#include <cairo.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ReplacingFile.h"

namespace {

constexpr const char* kUsage =
    "usage: pdfpages-sample-pdf OUT.pdf [PAGES]\n"
    "Draws the project's own sample PDF with cairo: a title page, a colour chart, line\n"
    "art and a gradient, repeated to PAGES pages (1 to 10000, default 4).\n";

// Page sizes in points, cairo's unit for PDF surfaces (1/72 inch): letter upright and A4 on its
// side.
constexpr double kLetterWidth = 612, kLetterHeight = 792;
constexpr double kA4Width = 842, kA4Height = 595;

// Draws one line of text with its baseline, not its top, at y. The colour is whatever source the
// caller set last, so the colour must be set before the call.
void Text(cairo_t* cr, double x, double y, double size, const std::string& text) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void TitlePage(cairo_t* cr, int number) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.3);
  Text(cr, 60, 140, 40, "pdfpages sample");
  Text(cr, 60, 190, 18, "A PDF drawn by the project, page " + std::to_string(number));
  const double colours[][3] = {{0.9, 0.2, 0.2}, {0.2, 0.7, 0.3}, {0.2, 0.3, 0.9}, {0.95, 0.7, 0.1}};
  for (int i = 0; i < 4; ++i) {
    cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
    // Showing text leaves a current point at the end of the string. Without a new path cairo_arc
    // would first draw a line from there to the circle, and the fill would take in that extra
    // area.
    cairo_new_path(cr);
    // Centres fall at x = 130, 250, 370 and 490, so circles of radius 50 stay 20 points apart.
    cairo_arc(cr, 130 + i * 120, 400, 50, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  for (int line = 0; line < 12; ++line) {
    Text(cr, 60, 520 + line * 18, 11,
         "Line " + std::to_string(line + 1) + ": each page of the PDF becomes one JPEG file of the folder.");
  }
}

// Fills the upper half with pure red, green and blue bands, and the lower half with a grid in
// which the hue changes by column and the brightness by row.
void ColourChart(cairo_t* cr) {
  const double width = kA4Width / 3;
  const double pure[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    cairo_set_source_rgb(cr, pure[i][0], pure[i][1], pure[i][2]);
    cairo_rectangle(cr, i * width, 0, width, kA4Height / 2);
    cairo_fill(cr);
  }
  for (int column = 0; column < 24; ++column) {
    for (int row = 0; row < 6; ++row) {
      // Maps the 24 columns onto the six sections of the colour wheel, four columns to a section,
      // so hue runs from 0 to 5.75 and the default case below is section 5.
      const double hue = column / 24.0 * 6;
      // 1 - x is the strength of the second channel, which rises and falls between sections.
      // Column 2 has hue 0.5 and x 0.5, giving red 1 and green 0.5; column 4 has hue 1 and x 0,
      // giving red 1 and green 1, which is yellow.
      const double x = std::fabs(std::fmod(hue, 2) - 1);
      // Runs from 0.4 in the top row to 0.9 in the bottom one, so no cell repeats the full
      // strength of the bands above.
      const double light = 0.4 + row * 0.1;
      double r = 0, g = 0, b = 0;
      switch (static_cast<int>(hue)) {
        case 0: r = 1, g = 1 - x; break;
        case 1: r = 1 - x, g = 1; break;
        case 2: g = 1, b = 1 - x; break;
        case 3: g = 1 - x, b = 1; break;
        case 4: r = 1 - x, b = 1; break;
        default: r = 1, b = 1 - x; break;
      }
      cairo_set_source_rgb(cr, r * light, g * light, b * light);
      // Steps of 33.5 and 45 around cells of 31 by 42 leave thin white gaps. The last cell ends at
      // x = 821.5 and y = 584.5, inside the 842 by 595 page.
      cairo_rectangle(cr, 20 + column * 33.5, kA4Height / 2 + 20 + row * 45, 31, 42);
      cairo_fill(cr);
    }
  }
}

void LineArt(cairo_t* cr) {
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 60; ++i) {
    // Radians: 60 spokes at 0.25 make a little over two turns. Lengths grow from 40 to 276, less
    // than half the page width of 306, so the spiral stays on the page.
    const double angle = i * 0.25;
    // The 0.5 + 0.5 * form moves sine and cosine from -1..1 into the 0..1 range of a colour
    // channel.
    cairo_set_source_rgb(cr, 0.5 + 0.5 * std::sin(angle), 0.3, 0.5 + 0.5 * std::cos(angle));
    cairo_move_to(cr, kLetterWidth / 2, kLetterHeight / 2);
    cairo_line_to(cr, kLetterWidth / 2 + std::cos(angle) * (40 + i * 4), kLetterHeight / 2 + std::sin(angle) * (40 + i * 4));
    // Each spoke is stroked by itself, because a stroke uses one source for the whole path and
    // then clears it.
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  Text(cr, 60, 60, 24, "Line art");
}

void Gradient(cairo_t* cr) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, kA4Width, kA4Height);
  cairo_pattern_add_color_stop_rgb(pattern, 0, 0.05, 0.1, 0.4);
  cairo_pattern_add_color_stop_rgb(pattern, 1, 0.95, 0.6, 0.2);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  // Drops only this function's reference; the context holds its own until another source is set.
  cairo_pattern_destroy(pattern);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Text(cr, 60, kA4Height / 2, 36, "Gradient");
}

// cairo's output goes to the file that is put in place once complete.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  // cairo's callback can return a status but no message, so the text is dropped here and main
  // builds one with Failure. The closure must be the ReplacingFile given to the surface.
  std::string ignored;
  return static_cast<mivu::tools::ReplacingFile*>(closure)->Write(data, length, ignored) ? CAIRO_STATUS_SUCCESS
                                                                                         : CAIRO_STATUS_WRITE_ERROR;
}

// Accepts a decimal number only if it fills the whole text: "4x", " 4" and "+4" fail, as does a
// number too large for int. A number out of range, such as 0, is still stored in pages, so the
// value counts only when the result is true.
bool ParsePages(const std::string& text, int& pages) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), pages);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && pages >= 1 && pages <= 10000;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (!words.empty() && (words[0] == "--help" || words[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string problem;
  int pages = 4;
  if (words.empty() || words.size() > 2) {
    problem = words.empty() ? "no output file given" : "too many words";
  } else if (words[0].empty() || words[0][0] == '-') {
    // An empty name ends up here too. A file whose name starts with a dash can be given as
    // "./-name".
    problem = "unknown option '" + words[0] + "'";
  } else if (words.size() == 2 && !ParsePages(words[1], pages)) {
    problem = "PAGES must be a number from 1 to 10000, not '" + words[1] + "'";
  }
  // Exit status 2 stands for a wrong command line, 1 for a failure to write the file.
  if (!problem.empty()) {
    std::fprintf(stderr, "pdfpages-sample-pdf: %s\n%s", problem.c_str(), kUsage);
    return 2;
  }
  mivu::tools::ReplacingFile file;
  std::string error;
  if (!file.Open(words[0], error)) {
    std::fprintf(stderr, "pdfpages-sample-pdf: %s\n", error.c_str());
    return 1;
  }
  // The surface keeps a pointer to file and writes through it until it is finished, so file must
  // outlive it. The size given here is replaced for each page in the loop.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFile, &file, kLetterWidth, kLetterHeight);
  cairo_t* cr = cairo_create(surface);
  for (int page = 0; page < pages; ++page) {
    const bool landscape = page % 4 == 1 || page % 4 == 3;
    // The size has to be set before anything is drawn on the page it applies to.
    cairo_pdf_surface_set_size(surface, landscape ? kA4Width : kLetterWidth, landscape ? kA4Height : kLetterHeight);
    switch (page % 4) {
      case 0: TitlePage(cr, page + 1); break;
      case 1: ColourChart(cr); break;
      case 2: LineArt(cr); break;
      default: Gradient(cr); break;
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes the remaining parts of the PDF through WriteToFile, so the status is read
  // only afterwards. A write error from an earlier page stays in the surface and shows up here as
  // well.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // Commit is not reached after a cairo error, so an incomplete PDF is not put in place.
  if (status != CAIRO_STATUS_SUCCESS || !file.Commit(error)) {
    const std::string message = status != CAIRO_STATUS_SUCCESS ? file.Failure(cairo_status_to_string(status)) : error;
    std::fprintf(stderr, "pdfpages-sample-pdf: %s\n", message.c_str());
    return 1;
  }
  std::printf("pdfpages-sample-pdf: wrote %s (%d pages)\n", words[0].c_str(), pages);
  return 0;
}
