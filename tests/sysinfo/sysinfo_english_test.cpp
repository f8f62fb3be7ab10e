// The information screens in English: each drawn in German and again in English with the same
// machine and keys keeps every frame, box, shadow and field, and shows the English texts in the
// cells of the German ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/messages.h"
#include "shared/color_scheme.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "sysinfo/cmos_info.h"
#include "sysinfo/memory_info.h"
#include "sysinfo/system_info.h"
#include "sysinfo_screen.h"

namespace zifra::sysinfo {
namespace {

namespace keys = test::keys;

// A text expected at an absolute column and row (1-based), in UTF-8.
struct Cells {
  int column, row;
  std::string text;
};

// Adds the two ways these tests reach a screen: Draw returns a copy of what a tool shows, and
// OpenPicker drives the whole program by keys. A test picks its language after SetUp and before
// either call, since SetUp goes back to German.
class SysinfoEnglishTest : public SysinfoScreenTest {
 protected:
  // Runs the program's way to the screen; when a question is named, the screen is taken the
  // moment the machine is asked it, else when the screen waits for its key.
  platform::ScreenBuffer Draw(const std::function<void()>& show, const char* question) {
    // Stays zeroed when the named question is never asked. Two such screens would show no frame
    // differences, but the check of the English texts would then fail. If the question is asked
    // twice, the later screen is kept.
    platform::ScreenBuffer taken{};
    machine.on_question = [&](std::string_view asked) {
      if (question != nullptr && asked == question) taken = test::ScreenNow();
    };
    show();
    // The callback refers to locals of this call, so it has to go before Draw returns.
    machine.on_question = nullptr;
    return question != nullptr ? taken : test::ScreenNow();
  }

  // Down to the menu entry and Enter, then the typed keys, up to the next wait.
  void OpenPicker(const std::string& typed = "") {
    dev.PushKey(keys::kDown);
    dev.PushKey(keys::kEnter);
    if (!typed.empty()) dev.Type(typed);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), test::RunEnd::kStopped) << test::ScreenDump();
  }
};

// CP437 has one byte per cell, UTF-8 up to three for these glyphs: "╡  Please wait ╞" is 16 cells
// but 20 bytes.
std::size_t CellsOf(const std::string& utf8) {
  return Utf8ToCp437(utf8).size();
}

// Right-aligns as the value fields do: "No" in 16 cells gets 14 spaces before it. The text must
// not have more cells than width, as the unsigned difference would wrap.
std::string Padded(const std::string& text, std::size_t width) {
  return std::string(width - CellsOf(text), ' ') + text;
}

// A line of the memory report: the label padded to the value column, then the value.
std::string Labelled(const std::string& label, const std::string& value) {
  // " XMS" has 4 cells and gets 38 spaces; in a line placed at column 10 the colon then stands in
  // column 52 and the value starts in column 54.
  return label + std::string(42 - CellsOf(label), ' ') + ": " + value;
}

// An EMS driver whose device header, at E000:0000, bears the name.
void InstallEms(platform::VirtualMachineFacts& facts, platform::VirtualDevices& dev,
                const char* name) {
  // The vector holds the segment in its high word and the offset in its low one, so it points to
  // E000:0000. A DOS device header has its name at offset 10.
  facts.vectors[0x67] = 0xE0000000;
  dev.SetMemory(0xE000, 10, name);
}

// The glyphs of a screen taken earlier, as UTF-8.
std::string TextIn(const platform::ScreenBuffer& screen, int column, int row, std::size_t length) {
  std::string cp437;
  for (std::size_t i = 0; i < length; ++i) {
    cp437 += static_cast<char>(screen[platform::CellOffset(column + i, row)]);
  }
  return Cp437ToUtf8(cp437);
}

// Each case is drawn three times from a fresh SetUp: in German as the reference, in English, and
// in the pseudo-language, whose long texts show where a field is too narrow. The frames of the
// last two are held against the German ones.
TEST_F(SysinfoEnglishTest, EveryScreenKeepsItsFramesAndShowsTheEnglishTexts) {
  struct Screen {
    const char* what;
    std::function<void(platform::VirtualMachineFacts&, platform::VirtualDevices&)> machine;
    std::function<void()> show;
    const char* question;
    std::vector<Cells> english;
  };
  auto none = [](platform::VirtualMachineFacts&, platform::VirtualDevices&) {};
  // Makes the show function of a tool's screen. The inner lambda copies the pointer because it
  // runs after the outer call has returned.
  auto tool = [this](void (*screen)()) { return [this, screen] { OpenTool(screen); }; };
  const Screen screens[] = {
      {"picker",
       none,
       [this] { OpenPicker(); },
       nullptr,
       {{4, 6, "System information...    "},
        {4, 7, "Memory information...    "},
        {4, 8, "CMOS information...      "}}},
      {"progress at the mouse",
       none,
       tool(ShowSystemInfo),
       "mouse",
       {{26, 13, "Scanning for :  "}, {26, 14, "Mouse...     "}, {32, 12, "╡  Please wait ╞"}}},
      {"progress at the drives",
       none,
       tool(ShowSystemInfo),
       "hard disks",
       {{26, 14, "Drives...    "}}},
      {"system information",
       none,
       tool(ShowSystemInfo),
       nullptr,
       {{29, 2, "╡  System information ╞"},
        {5, 5, "Computer type    :"},
        {5, 7, "Start video mode :"},
        {5, 10, "Mouse (buttons)  :"},
        {5, 12, "BIOS date        :"},
        {46, 5, "Processor    :"},
        {46, 8, "Verify       :"},
        {46, 9, "^C check     :"},
        {46, 14, "Logical drives :"},
        {46, 17, "BIOS ext. kbd. :"},
        {46, 18, "Ext.kbd. found :"},
        {5, 15, "Floppy drives       :"},
        {5, 17, "Total  (this drive) :"},
        {5, 18, "Used   (this drive) :"},
        {5, 19, "Free (this drive)   :"},
        {5, 20, "Usage               :"},
        {24, 7, " 3: " + Padded("80*25 Colour", 13)},
        {24, 10, Padded("Yes (2)", 16) + " "},
        {24, 11, Padded("No", 16) + " "},
        {61, 6, Padded("Built-in", 15) + " "},
        {61, 7, Padded("Colour", 15) + " "},
        {61, 8, Padded("Off", 15) + " "},
        {61, 11, Padded("Tue 2026-12-22", 15) + " "},
        {63, 16, Padded("Yes", 13) + " "},
        {63, 18, Padded("No", 13) + " "}}},
      {"system information, monochrome, no drive, no mouse, no coprocessor",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices& dev) {
         // Each fact changes a line expected below: the video mode becomes 7 and the display
         // Monochrome, the missing drive space turns "this drive" into "Error", the missing mouse
         // gives "No (0)", and verify reads "On".
         dev.SetMonochrome(true);
         facts.drive_space = std::nullopt;
         facts.mouse_buttons = std::nullopt;
         facts.processor.alignment_check_writable = false;  // an 80386
         facts.processor.fpu_control_word = 0;
         facts.verify = true;
       },
       tool(ShowSystemInfo),
       nullptr,
       {{24, 7, " 7: " + Padded("80*25 B/W ", 13)},
        {24, 10, Padded("No (0)", 16) + " "},
        {61, 6, Padded("None", 15) + " "},
        {61, 7, Padded("Monochrome", 15) + " "},
        {61, 8, Padded("On", 15) + " "},
        {5, 17, "Total  (Error)     :"},
        {5, 19, "Free (Error)       :"}}},
      {"memory with XMS and EMS",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices& dev) {
         InstallEms(facts, dev, "EMMXXXX0");
       },
       tool(ShowMemoryInfo),
       nullptr,
       {{28, 3, "╡  Memory information  ╞"},
        {10, 5, " Total conventional memory (bytes)        : 655360 (640KB)"},
        {10, 6, " Free conventional memory (bytes)         : 580800 (567KB)"},
        {10, 7, Labelled(" XMS", "Yes")},
        {10, 8, Labelled(" XMS version", "3.00")},
        {10, 11, Labelled(" A20 line", "used")},
        {10, 12, Labelled(" Free XMS memory", "31000KB")},
        {10, 13, Labelled(" Largest free block", "30000KB")},
        {10, 15, Labelled(" Driver", "EMMXXXX0")},
        {10, 16, Labelled(" Status", "Active")},
        {10, 17, Labelled(" EMM version", "4.0")},
        {10, 18, Labelled(" Total EMS memory", "16384KB")},
        {10, 19, Labelled(" Available", "8192KB")}}},
      {"memory with driver failures",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices& dev) {
         InstallEms(facts, dev, "EMMXXXX0");
         // Failed calls also shorten the report: the A20 line moves up from row 11 to 9 and the
         // EMS status from row 16 to 13.
         facts.xms.version = 0;
         facts.xms.a20_ax = 0;
         facts.xms.a20_bl = 0x80;
         facts.xms.free_bl = 0x81;
         facts.xms.largest_kb = 0;
         // The status text is longer than its line: 17 cells fit from column 54 to 70, and the
         // rest goes on at column 10 of the next row.
         facts.ems.status = 0x80;
       },
       tool(ShowMemoryInfo),
       nullptr,
       {{10, 8, Labelled(" XMS version", "Error")},
        {10, 9, Labelled(" A20 line", "ERROR")},
        {10, 10, Labelled(" Free XMS memory", "Error")},
        {10, 11, Labelled(" EMS", "Yes")},
        {10, 13, Labelled(" Status", "Expanded memory e")},
        {10, 14, "rror (80h)"}}},
      {"memory with A20 unused and an unknown EMS driver",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices& dev) {
         InstallEms(facts, dev, "EMMXXXX1");
         // With only a20_ax at 0 the line counts as unused; the case above also sets a20_bl to 80
         // hex and gets an error.
         facts.xms.a20_ax = 0;
       },
       tool(ShowMemoryInfo),
       nullptr,
       {{10, 11, Labelled(" A20 line", "not used")}, {10, 16, " Unknown"}}},
      {"memory without drivers",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices&) {
         // Without XMS its detail lines are left out, so EMS follows directly on row 8.
         facts.xms.installation_check = 0;
       },
       tool(ShowMemoryInfo),
       nullptr,
       {{10, 7, Labelled(" XMS", "No")}, {10, 8, Labelled(" EMS", "No")}}},
      {"CMOS",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices&) {
         // Byte 10 hex holds a floppy type in each half: 4 for drive A and 7, an unknown type, for
         // drive B. In byte 12 the F for hard disk 0 refers to the extended type in byte 19, 2F
         // hex or 47, and the 0 means no second disk. Bytes 15 and 16 give the base memory, low
         // byte first: 0280 hex, 640 KB. The stored checksum is not adjusted, hence "Invalid!".
         facts.cmos[0x10] = 0x47;
         facts.cmos[0x12] = 0xF0;
         facts.cmos[0x19] = 0x2F;
         facts.cmos[0x14] = 0x0F;
         facts.cmos[0x15] = 0x80;
         facts.cmos[0x16] = 0x02;
       },
       tool(ShowCmosInfo),
       nullptr,
       {{29, 3, "╡  CMOS information  ╞"},
        {21, 6, "Video type      :"},
        {21, 7, "Coprocessor     :"},
        {21, 9, "Drive A         :"},
        {21, 12, "Hard disk 0     :"},
        {21, 15, "Base memory     :"},
        {21, 18, "CMOS checksum   :"},
        {39, 7, Padded("Yes", 20) + " "},
        {39, 10, Padded("Unkn. ->07", 20) + " "},
        {39, 12, Padded("Type 47", 20) + " "},
        {39, 13, Padded("None", 20) + " "},
        {39, 18, Padded("Invalid!", 20) + " "}}},
      {"CMOS with a sound checksum and no drives",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices&) {
         // The checksum covers bytes 10 to 2D hex and is stored high byte first in 2E and 2F, so
         // 24 hex in the last covered byte is matched by 24 hex in 2F.
         facts.cmos[0x2D] = 0x24;
         facts.cmos[0x2F] = 0x24;
       },
       tool(ShowCmosInfo),
       nullptr,
       {{39, 9, Padded("None", 20) + " "}, {39, 18, Padded("OK", 20) + " "}}},
      {"no CMOS",
       [](platform::VirtualMachineFacts& facts, platform::VirtualDevices&) {
         facts.cmos_present = false;
       },
       tool(ShowCmosInfo),
       nullptr,
       {{39, 6, Padded("CMOS UNKNOWN!", 20) + " "}, {39, 7, Padded("No", 20) + " "}}},
  };
  for (const Screen& screen : screens) {
    SetUp();
    screen.machine(machine, dev);
    platform::ScreenBuffer german = Draw(screen.show, screen.question);
    SetUp();
    // The machine has to be set up again after each SetUp, exactly as for the German drawing, or
    // the screens would differ for reasons other than language.
    screen.machine(machine, dev);
    test::SpeakEnglish();
    platform::ScreenBuffer english = Draw(screen.show, screen.question);
    EXPECT_EQ(test::FrameDifferences(german, english), "") << screen.what;
    SetUp();
    screen.machine(machine, dev);
    test::SpeakPseudo();
    platform::ScreenBuffer pseudo = Draw(screen.show, screen.question);
    EXPECT_EQ(test::PseudoDifferences(german, pseudo), "")
        << screen.what << " in the pseudo-language\n"
        << test::ScreenDump(pseudo);
    for (const Cells& cells : screen.english) {
      EXPECT_EQ(TextIn(english, cells.column, cells.row, CellsOf(cells.text)), cells.text)
          << screen.what << "\n"
          << test::ScreenDump(english);
    }
  }
}

// A catalogue from elsewhere may give the days or the date any form: the screen opens all the
// same, with the German days or the German form where the catalogue's would not fit.
TEST_F(SysinfoEnglishTest, ACatalogueDateThatDoesNotFitGivesWayToTheGermanOne) {
  struct Case {
    const char* what;
    // The German text is the message id. The first three cases fail on the weekdays: one name, six
    // names, and "Tues" with four letters. Four years with spaces take 19 cells where the field
    // has 15, while "22/12/2026 Tue" takes 14 and fits.
    test::CatalogueEntries entries;
    const char* shown;
  } cases[] = {
      {"short weekday text", {{"So Mo Di Mi Do Fr Sa", "Su"}}, "Di, 22.12.2026"},
      {"six days", {{"So Mo Di Mi Do Fr Sa", "Su Mo Tu We Th Fr"}}, "Di, 22.12.2026"},
      {"a name too wide",
       {{"So Mo Di Mi Do Fr Sa", "Sun Mon Tues Wed Thu Fri Sat"}},
       "Di, 22.12.2026"},
      {"date too wide", {{"%a, %d.%m.%Y", "%Y %Y %Y %Y"}}, "Di, 22.12.2026"},
      {"English days, own form",
       {{"So Mo Di Mi Do Fr Sa", "Sun Mon Tue Wed Thu Fri Sat"}, {"%a, %d.%m.%Y", "%d/%m/%Y %a"}},
       "22/12/2026 Tue"},
  };
  SetUp();
  // One German screen serves all cases, because they differ only in the catalogue.
  platform::ScreenBuffer german = Draw([this] { OpenTool(ShowSystemInfo); }, nullptr);
  for (const Case& c : cases) {
    SetUp();
    // The catalogue itself must be accepted; an unfit date or weekday text is turned down later,
    // when the screen is drawn.
    ASSERT_TRUE(platform::Speak(platform::Language::kEnglish, test::CatalogueOf(c.entries)))
        << c.what;
    platform::ScreenBuffer shown = Draw([this] { OpenTool(ShowSystemInfo); }, nullptr);
    EXPECT_EQ(test::FrameDifferences(german, shown), "") << c.what;
    EXPECT_EQ(TextIn(shown, 61, 11, 15), Padded(c.shown, 15)) << c.what << "\n"
                                                              << test::ScreenDump(shown);
  }
}

TEST_F(SysinfoEnglishTest, UnknownProcessorIsReportedInEnglish) {
  machine.processor.flags_testable = false;
  test::SpeakEnglish();
  OpenTool(ShowSystemInfo);
  // Shorter than the German report, it leaves the box's frame standing.
  EXPECT_EQ(test::TextAt(61, 5, 18), "(Unknown CPU FF) │");
  // Row 6 carries the same report. It takes 16 cells from column 61, and after a space the box's
  // frame stands in column 78.
  EXPECT_EQ(test::TextAt(61, 6, 18), "(Unknown CPU FF) │");
}

// The picker's hotkeys are the first free letters of its entries in the language spoken.
TEST_F(SysinfoEnglishTest, PickerHotkeysInBothLanguages) {
  struct Case {
    bool english;
    // Either case of a letter works. In German the S goes to the system entry, so the memory entry
    // takes its second letter, p, and m chooses nothing; in English the memory entry has m, and p
    // chooses nothing.
    std::string typed;
    const char* shown;  // a title, or the picker itself when the key chooses nothing
  } cases[] = {
      {false, "s", "╡ Systeminformationen ╞"}, {false, "P", "╡ Speicherinformatioen ╞"},
      {false, "c", "╡ CMOS Informationen ╞"},  {false, "m", "Speicherinformationen..."},
      {true, "S", "╡  System information ╞"},  {true, "m", "╡  Memory information  ╞"},
      {true, "M", "╡  Memory information  ╞"}, {true, "c", "╡  CMOS information  ╞"},
      {true, "p", "Memory information..."},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.english) test::SpeakEnglish();
    OpenPicker(c.typed);
    bool found = false;
    // The titles and the picker's entries stand on different rows, so the whole screen is
    // searched.
    for (int row = 1; row <= 25; ++row) {
      found = found || test::ScreenRow(row).find(c.shown) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.typed << "\n" << test::ScreenDump();
  }
}

TEST_F(SysinfoEnglishTest, PickerShowsEachHotkeyInItsColour) {
  struct Case {
    bool english;
    // The entry starts in column 4: the German hotkey is its second letter, the English one its
    // first.
    int column;  // of the second entry's hotkey, on row 7
    char letter;
  } cases[] = {{false, 5, 'p'}, {true, 4, 'M'}};
  for (const Case& c : cases) {
    SetUp();
    if (c.english) test::SpeakEnglish();
    OpenPicker();
    // The scheme gives the foreground only; 70 hex adds background 7, the high half of the
    // attribute.
    auto hotkey = static_cast<std::uint8_t>(0x70 + shared::Scheme().PickHotkeyFg);
    EXPECT_EQ(test::CharAt(c.column, 7), c.letter) << c.english;
    EXPECT_EQ(test::AttrAt(c.column, 7), hotkey) << c.english;
    // The next letter must look different, or an entry coloured throughout would pass.
    EXPECT_NE(test::AttrAt(c.column + 1, 7), hotkey) << c.english;
  }
}

}  // namespace
}  // namespace zifra::sysinfo
