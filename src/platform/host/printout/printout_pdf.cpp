/*
 * Renders a list into a PDF held in memory and writes it to disk only when complete, so a failed
 * rendering leaves no file. RenderPrintoutPdf gets the pages from InterpretPrintout, fits the font
 * to the cell once and draws every page on the same grid, while cairo passes its output through
 * AppendTo into a string. Cairo keeps an error in its objects, so the drawing calls go unchecked
 * and the status is read at the end.
 */
#include "platform/host/printout/printout_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/host/printer/pages.h"

namespace zifra::platform::host {
namespace {

// One deleter serves all these C types by overload; unique_ptr does not call it for null.
struct Destroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
template <typename T>
using Owned = std::unique_ptr<T, Destroy>;

// DejaVu Sans Mono covers every glyph of code page 437; fontconfig falls back to the nearest
// monospace font where it is missing, and the fixed cells keep the columns aligned either way.
Owned<cairo_font_face_t> MonospaceFont() {
  Owned<FcPattern> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:spacing=mono")));
  if (!wanted) return nullptr;
  // Both substitutions have to come before the match, which expects a pattern already completed
  // with the configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result;
  Owned<FcPattern> match(FcFontMatch(nullptr, wanted.get(), &result));
  if (!match) return nullptr;
  Owned<cairo_font_face_t> face(cairo_ft_font_face_create_for_pattern(match.get()));
  // Cairo reports failure through an error object instead of null, so the status has to be asked.
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

// Sizes the font so that one glyph advances exactly one cell; returns the baseline's distance
// from the top of a cell, with the glyphs' height centred in the line.
double FitFontToCell(cairo_t* cr) {
  constexpr double kProbeSize = 12;
  cairo_set_font_size(cr, kProbeSize);
  cairo_text_extents_t zero;
  cairo_text_extents(cr, "0", &zero);
  // The advance grows in proportion to the size: if "0" advances 8 at size 12 and the cell is 6
  // wide, the size becomes 9. A font that reports no advance keeps the probe size, which avoids a
  // division by zero.
  if (zero.x_advance > 0) cairo_set_font_size(cr, kProbeSize * kPrintoutCellWidth / zero.x_advance);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // With a line height of 12, an ascent of 9 and a descent of 2, the spare 1 is halved and the
  // baseline lies at 9.5. A font taller than the line makes the spare negative and sticks out
  // equally above and below.
  return (kPrintoutLineHeight - font.ascent - font.descent) / 2 + font.ascent;
}

// One line as text whose glyphs stand each at its own cell, so that the columns line up
// whatever the font's advances and the text stays one searchable run.
void DrawLine(cairo_t* cr, const std::string& cp437, double left, double baseline) {
  // The font still belongs to cr and must not be destroyed here.
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  for (std::size_t column = 0; column < cp437.size(); ++column) {
    std::string character;
    // The cast keeps codes from 128 up from turning negative where char is signed.
    AppendUtf8(character, GlyphOf(static_cast<std::uint8_t>(cp437[column])));
    cairo_glyph_t* cell_glyphs = nullptr;
    int count = 0;
    // The position comes from the column number, not from summed advances, so no rounding builds
    // up along the line.
    double x = left + static_cast<double>(column) * kPrintoutCellWidth;
    if (cairo_scaled_font_text_to_glyphs(font, x, baseline, character.data(),
                                         static_cast<int>(character.size()), &cell_glyphs, &count,
                                         nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
      // A character that fails leaves its column blank. None of the three collections has taken
      // anything of it yet, so they stay in step.
      continue;
    }
    glyphs.insert(glyphs.end(), cell_glyphs, cell_glyphs + count);
    cairo_glyph_free(cell_glyphs);
    // A cluster ties UTF-8 bytes to glyphs: a two-byte character drawn as one glyph gives {2, 1}.
    // The clusters' sums have to match the sizes of utf8 and glyphs, or cairo puts the context
    // into an error state.
    clusters.push_back({static_cast<int>(character.size()), count});
    utf8 += character;
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

void DrawPage(cairo_t* cr, const PrintoutPage& page, const PaperSize& paper, double baseline) {
  // The grid is centred on the sheet. A grid of 8 by 11 inches, 576 by 792 points, leaves 18
  // points on either side of Letter and none above or below.
  double left = (paper.width - kPrintoutColumns * kPrintoutCellWidth) / 2;
  double top = (paper.height - kPrintoutLines * kPrintoutLineHeight) / 2;
  for (std::size_t line = 0; line < page.lines.size(); ++line) {
    // Skipping an empty line does not move the ones below it, since each height is worked out from
    // the line's index.
    if (page.lines[line].empty()) continue;
    DrawLine(cr, page.lines[line], left,
             top + static_cast<double>(line) * kPrintoutLineHeight + baseline);
  }
  // This ends the sheet even when nothing was drawn, so blank pages stay in the PDF.
  cairo_show_page(cr);
}

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool WriteNewFile(const std::string& path, std::string_view contents) {
  // O_EXCL makes this fail on an existing path, which is what RenderToNewPdf counts on when it
  // looks for a free name.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = true;
  while (written && !contents.empty()) {
    ssize_t count = write(fd, contents.data(), contents.size());
    if (count < 0 && errno == EINTR) continue;
    // A short write goes round again with the remaining bytes; a count of 0 is taken as failure,
    // so the loop cannot spin without progress.
    written = count > 0;
    if (written) contents.remove_prefix(static_cast<std::size_t>(count));
  }
  // close stands first so that it runs after a failed write too, and its own result counts because
  // some file systems report a write error only then.
  written = close(fd) == 0 && written;
  // The exclusive open means that the file removed here is one this call created.
  if (!written) unlink(path.c_str());
  return written;
}

}  // namespace

std::optional<std::string> RenderPrintoutPdf(std::string_view printer_bytes,
                                             const PaperSize& paper) {
  Owned<cairo_font_face_t> face = MonospaceFont();
  if (!face) return std::nullopt;
  std::vector<PrintoutPage> pages = InterpretPrintout(printer_bytes);
  // An empty printout still gives a PDF of one blank page.
  if (pages.empty()) pages.emplace_back();

  // Declared before the surface so that it outlives it: the surface may still call AppendTo while
  // it is being destroyed.
  std::string pdf;
  Owned<cairo_surface_t> surface(
      cairo_pdf_surface_create_for_stream(AppendTo, &pdf, paper.width, paper.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "ZIFRA");
  bool drawn = false;
  {
    // The inner block releases the drawing context before the surface is finished; its status has
    // to be read while it still exists.
    Owned<cairo_t> cr(cairo_create(surface.get()));
    cairo_set_font_face(cr.get(), face.get());
    double baseline = FitFontToCell(cr.get());
    for (const PrintoutPage& page : pages) DrawPage(cr.get(), page, paper, baseline);
    drawn = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  }
  // Finishing sends the rest of the PDF through AppendTo; until then the string is an incomplete
  // file. An error on the way shows in the surface's status.
  cairo_surface_finish(surface.get());
  if (!drawn || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return pdf;
}

bool WritePrintoutPdf(std::string_view printer_bytes, const std::string& path) {
  std::optional<std::string> pdf = RenderPrintoutPdf(printer_bytes, ConfiguredPaper());
  return pdf && WriteNewFile(path, *pdf);
}

}  // namespace zifra::platform::host
