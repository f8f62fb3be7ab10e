/*
 * Printout bytes are turned into PDFs and checked through poppler's command-line tools, so the
 * tests judge what a PDF reader finds in the document, not the bytes of the PDF. Render writes one
 * document per call into the test's directory; PdfPages then gives its text, PdfWords its word
 * boxes and PdfInfo its page count, creator and size. The font test instead asks fontconfig
 * whether the wanted font has the glyphs of the code page. The last two tests go through
 * WritePrintoutPdf, which chooses the paper itself and reports failure by its result.
 */
#include "platform/host/printout/printout_pdf.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/host/host_test_support.h"
#include "platform/host/printer/pages.h"
#include "platform/host/printer/paper_variable.h"
#include "platform/host/printout/printout_pdf_reader.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;
using test::PdfInfo;
using test::PdfPages;
using test::PdfWords;

// In points, as are the word boxes and the cell sizes it is used with.
constexpr double kTolerance = 0.05;

// Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  return read.str();
}

// The counter gives each Render call of a test its own file name, so a test can render several
// documents without one replacing another.
class PrintoutPdfTest : public ::testing::Test {
 protected:
  fs::path Render(std::string_view bytes, const PaperSize& paper = kA4) {
    fs::path file = directory_ / ("printout-" + std::to_string(++count_) + ".pdf");
    // A missing result is recorded with EXPECT, since ASSERT cannot leave a function that returns
    // a value. The empty file written in that case lets the caller's own checks fail instead of
    // reading an empty optional.
    std::optional<std::string> pdf = RenderPrintoutPdf(bytes, paper);
    EXPECT_TRUE(pdf.has_value());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a poppler tool opens the file.
    std::ofstream(file, std::ios::binary) << pdf.value_or("");
    return file;
  }

  test::TempDirectory directory_;
  int count_ = 0;
};

TEST_F(PrintoutPdfTest, TextComesBackCellForCellAndPagesAtFormFeeds) {
  // ESC ^ prints the next byte as a glyph even where it is a control code: 1 gives ☺ and 1B itself
  // gives ←. The run \n\r\r\n holds two line feeds and so leaves one empty line; the extra
  // carriage returns add none.
  std::string bytes = "\x1b@  ZIFRA, Test\n\r\r\n  \x1b^\x01 = 1  \x1b^\xdb = 219  \x1b^\x1b\r\n" +
                      "  Größe ÄÖÜ ─┼─ αß\f  Seite 2"_cp;
  fs::path pdf = Render(bytes);
  // The two leading blanks of the printed lines are absent here because PdfPages removes the
  // indentation shared by a page.
  std::vector<test::PageText> expected = {
      {"ZIFRA, Test", "", "☺ = 1  █ = 219  ←", "Größe ÄÖÜ ─┼─ αß"}, {"Seite 2"}};
  EXPECT_EQ(PdfPages(pdf), expected);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Creator"), "ZIFRA");
}

TEST_F(PrintoutPdfTest, TheGlyphsAreRealTextInTheEmbeddedMonospaceFont) {
  fs::path pdf = Render("  Hexadezimale ASCII Tabelle");
  std::string fonts = test::CommandOutput("pdffonts " + test::Quoted(pdf));
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  std::vector<test::PdfWord> words = PdfWords(pdf);
  // Leading blanks produce no words, so only the three printed ones come back.
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, "Hexadezimale");
  EXPECT_EQ(words[2].text, "Tabelle");
}

TEST(PrintoutFontTest, DejaVuSansMonoCoversCodePage437) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  // FcFontMatch returns the nearest font it has, even when the wanted one is not installed; the
  // family comparison below is what proves that the right font was found.
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  ASSERT_NE(match, nullptr);
  FcChar8* family = nullptr;
  FcCharSet* charset = nullptr;
  ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
  EXPECT_STREQ(reinterpret_cast<const char*>(family), "DejaVu Sans Mono");
  ASSERT_EQ(FcPatternGetCharSet(match, FC_CHARSET, 0, &charset), FcResultMatch);
  // Code 0 is left out; the codes 1 to 255 must each have a glyph.
  for (int code = 1; code < 256; ++code) {
    EXPECT_TRUE(FcCharSetHasChar(charset, kCp437ToUnicode[static_cast<std::size_t>(code)]))
        << "code " << code;
  }
  // The family and charset read above belong to this pattern, so it may only be released after the
  // loop.
  FcPatternDestroy(match);
  FcPatternDestroy(wanted);
}

// The last field is the text pdfinfo prints for the paper, compared as a string.
struct PaperCase {
  const char* name;
  PaperSize paper;
  const char* page_size;
};

// GoogleTest finds this by argument-dependent lookup and shows the paper's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const PaperCase& paper, std::ostream* os) {
  *os << paper.name;
}

class PrintoutGridTest : public PrintoutPdfTest, public ::testing::WithParamInterface<PaperCase> {};

// The cell grid is 8 by 11 inches, centred on the paper; a glyph's box starts at its cell's left
// edge, one cell wide, and stands centred in its line.
TEST_P(PrintoutGridTest, GlyphsStandAtTheirCellsOnTheCentredGrid) {
  const PaperSize& paper = GetParam().paper;
  std::string bytes = "  ZIFRA\r\n" + std::string(40, ' ') + "Mitte" + std::string(64, '\n') +
                      std::string(79, ' ') + "\x1b^\x01";
  fs::path pdf = Render(bytes, paper);
  EXPECT_EQ(PdfInfo(pdf, "Page size"), GetParam().page_size);

  // With a grid 576 points wide, A4 leaves (595.276 - 576) / 2 = 9.638 points on the left and
  // letter leaves 18.
  double left = (paper.width - 80 * kPrintoutCellWidth) / 2;
  double top = (paper.height - 66 * kPrintoutLineHeight) / 2;
  struct Placed {
    const char* text;
    int column, line;
  };
  const std::vector<Placed> placed = {{"ZIFRA", 2, 0}, {"Mitte", 40, 1}, {"☺", 79, 65}};
  std::vector<test::PdfWord> words = PdfWords(pdf);
  ASSERT_EQ(words.size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const test::PdfWord& word = words[i];
    EXPECT_EQ(word.text, placed[i].text);
    EXPECT_NEAR(word.x_min, left + placed[i].column * kPrintoutCellWidth, kTolerance) << word.text;
    // Code page 437 has one byte per cell, so the three UTF-8 bytes of ☺ count as one cell.
    double width = static_cast<double>(Utf8ToCp437(word.text).size()) * kPrintoutCellWidth;
    EXPECT_NEAR(word.x_max - word.x_min, width, kTolerance) << word.text;
    EXPECT_NEAR((word.y_min + word.y_max) / 2, top + (placed[i].line + 0.5) * kPrintoutLineHeight,
                kTolerance)
        << word.text;
  }
  EXPECT_NEAR(words.back().x_max, paper.width - left, kTolerance) << "the last column";
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintoutGridTest,
                         ::testing::Values(PaperCase{"a4", kA4, "595.276 x 841.89 pts (A4)"},
                                           PaperCase{"letter", kLetter, "612 x 792 pts (letter)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintoutPdfTest, NothingPrintedIsOneBlankSheet) {
  // Neither no bytes at all nor a reset with a line end puts a glyph on paper, yet both must give
  // a page.
  for (std::string_view bytes : {std::string_view(""), std::string_view("\x1b@\r\n")}) {
    fs::path pdf = Render(bytes);
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    EXPECT_TRUE(PdfWords(pdf).empty());
  }
}

TEST_F(PrintoutPdfTest, AnyBytesGiveADocumentOfTheirSheets) {
  // The fixed seed repeats the same sequence on later runs, so a failing run number can be
  // reproduced.
  std::mt19937 random(1223);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int run = 0; run < 4; ++run) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(byte(random));
    // InterpretPrintout may find no sheet, but the document still has one page, hence the lower
    // bound of 1.
    std::size_t sheets = std::max<std::size_t>(InterpretPrintout(bytes).size(), 1);
    EXPECT_EQ(PdfInfo(Render(bytes), "Pages"), std::to_string(sheets)) << "run " << run;
  }
}

TEST_F(PrintoutPdfTest, WritesANewFileOnThisMachinesPaper) {
  // WritePrintoutPdf is given no paper size, so this must stand before the call for the letter
  // size to be expected below.
  test::PaperVariable letter("letter");
  fs::path pdf = directory_ / "liste.pdf";
  ASSERT_TRUE(WritePrintoutPdf("  ZIFRA, Farbtabelle\r\n", pdf.string()));
  EXPECT_TRUE(Contents(pdf).starts_with("%PDF-"));
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(PdfPages(pdf), std::vector<test::PageText>{{"ZIFRA, Farbtabelle"}});
}

TEST_F(PrintoutPdfTest, NeverOverwritesAndLeavesNothingWhenItCannotWrite) {
  fs::path existing = directory_ / "liste.pdf";
  std::ofstream(existing) << "earlier list";
  EXPECT_FALSE(WritePrintoutPdf("  ZIFRA\r\n", existing.string()));
  EXPECT_EQ(Contents(existing), "earlier list");

  // The parent directory is missing too, and the failed call must not create it.
  fs::path nowhere = directory_ / "missing" / "liste.pdf";
  EXPECT_FALSE(WritePrintoutPdf("  ZIFRA\r\n", nowhere.string()));
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));

  // The device is not present on every system. Where it is, the call is refused as for any path
  // that exists.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(WritePrintoutPdf("  ZIFRA\r\n", "/dev/full")) << "exists already";
  }
}

}  // namespace
}  // namespace zifra::platform::host
