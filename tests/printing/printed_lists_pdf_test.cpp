// The four printed lists as a PDF printout shows them: the bytes each list sends to the printer,
// rendered and read back by poppler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "colours/colour_names.h"
#include "platform/cp437.h"
#include "platform/host/host_test_support.h"
#include "platform/host/printout/printout_pdf.h"
#include "platform/host/printout/printout_pdf_reader.h"
#include "printing/print_fixture.h"
#include "printing/printed_lists.h"
#include "support/bios_keys.h"

namespace zifra::printing {
namespace {

namespace fs = std::filesystem;
namespace host = platform::host;
using test::PageText;

// The index must lie within the name table; the callers reduce their values with % 128 or % 16 to
// 0 to 15 first.
std::string Name(int color) {
  return colours::ColorNames()[static_cast<std::size_t>(color)];
}

std::string Header(const std::string& words) {
  return "  ZIFRA, " + words;
}

// The text of a list's sheets as a reader sees it, in CP437.
using Sheets = std::vector<std::vector<std::string>>;

// Builds the table by rows of eight codes that lie 32 apart: row 1 holds 1, 33, 65 and so on up to
// 225. The heading and a blank line come first, so row r stands at line r + 2.
Sheets AsciiSheets(bool hexadecimal) {
  std::vector<std::string> page = {
      Header(hexadecimal ? "Hexadezimale ASCII Tabelle" : "Dezimale ASCII Tabelle"), ""};
  for (int row = 0; row < 32; ++row) {
    std::string line;
    for (int code = row; code < 256; code += 32) {
      char value[8];
      // Both formats give three characters, so an entry is 2 + 1 + 3 + 3 = 9 columns wide in
      // either table.
      std::snprintf(value, sizeof value, hexadecimal ? "%02Xh" : "%3d", code);
      // The character is added by count, so code 0 becomes a real NUL byte in the line instead of
      // ending it. Code 255 is expected as a blank.
      line += "  " + std::string(1, code == 255 ? ' ' : static_cast<char>(code)) + " = " + value;
    }
    page.push_back(line);
  }
  return {page};
}

Sheets ColorSheets() {
  std::vector<std::string> page = {
      Header("Farbtabelle"), "",
      "  Dez:  Hex:    Name :       Vordergrund :  Hintergrund :  Blinkend :"};
  // Runs through 0 to 15 and then jumps to 128 to 143, the same colours with the blink bit set,
  // which makes 32 lines.
  for (int value = 0; value < 144; value = value == 15 ? 128 : value + 1) {
    char line[128];
    // The empty strings with a width only produce padding between the columns.
    std::snprintf(line, sizeof line, "%6d%6X    %s%11s  Ja%11s%s%7s%s", value, value,
                  Name(value % 128).c_str(), "", "", value < 8 ? "  Ja" : "Nein", "",
                  value > 127 ? "  Ja" : " Nein");
    page.emplace_back(line);
  }
  return {page};
}

Sheets AttributeSheets() {
  Sheets sheets = {
      {Header("Farbattribute"), "", "  Dez:  Hex:    Vordergrund :     Hintergrund :  Blinkend :"}};
  for (int a = 0; a < 256; ++a) {
    char line[128];
    // The low four bits are the foreground, the next three the background and the top bit
    // blinking: 249 (F9h) gives 9, 7 and "  Ja".
    std::snprintf(line, sizeof line, "%6d%6X     %2d %s    %2d %s       %s", a, a, a % 16,
                  Name(a % 16).c_str(), (a / 16) % 8, Name((a / 16) % 8).c_str(),
                  a > 127 ? "  Ja" : "Nein");
    sheets.back().emplace_back(line);
    // A sheet ends after each of these values, so the five sheets hold 59, 64, 63, 63 and 7
    // attributes, 256 in all. Only the first has the three heading lines.
    if (a == 58 || a == 122 || a == 185 || a == 248) sheets.emplace_back();
  }
  return sheets;
}

// What pdftotext gives for the sheets: UTF-8, each page normalised as the reader does.
std::vector<PageText> AsRead(const Sheets& sheets) {
  std::vector<PageText> pages;
  for (const std::vector<std::string>& sheet : sheets) {
    PageText page;
    for (const std::string& line : sheet) page.push_back(Cp437ToUtf8(line));
    // Expected and read text go through the same normalising, so differences that it removes
    // cannot fail the comparison.
    pages.push_back(test::Normalised(page));
  }
  return pages;
}

// A word that must stand at a cell: its page, line and column from the top left.
struct Placed {
  // Pages count from 1, lines and columns from 0.
  int page;
  std::string text;
  int line;
  int column;
};

struct List {
  const char* name;
  std::function<void()> print;
  // Built on demand inside a test, so the colour names are not needed while the static list below
  // is set up.
  std::function<Sheets()> sheets;
  std::vector<Placed> placed;
};

void PrintTo(const List& list, std::ostream* os) {
  *os << list.name;
}

const std::vector<List> kLists = {
    {"decimal",
     [] { PrintAsciiTable(false); },
     [] { return AsciiSheets(false); },
     {{1, "ZIFRA,", 0, 2}, {1, "☺", 3, 2}, {1, "α", 2, 65}, {1, "■", 32, 65}, {1, "⌂", 33, 29}}},
    {"hexadecimal",
     [] { PrintAsciiTable(true); },
     [] { return AsciiSheets(true); },
     {{1, "◙", 12, 2}, {1, "0Ah", 12, 6}, {1, "FEh", 32, 69}}},
    {"colours", PrintColorTable, ColorSheets, {{1, "Dez:", 2, 2}, {1, "8F", 34, 10}}},
    {"attributes",
     PrintColorAttributes,
     AttributeSheets,
     {{1, "58", 61, 4}, {2, "59", 0, 4}, {5, "249", 0, 3}, {5, "Hellgrau", 6, 38}}},
};

class PrintedListsPdfTest : public test::PrintTest, public ::testing::WithParamInterface<List> {
 protected:
  // The list printed on the virtual printer and its bytes rendered as an A4 printout.
  fs::path PrintAsPdf() {
    // Enter answers the question that the list asks before it prints.
    dev.PushKey(test::keys::kEnter);
    RunToEnd(GetParam().print);
    fs::path pdf = directory_ / (std::string(GetParam().name) + ".pdf");
    std::optional<std::string> document = host::RenderPrintoutPdf(dev.printed, host::kA4);
    EXPECT_TRUE(document.has_value());
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // poppler opens it. A failed rendering leaves an empty file, after the check above has
    // reported it.
    std::ofstream(pdf, std::ios::binary) << document.value_or("");
    return pdf;
  }

  test::TempDirectory directory_;
};

TEST_P(PrintedListsPdfTest, ReadsBackAsTheListSheetBySheet) {
  fs::path pdf = PrintAsPdf();
  std::vector<PageText> expected = AsRead(GetParam().sheets());
  EXPECT_EQ(test::PdfInfo(pdf, "Pages"), std::to_string(expected.size()));
  std::vector<PageText> pages = test::PdfPages(pdf);
  // Stops here on a different count, as the loop indexes both vectors with the same number.
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(pages[page], expected[page]) << "page " << page + 1;
  }
}

TEST_P(PrintedListsPdfTest, GlyphsStandAtTheirCells) {
  fs::path pdf = PrintAsPdf();
  std::vector<test::PdfWord> words = test::PdfWords(pdf);
  // The grid of 80 columns by 66 lines is centred on the A4 sheet, so half of what is left over is
  // the margin on each side.
  double left = (host::kA4.width - 80 * host::kPrintoutCellWidth) / 2;
  double top = (host::kA4.height - 66 * host::kPrintoutLineHeight) / 2;
  for (const Placed& placed : GetParam().placed) {
    double x = left + placed.column * host::kPrintoutCellWidth;
    // Half a line is added to reach the middle of the cell. The middle is compared because the
    // height of a word's box need not equal the line height.
    double y = top + (placed.line + 0.5) * host::kPrintoutLineHeight;
    bool found = false;
    for (const test::PdfWord& word : words) {
      // The whole word has to match, so a placed text must stand between blanks on the sheet.
      found = found || (word.page == placed.page && word.text == placed.text &&
                        std::abs(word.x_min - x) < 0.05 &&
                        std::abs((word.y_min + word.y_max) / 2 - y) < 0.05);
    }
    EXPECT_TRUE(found) << placed.text << " on page " << placed.page << " at line " << placed.line
                       << ", column " << placed.column;
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, PrintedListsPdfTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zifra::printing
