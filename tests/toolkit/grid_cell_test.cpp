/*
 * Checks how a running index is mapped onto a grid of 16 rows and 16 columns, both counted from 1
 * and filled row by row. A parameterized test compares the returned cell and the tones the test
 * device recorded. An index outside 0 to 255 goes to the nearer end and sounds one beep.
 */
#include "toolkit/grid_cell.h"

#include <gtest/gtest.h>

#include "support/toolkit_test.h"

namespace zifra::toolkit {
namespace {

struct GridCase {
  int index;
  int row, column;
  bool beeps;
};

class GridCellTest : public test::ToolkitTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridCellTest, RowByRowWithClampingBeep) {
  const GridCase& c = GetParam();
  GridPosition position = GridCell(c.index, 16, 16, 256);
  EXPECT_EQ(position.row, c.row);
  EXPECT_EQ(position.column, c.column);
  // Must stop the test on a wrong count, because tones[0] below needs an element.
  ASSERT_EQ(dev.tones.size(), c.beeps ? 1u : 0u);
  if (c.beeps) {
    EXPECT_EQ(dev.tones[0].hertz, 1840);
    EXPECT_EQ(dev.tones[0].milliseconds, 50);
  }
}

// Index 65 is 4 * 16 + 1, hence row 5, column 2.
INSTANTIATE_TEST_SUITE_P(SixteenBySixteen, GridCellTest,
                         ::testing::Values(GridCase{0, 1, 1, false}, GridCase{15, 1, 16, false},
                                           GridCase{16, 2, 1, false}, GridCase{65, 5, 2, false},
                                           GridCase{255, 16, 16, false},
                                           GridCase{256, 16, 16, true}, GridCase{999, 16, 16, true},
                                           GridCase{-1, 1, 1, true}, GridCase{-300, 1, 1, true}));

}  // namespace
}  // namespace zifra::toolkit
