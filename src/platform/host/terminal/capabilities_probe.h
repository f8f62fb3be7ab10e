// Measuring, at start, how many cells the terminal draws the glyphs of uncertain width in: the
// glyphs are written in groups where they cannot be seen, each group followed by a question for
// the cursor's position; the answers come back with those to the other questions asked at start.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace zifra::platform::host {

// The bytes of the measuring, to be sent before the first frame, which draws over them; they end
// with a question that every terminal answers, so that the answers end in a known way.
std::string WidthProbe();

struct WidthAnswers {
  // The codes whose glyphs took one cell each.
  std::bitset<256> one_cell;
  // What the terminal sent besides the position reports (the other answers, keys typed ahead).
  std::string rest;
  // Position reports that may still come, late, to be taken out of later input.
  int owed = 0;
};

// Takes the position reports out of what the terminal sent in answer to the probe. complete:
// the terminal answered the last question, so no report is still on its way.
WidthAnswers TakeWidthAnswers(std::string_view input, bool complete);

// Takes up to `owed` position reports out of input; returns how many it took.
int DropPositionReports(std::string& input, int owed);

}  // namespace zifra::platform::host
