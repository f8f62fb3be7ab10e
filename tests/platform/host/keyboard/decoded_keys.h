// What a key decoder gives for bytes, as the decoder tests read it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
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
