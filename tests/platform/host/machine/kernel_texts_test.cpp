/*
 * Checks the functions that boil down texts published by the Linux kernel, such as its release,
 * the input devices and the mount table, to the small numbers and short strings a DOS machine
 * would report. The texts are literals here, so the results do not depend on the computer that
 * runs the tests.
 */
#include "platform/host/machine/kernel_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zifra::platform::host {
namespace {

TEST(HostMachineFactsTest, KernelReleaseGivesTheDosVersion) {
  struct Case {
    const char* release;
    // A missing minor number counts as 0, and a number too large for a byte is capped, so 300
    // becomes 255.
    int major, minor;
  } cases[] = {{"6.8.0-45-generic", 6, 8},
               {"5.15.167.4-microsoft-standard-WSL2", 5, 15},
               {"4", 4, 0},
               {"300.1", 255, 1},
               {"unknown", 0, 0}};
  for (const Case& c : cases) {
    DosVersionNumber version = KernelVersion(c.release);
    EXPECT_EQ(version.major, c.major) << c.release;
    EXPECT_EQ(version.minor, c.minor) << c.release;
  }
}

TEST(HostMachineFactsTest, BiosDateKeepsTwoDigitsOfTheYear) {
  EXPECT_EQ(BiosDate("06/15/2023\n"), "06/15/23");
  EXPECT_EQ(BiosDate("12/01/1999"), "12/01/99");
  // Whatever is not digits in the form mm/dd/yyyy gives eight blanks, so the result is as wide as
  // a real date.
  EXPECT_EQ(BiosDate(""), "        ");
  EXPECT_EQ(BiosDate("2023-06-15"), "        ");
  EXPECT_EQ(BiosDate("ab/cd/efgh"), "        ");
}

TEST(HostMachineFactsTest, InputDevicesGiveMouseButtonsAndJoystick) {
  const char* keyboard =
      "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\n"
      "N: Name=\"AT Translated Set 2 keyboard\"\n"
      "H: Handlers=sysrq kbd event0 leds\n"
      "B: KEY=402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n\n";
  // The KEY line lists 64-bit words, highest first. The first of five starts at bit 256, so
  // 0x70000 sets bits 272 to 274, the codes of the left, right and middle button; 0x30000 of the
  // touchpad sets only the first two.
  const char* three_button_mouse =
      "N: Name=\"ImPS/2 Generic Wheel Mouse\"\n"
      "H: Handlers=mouse0 event2\n"
      "B: KEY=70000 0 0 0 0\n\n";
  const char* two_button_pad =
      "N: Name=\"Touchpad\"\n"
      "H: Handlers=event5 mouse1\n"
      "B: KEY=30000 0 0 0 0\n";
  const char* joystick =
      "N: Name=\"Gamepad\"\n"
      "H: Handlers=event7 js0\n"
      "B: KEY=ffff00000000 0 0 0 0\n";
  EXPECT_FALSE(ParseInputDevices(keyboard).mouse_buttons);
  EXPECT_FALSE(ParseInputDevices(keyboard).joystick);
  InputFacts facts = ParseInputDevices(std::string(keyboard) + three_button_mouse + two_button_pad);
  // With two pointing devices the answer is 3, not the sum 5.
  EXPECT_EQ(facts.mouse_buttons, 3);
  EXPECT_EQ(ParseInputDevices(two_button_pad).mouse_buttons, 2);
  EXPECT_TRUE(ParseInputDevices(std::string(keyboard) + joystick).joystick);
  EXPECT_FALSE(ParseInputDevices(joystick).mouse_buttons);
}

TEST(HostMachineFactsTest, AvailableMemoryIsCappedAtSixteenBits) {
  EXPECT_EQ(AvailableKb("MemTotal: 16000000 kB\nMemAvailable:    1000 kB\n"), 1000);
  // 8123456 kB does not fit into 16 bits and becomes 65535.
  EXPECT_EQ(AvailableKb("MemAvailable: 8123456 kB\n"), 0xFFFF);
  EXPECT_EQ(AvailableKb("MemTotal: 16000000 kB\n"), 0);
}

TEST(HostMachineFactsTest, DiskMountPointsLeaveOutLoopAndVirtualFileSystems) {
  const char* mounts =
      "/dev/nvme0n1p2 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "/dev/sdb1 /media/usb vfat rw 0 0\n";
  EXPECT_EQ(DiskMountPoints(mounts), (std::vector<std::string>{"/", "/media/usb"}));
}

}  // namespace
}  // namespace zifra::platform::host
