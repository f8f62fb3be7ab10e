/*
 * Writes terminal byte sequences into a pseudo-terminal and checks the BIOS key codes that come
 * back. The high byte is the scan code and the low byte the character: 0x2D78 is key 0x2D with x,
 * 0x78. The fixture enters the terminal before it builds the display and the keyboard on it.
 */
#include "platform/host/host_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/host_test_support.h"

namespace zifra::platform::host {
namespace {

// The keyboard on the slave side of a pseudo-terminal; the test types on the master side.
class HostKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    terminal_ = std::make_unique<Terminal>(pty_.Slave(), pty_.Slave());
    // A fatal failure here skips the test body, yet TearDown still runs; resetting pointers that
    // were never filled does no harm.
    ASSERT_TRUE(terminal_->Enter());
    display_ = std::make_unique<HostDisplay>(*terminal_, ColorDepth::kTrueColor);
    keyboard_ = std::make_unique<HostKeyboard>(*terminal_, *display_, Layout::kGerman, 25);
  }
  void TearDown() override {
    keyboard_.reset();
    display_.reset();
    terminal_.reset();
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(pty_.Master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  testing::PtyPair pty_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<HostDisplay> display_;
  std::unique_ptr<HostKeyboard> keyboard_;
};

TEST_F(HostKeyboardTest, ReadsDecodedKeysInOrder) {
  Type("\x1b[Ax\x1b[1;3P");
  EXPECT_EQ(keyboard_->ReadKey(), 0x4800);
  EXPECT_EQ(keyboard_->ReadKey(), 0x2D78);
  EXPECT_EQ(keyboard_->ReadKey(), 0x6800);
}

TEST_F(HostKeyboardTest, LoneEscArrivesAfterItsTimeout) {
  Type("\x1b");
  EXPECT_EQ(keyboard_->ReadKey(), 0x011B);
}

TEST_F(HostKeyboardTest, KeyPendingSeesTypedKeysAndDoesNotTakeThem) {
  EXPECT_FALSE(keyboard_->KeyPending(false));
  EXPECT_FALSE(keyboard_->KeyPending(true));
  Type("a");
  bool pending = false;
  // The byte may not be visible at the first poll, so up to 40 are made, ending with the first
  // that sees it.
  for (int i = 0; i < 40 && !pending; ++i) pending = keyboard_->KeyPending(true);
  EXPECT_TRUE(pending);
  EXPECT_TRUE(keyboard_->KeyPending(false));
  EXPECT_EQ(keyboard_->ReadKey(), 0x1E61);
  EXPECT_FALSE(keyboard_->KeyPending(false));
}

// Bit 0x80 holds the insert state: 0 at first, set by Ins, kept by Ctrl-Ins, cleared by Shift-Ins.
// Each key is read before the flags are checked.
TEST_F(HostKeyboardTest, InsToggleTheInsertStateLikeTheBios) {
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0);
  Type("\x1b[2~");
  keyboard_->ReadKey();
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0x80);
  Type("\x1b[2;5~");  // Ctrl-Ins leaves it
  EXPECT_EQ(keyboard_->ReadKey(), 0x0400);
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0x80);
  Type("\x1b[2;2~");  // Shift-Ins toggles
  EXPECT_EQ(keyboard_->ReadKey(), 0x0500);
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0);
  EXPECT_EQ(keyboard_->ExtendedShiftFlags() & 0x10, 0x10);
}

}  // namespace
}  // namespace zifra::platform::host
