/*
 * Checks how KeyDecoder handles bracketed paste, where the terminal wraps pasted text in an
 * opening and a closing sequence. Shown turns the decoded keys back into text and marks the typed
 * ones, so one string comparison tells both what came out and whether it counted as pasted. The
 * other tests look at the key codes per layout, the limit on length, and a paste whose closing
 * sequence never comes.
 */
#include "platform/host/keyboard/decoder_paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/keyboard/decoded_keys.h"
#include "platform/host/keyboard/decoder.h"

namespace zifra::platform::host {
namespace {

constexpr std::string_view kOpen = "\x1b[200~";
constexpr std::string_view kClose = "\x1b[201~";

// The keys as text: a pasted key as its character, a typed one in brackets.
std::string Shown(KeyDecoder& decoder) {
  std::string shown;
  while (decoder.HasInput()) {
    InputEvent event = decoder.TakeInput();
    // The low byte of a key code is its character in code page 437; the scan code above it is
    // ignored here.
    auto character = static_cast<char>(event.key & 0xFF);
    shown += event.pasted ? std::string(1, character) : "[" + std::string(1, character) + "]";
  }
  return shown;
}

// The bytes at once, or one by one 1 ms apart; nothing is left waiting after them.
std::string Decode(std::string_view bytes, bool bytewise) {
  KeyDecoder decoder;
  FeedAll(decoder, bytes, bytewise);
  // No tick has run, so a paste still open would show here as a pending deadline.
  EXPECT_FALSE(decoder.Deadline()) << "the paste has ended";
  return Shown(decoder);
}

std::string Pasted(std::string_view text) {
  return std::string(kOpen) + std::string(text) + std::string(kClose);
}

TEST(DecoderPasteTest, APasteTypesItsCharactersWholeOrSplitAfterEveryByte) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  };
  // Some literals are cut in two because a hex escape takes every hex digit after it: \x9F
  // followed by e would be read as one number. In the case that only begins the closing sequence,
  // the Esc bytes are dropped as control characters and the rest stays text. The last case needs
  // an explicit length of 4, as F1 has character 0.
  const Case cases[] = {
      {"a number", Pasted("48879"), "48879"},
      {"hexadecimal digits", Pasted("CAFE"), "CAFE"},
      {"between keys", "a" + Pasted("b c") + "d", "[a]b c[d]"},
      {"UTF-8 in code page 437",
       Pasted("Gr\xC3\xB6\xC3\x9F"
              "e \xCF\x80"),
       "Gr\x94\xE1"
       "e \xE3"},
      {"outside code page 437",
       Pasted("1\xE2\x82\xAC"
              "2\xF0\x9F\x98\x80"
              "3"),
       "123"},
      {"control characters",
       Pasted("4\t8\x01\x7F"
              "8\x1b"
              "79\x08"),
       "48879"},
      {"glyphs of control codes",
       Pasted("\xE2\x98\xBA\xE2\x8C\x82"
              "x"),
       "x"},
      {"a line end ends it", Pasted("12\r\n34"), "12"},
      {"a lone LF too", Pasted("5\n6"), "5"},
      {"broken UTF-8",
       Pasted("a\x80\xC3"
              "b\xFF"
              "c"),
       "abc"},
      {"what only begins the closing sequence", Pasted("1\x1b[20x\x1b[2019"), "1[20x[2019"},
      {"an empty paste", Pasted("") + "q", "[q]"},
      {"a key sequence after it", Pasted("7") + "\x1bOP", std::string("7[\0]", 4)},
  };
  for (bool bytewise : {false, true}) {
    for (const Case& c : cases) {
      EXPECT_EQ(Decode(c.bytes, bytewise), c.shown) << c.what << (bytewise ? ", byte by byte" : "");
    }
  }
}

TEST(DecoderPasteTest, PastedKeysAreTheTypedKeysOfTheLayout) {
  KeyDecoder german(Layout::kGerman);
  KeyDecoder us(Layout::kUs);
  german.Feed(Pasted("z"), 1);
  us.Feed(Pasted("z"), 1);
  // The same z has scan code 0x15 on the German layout and 0x2C on the US one.
  EXPECT_EQ(german.TakeInput(), InputEvent::OfKey(0x157A, true));
  EXPECT_EQ(us.TakeInput(), InputEvent::OfKey(0x2C7A, true));
}

TEST(DecoderPasteTest, AtMost4096Characters) {
  KeyDecoder decoder;
  // The 904 characters beyond the limit are dropped, yet the closing sequence is still found: x
  // comes out as typed.
  decoder.Feed(Pasted(std::string(5000, '7')) + "x", 1);
  std::string shown = Shown(decoder);
  EXPECT_EQ(shown, std::string(PasteText::kMostCharacters, '7') + "[x]");
}

TEST(DecoderPasteTest, APasteThatNeverEndsEndsAfterTheWaitOfBrokenSequences) {
  KeyDecoder decoder;
  decoder.Feed(std::string(kOpen) + "12", 1000);
  ASSERT_EQ(decoder.Deadline(), 1000 + KeyDecoder::kSequenceTimeoutMs);
  // Each read restarts the wait. Without that the paste would end at 1000 + kSequenceTimeoutMs and
  // the 4 below would be shown in brackets.
  decoder.Feed("3", 1400);
  decoder.Tick(1400 + KeyDecoder::kSequenceTimeoutMs - 1);
  decoder.Feed("4", 1400 + KeyDecoder::kSequenceTimeoutMs - 1);
  EXPECT_EQ(Shown(decoder), "1234") << "still the paste";
  // The 4 moved the deadline to 1399 + 2 * kSequenceTimeoutMs, so this tick reaches it only while
  // the timeout is at most 601 ms.
  decoder.Tick(2000 + KeyDecoder::kSequenceTimeoutMs);
  EXPECT_FALSE(decoder.Deadline());
  decoder.Feed("5", 3000);
  EXPECT_EQ(Shown(decoder), "[5]") << "typed, after the paste gave up";
}

}  // namespace
}  // namespace zifra::platform::host
