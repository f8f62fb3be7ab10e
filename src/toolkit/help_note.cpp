#include "toolkit/help_note.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/console.h"
#include "platform/platform.h"
#include "toolkit/keys.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

constexpr int kRowBytes = platform::kColumns * 2;
constexpr std::size_t kHelpRow = (platform::kRows - 1) * kRowBytes;
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;
using Row = std::array<std::uint8_t, kRowBytes>;

struct State {
  std::optional<Text> posted;
  // The help line under the note, and the note as drawn, while one is shown.
  std::optional<Row> under;
  Row drawn{};
  std::int64_t shown_at_ms = 0;
};
State state;

Row HelpRow() {
  Row row{};
  const platform::ScreenBuffer& screen = platform::console::Buffer();
  std::copy_n(screen.begin() + kHelpRow, kRowBytes, row.begin());
  return row;
}

void SetHelpRow(const Row& row) {
  std::copy(row.begin(), row.end(), platform::console::Buffer().begin() + kHelpRow);
}

std::int64_t MsOfDay() {
  platform::LocalTime now = platform::TheClock().Now();
  return ((now.hour * 60LL + now.minute) * 60 + now.second) * 1000 + now.hundredths * 10;
}

// In the help line's own colour, as the help line writes its text.
void Draw(const Text& text) {
  Row row = HelpRow();
  Text line = " " + Cut(text, platform::kColumns - 1);
  line.resize(platform::kColumns, ' ');
  for (int column = 0; column < platform::kColumns; ++column) {
    row[static_cast<std::size_t>(column) * 2] = static_cast<std::uint8_t>(line[column]);
    row[static_cast<std::size_t>(column) * 2 + 1] = row[1];
  }
  state.under = HelpRow();
  state.drawn = row;
  state.shown_at_ms = MsOfDay();
  SetHelpRow(row);
}

}  // namespace

void PostNote(std::string_view text) {
  state.posted = Text(text);
}

bool TendNote() {
  if (state.posted) {
    EndNote();
    if (HelpLineEnabled()) Draw(*state.posted);
    state.posted.reset();
  }
  if (!state.under) return false;
  if ((MsOfDay() - state.shown_at_ms + kDayMs) % kDayMs >= kNoteMs) EndNote();
  return state.under.has_value();
}

void EndNote() {
  if (!state.under) return;
  // A help line drawn anew since is the screen's own and stays.
  if (HelpRow() == state.drawn) SetHelpRow(*state.under);
  state.under.reset();
}

void ResetNotes() {
  state = State{};
}

}  // namespace zifra::toolkit
