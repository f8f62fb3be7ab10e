// What a key decoder gives for bytes, as the decoder tests read it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/keyboard/decoder.h"

namespace zifra::platform::host {

using Keys = std::vector<std::uint16_t>;

inline Keys TakeAll(KeyDecoder& decoder) {
  Keys keys;
  while (decoder.HasInput()) {
    InputEvent event = decoder.TakeInput();
    EXPECT_FALSE(event.mouse) << "a mouse event among keys";
    keys.push_back(event.key);
  }
  return keys;
}

// Bytes of a terminal's key reports, the keys they give and both status bytes (0040:0017 and
// 0040:0096) after them.
struct StatusCase {
  const char* what;
  std::string bytes;
  Keys codes;
  std::uint8_t shift_flags;
  std::uint8_t extended_flags = 0x10;
};

inline std::ostream& operator<<(std::ostream& out, const StatusCase& c) {
  return out << c.what;
}

// The decoder, fed the case's bytes in the way how says, gave its keys and status bytes.
inline void ExpectDecoded(KeyDecoder& decoder, const StatusCase& c, const std::string& how) {
  EXPECT_EQ(decoder.Deadline(), std::nullopt) << how << ": a whole report waits for nothing";
  EXPECT_EQ(TakeAll(decoder), c.codes) << how;
  EXPECT_EQ(decoder.ShiftFlags(), c.shift_flags) << how;
  EXPECT_EQ(decoder.ExtendedShiftFlags(), c.extended_flags) << how;
}

// Hands the bytes to the decoder at once, or one by one 1 ms apart; the time of the last.
inline std::int64_t FeedAll(KeyDecoder& decoder, std::string_view bytes, bool bytewise,
                            std::int64_t now = 1000) {
  if (!bytewise) {
    decoder.Feed(bytes, now);
    return now;
  }
  for (char ch : bytes) decoder.Feed(std::string_view(&ch, 1), ++now);
  return now;
}

// All keys of bytes that arrive together, once every timeout has passed.
inline Keys Decode(std::string_view bytes, Layout layout = Layout::kGerman) {
  KeyDecoder decoder(layout);
  decoder.Feed(bytes, 1000);
  decoder.Tick(1000 + 1000);
  return TakeAll(decoder);
}

}  // namespace zifra::platform::host
