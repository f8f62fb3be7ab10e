// The colour tools reached from the "Farben" menu and by their hotkeys, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/program_state.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::colours {
namespace {

namespace keys = test::keys;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// One way into a colour tool: the keys to press, and where its window title must then stand.
// Columns and rows count from 1.
struct OpenCase {
  // Also becomes the gtest parameter name, so it must be unique in the suite and hold only letters
  // and digits.
  const char* name;
  std::vector<std::uint16_t> keys;
  int title_column;
  int title_row;
  const char* title;
};

// gtest finds this by argument-dependent lookup and prints the case name in place of the raw
// struct.
void PrintTo(const OpenCase& c, std::ostream* out) {
  *out << c.name;
}

class ColourMenuTest : public test::ProgramTest, public ::testing::WithParamInterface<OpenCase> {};

// Builds the way through the menu: four Rights from the first menu to "Farben", line - 1 Downs,
// then Enter. FarbenEntry(3) gives four Rights, two Downs and Enter. Lines count from 1.
std::vector<std::uint16_t> FarbenEntry(int line) {
  std::vector<std::uint16_t> pressed(4, keys::kRight);
  pressed.insert(pressed.end(), line - 1, keys::kDown);
  pressed.push_back(keys::kEnter);
  return pressed;
}

// Counts screen cells, not bytes, by leaving out UTF-8 continuation bytes (10xxxxxx): "
// Farbübersicht " is 16 bytes but 15 cells.
int Cells(const std::string& utf8) {
  int cells = 0;
  for (char byte : utf8) cells += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return cells;
}

TEST_P(ColourMenuTest, OpensTheTool) {
  const OpenCase& c = GetParam();
  for (std::uint16_t key : c.keys) dev.PushKey(key);
  // The stop comes after the last key, so the run ends with the tool still open and its title can
  // be read.
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(TextAt(c.title_column, c.title_row, Cells(c.title)), c.title) << ScreenDump();
}

// Menu entries must put the title just where the hotkeys do. The plain 'i' is 0x69, which is also
// the scan code of Alt-F2 (0x6900), so it opens the same tool.
INSTANTIATE_TEST_SUITE_P(
    Tools, ColourMenuTest,
    ::testing::Values(OpenCase{"F8", {keys::kF8}, 34, 3, " Farbencodes "},
                      OpenCase{"F9", {keys::kF9}, 33, 5, " Farbübersicht "},
                      OpenCase{"F10", {keys::kF10}, 36, 5, " Farben "},
                      OpenCase{"AltF2", {keys::kAltF2}, 33, 2, " Farbattribute "},
                      OpenCase{"TypedLetterWithTheCodeOfAltF2", {'i'}, 33, 2, " Farbattribute "},
                      OpenCase{"Entry1", FarbenEntry(1), 34, 3, " Farbencodes "},
                      OpenCase{"Entry2", FarbenEntry(2), 33, 5, " Farbübersicht "},
                      OpenCase{"Entry3", FarbenEntry(3), 36, 5, " Farben "},
                      OpenCase{"Entry4", FarbenEntry(4), 33, 2, " Farbattribute "}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

struct LeaveCase {
  const char* name;
  std::uint16_t open;
  std::uint16_t leave;
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class ColourToolLeaveTest : public test::ProgramTest,
                            public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ColourToolLeaveTest, TheMenuComesBackAsItWas) {
  const LeaveCase& c = GetParam();
  dev.PushKey(c.open);
  dev.PushKey(c.leave);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ") << ScreenDump();
  EXPECT_TRUE(test::RangeHasAttr(2, 3, 22, 0x2E));
  // The overview writes its title in these cells; the desktop pattern must be back.
  EXPECT_EQ(TextAt(33, 5, 15), "░░░░░░░░░░░░░░░");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ColourToolLeaveTest,
    ::testing::Values(LeaveCase{"CodesByEsc", keys::kF8, keys::kEsc},
                      LeaveCase{"OverviewByEsc", keys::kF9, keys::kEsc},
                      LeaveCase{"OverviewByEnter", keys::kF9, keys::kEnter},
                      LeaveCase{"CombinationsByAnyKey", keys::kF10, keys::kSpace},
                      LeaveCase{"AttributesByEsc", keys::kAltF2, keys::kEsc}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

using ColourToolKeyTest = test::ProgramTest;

// 13 is Enter's character code: the key that closed the overview stays in the shared main key.
TEST_F(ColourToolKeyTest, TheOverviewLeavesItsLastKeyForTheMainLoop) {
  dev.PushKey(keys::kF9);
  dev.PushKey(keys::kEnter);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  EXPECT_EQ(shared::MainKey(), 13);
}

}  // namespace
}  // namespace zifra::colours
