// pdfpages-sample-pdf OUT.pdf [PAGES]: draws the project's own sample PDF with
// cairo, for the demo and the benchmark: a title page, a colour chart, line
// art and a gradient, repeated to PAGES pages (default 4).

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kLetterWidth = 612, kLetterHeight = 792;
constexpr double kA4Width = 842, kA4Height = 595;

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
    cairo_new_path(cr);
    cairo_arc(cr, 130 + i * 120, 400, 50, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  for (int line = 0; line < 12; ++line) {
    Text(cr, 60, 520 + line * 18, 11,
         "Line " + std::to_string(line + 1) + ": each page of the PDF becomes one JPEG file of the folder.");
  }
}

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
      const double hue = column / 24.0 * 6;
      const double x = std::fabs(std::fmod(hue, 2) - 1);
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
      cairo_rectangle(cr, 20 + column * 33.5, kA4Height / 2 + 20 + row * 45, 31, 42);
      cairo_fill(cr);
    }
  }
}

void LineArt(cairo_t* cr) {
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 60; ++i) {
    const double angle = i * 0.25;
    cairo_set_source_rgb(cr, 0.5 + 0.5 * std::sin(angle), 0.3, 0.5 + 0.5 * std::cos(angle));
    cairo_move_to(cr, kLetterWidth / 2, kLetterHeight / 2);
    cairo_line_to(cr, kLetterWidth / 2 + std::cos(angle) * (40 + i * 4), kLetterHeight / 2 + std::sin(angle) * (40 + i * 4));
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
  cairo_pattern_destroy(pattern);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Text(cr, 60, kA4Height / 2, 36, "Gradient");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: pdfpages-sample-pdf OUT.pdf [PAGES]\n");
    return 2;
  }
  const int pages = argc == 3 ? std::atoi(argv[2]) : 4;
  if (pages < 1 || pages > 10000) {
    std::fprintf(stderr, "pdfpages-sample-pdf: PAGES must be 1 to 10000\n");
    return 2;
  }
  cairo_surface_t* surface = cairo_pdf_surface_create(argv[1], kLetterWidth, kLetterHeight);
  cairo_t* cr = cairo_create(surface);
  for (int page = 0; page < pages; ++page) {
    const bool landscape = page % 4 == 1 || page % 4 == 3;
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
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "pdfpages-sample-pdf: %s\n", cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
