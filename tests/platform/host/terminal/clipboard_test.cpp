/*
 * Checks the Base64 encoder and the OSC 52 sequence that hands text to the terminal's clipboard.
 */
#include "platform/host/terminal/clipboard.h"

#include <gtest/gtest.h>

#include "support/clipboard_reader.h"

namespace zifra::platform::host {
namespace {

TEST(ClipboardTest, Base64OfEveryPaddingLength) {
  struct Case {
    const char* bytes;
    const char* base64;
  };
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"},
                        {"\xE2\x99\xA5", "4pml"}};
  for (const Case& c : cases) EXPECT_EQ(Base64(c.bytes), c.base64) << c.bytes;
}

TEST(ClipboardTest, TheSequenceCarriesTheTextWithoutControlCharacters) {
  // ESC, BEL, DEL, tab and CR are dropped one by one, so the printable "]0;x" between them stays.
  // LF survives, and so does the heart, whose UTF-8 bytes all lie above 7Fh.
  std::string sequence = ClipboardSequence("A\x1b]0;x\a\x7F\tB\r\nC\xE2\x99\xA5");
  EXPECT_TRUE(sequence.starts_with("\x1b]52;c;"));
  EXPECT_TRUE(sequence.ends_with("\x1b\\"));
  EXPECT_EQ(test::LastCopied(sequence), "A]0;xB\nC\xE2\x99\xA5") << "lines stay lines";
}

}  // namespace
}  // namespace zifra::platform::host
