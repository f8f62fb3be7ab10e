/*
 * Turns kernel texts into small typed answers: version, BIOS date, input devices, free memory,
 * mount points and disk count. The parsers take the text as an argument and keep no state, so they
 * can run on sample texts; CountHardDisks is the exception and walks a directory under a given
 * root. Input that is missing or malformed gives a neutral value such as 0, blanks or an empty
 * list instead of an error.
 */
#include "platform/host/machine/kernel_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// Input event codes of the three mouse buttons (BTN_LEFT, BTN_RIGHT, BTN_MIDDLE).
constexpr int kFirstButton = 0x110;
constexpr int kButtonCount = 3;

// Takes the number off the front of text, so that the caller can go on with what follows it.
// Values above 255 become 255; without a leading number, or with one too large for unsigned, the
// result is 0 and text stays as it was.
std::uint8_t LeadingNumber(std::string_view& text) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return 0;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return static_cast<std::uint8_t>(std::min(value, 255u));
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the bit of an input capability bitmap ("KEY=" words, most significant first, each one
// kernel long) is set.
bool BitmapHas(std::string_view words, int bit) {
  std::vector<std::string> parts;
  std::istringstream stream{std::string(words)};
  for (std::string part; stream >> part;) parts.push_back(part);
  constexpr int kWordBits = sizeof(long) * CHAR_BIT;
  // The words are counted from the end, as the last one holds bit 0. With 64-bit longs, bit 110h
  // (272) is bit 16 of word 4, so "70000 0 0 0 0" has all three mouse buttons set. Leading words
  // may be absent, and a bit beyond those present counts as clear.
  std::size_t index = static_cast<std::size_t>(bit / kWordBits);
  if (index >= parts.size()) return false;
  const std::string& word = parts[parts.size() - 1 - index];
  unsigned long long value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value, 16);
  return (value >> (bit % kWordBits) & 1) != 0;
}

std::uint16_t ButtonCount(std::string_view keys) {
  std::uint16_t count = 0;
  for (int b = 0; b < kButtonCount; ++b) count += BitmapHas(keys, kFirstButton + b) ? 1 : 0;
  return count;
}

// The prefix must be the whole name or be followed by digits alone: "mouse" accepts "mouse0" but
// not "mousepad".
bool HasHandler(std::string_view handlers, std::string_view prefix) {
  std::istringstream stream{std::string(handlers)};
  for (std::string name; stream >> name;) {
    if (name.starts_with(prefix) &&
        (name.size() == prefix.size() || IsDigits(std::string_view(name).substr(prefix.size())))) {
      return true;
    }
  }
  return false;
}

// The rest of the line after key; a line with another key and one with nothing after the key both
// give an empty view, which the callers skip alike.
std::string_view Field(std::string_view line, std::string_view key) {
  return line.starts_with(key) ? line.substr(key.size()) : std::string_view();
}

}  // namespace

DosVersionNumber KernelVersion(std::string_view release) {
  DosVersionNumber version;
  version.major = LeadingNumber(release);
  if (release.starts_with('.')) {
    release.remove_prefix(1);
    version.minor = LeadingNumber(release);
  }
  return version;
}

std::string BiosDate(std::string_view dmi_date) {
  bool well_formed = dmi_date.size() >= 10 && dmi_date[2] == '/' && dmi_date[5] == '/' &&
                     IsDigits(dmi_date.substr(0, 2)) && IsDigits(dmi_date.substr(3, 2)) &&
                     IsDigits(dmi_date.substr(6, 4));
  if (!well_formed) return std::string(8, ' ');
  // "03/15/2021" gives "03/15/" and "21". Both this and the blanks are exactly 8 characters, which
  // HostMachine::MemoryByte relies on when it indexes the result.
  return std::string(dmi_date.substr(0, 6)) + std::string(dmi_date.substr(8, 2));
}

InputFacts ParseInputDevices(std::string_view devices) {
  InputFacts facts;
  std::string handlers, keys;
  // A blank line ends each device's block; the last block may end without one.
  auto finish_device = [&] {
    // The first device with a mouse handler settles the count, even when its bitmap shows no
    // button and the count is 0.
    if (!facts.mouse_buttons && HasHandler(handlers, "mouse")) {
      facts.mouse_buttons = ButtonCount(keys);
    }
    facts.joystick = facts.joystick || HasHandler(handlers, "js");
    handlers.clear();
    keys.clear();
  };
  std::istringstream stream{std::string(devices)};
  for (std::string line; std::getline(stream, line);) {
    if (line.empty()) finish_device();
    // The value is a view into line, which the next getline overwrites, so it is copied into the
    // string.
    if (auto value = Field(line, "H: Handlers="); !value.empty()) handlers = value;
    if (auto value = Field(line, "B: KEY="); !value.empty()) keys = value;
  }
  // After a closing blank line both strings are empty here, and this extra call changes nothing.
  finish_device();
  return facts;
}

std::uint16_t AvailableKb(std::string_view meminfo) {
  std::istringstream stream{std::string(meminfo)};
  for (std::string line; std::getline(stream, line);) {
    std::string_view value = Field(line, "MemAvailable:");
    if (value.empty()) continue;
    // The extraction skips the padding before the number and stops at the unit after it.
    std::istringstream number{std::string(value)};
    unsigned long long kb = 0;
    number >> kb;
    return static_cast<std::uint16_t>(std::min<unsigned long long>(kb, 0xFFFF));
  }
  return 0;
}

std::vector<std::string> DiskMountPoints(std::string_view mounts) {
  std::vector<std::string> points;
  std::istringstream stream{std::string(mounts)};
  for (std::string line; std::getline(stream, line);) {
    std::istringstream fields(line);
    std::string source, point;
    fields >> source >> point;
    if (source.starts_with("/dev/") && !source.starts_with("/dev/loop")) points.push_back(point);
  }
  return points;
}

int CountHardDisks(const std::string& root) {
  static constexpr std::array<std::string_view, 7> kNotDisks = {"loop", "ram", "zram", "dm-",
                                                                "nbd",  "fd",  "sr"};
  fs::path block = (root.empty() ? fs::path("/") : fs::path(root)) / "sys/block";
  std::error_code error;
  int count = 0;
  // The error_code overloads do not throw on file system errors: a directory that cannot be opened
  // gives 0, and a failure midway ends the count with what was found.
  for (fs::directory_iterator it(block, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    bool excluded = std::any_of(kNotDisks.begin(), kNotDisks.end(),
                                [&](std::string_view prefix) { return name.starts_with(prefix); });
    count += excluded ? 0 : 1;
  }
  return count;
}

}  // namespace zifra::platform::host
