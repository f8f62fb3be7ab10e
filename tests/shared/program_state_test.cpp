#include "shared/program_state.h"

#include <gtest/gtest.h>

#include "shared/color_scheme.h"
#include "shared/shared_texts.h"

namespace zifra::shared {
namespace {

// Every test of the program starts from this reset, so nothing may survive it.
TEST(SharedStateTest, ResetForgetsEverythingStartUpAndTheToolsLeft) {
  SetScheme(kColorDisplayScheme);
  SetVersionText("2.2");
  SetManualPath("/zifra/HANDBUCH.TXT");
  SetHelpEnabled(true);
  SetNormalAttribute(0x1F);
  MainKey() = 27;
  ASSERT_EQ(Banner(), "Z I F R A   Version 2.2");

  ResetSharedState();
  EXPECT_EQ(Scheme().DesktopFg, 0);
  EXPECT_EQ(Scheme().FieldFreshBg, 0);
  EXPECT_EQ(VersionText(), "");
  EXPECT_EQ(Banner(), "");
  EXPECT_EQ(ManualPath(), "");
  EXPECT_FALSE(HelpEnabled());
  EXPECT_EQ(NormalAttribute(), 0);
  EXPECT_EQ(MainKey(), 0);
}

}  // namespace
}  // namespace zifra::shared
