// The figures and texts of the system information screen that are computed from the queries.
#pragma once

#include <cstdint>

#include "sysinfo/hardware_queries.h"
#include "toolkit/text.h"

namespace zifra::sysinfo {

struct DriveFigures {
  std::int64_t total_kb;
  std::int64_t used_kb;
  std::int64_t free_kb;
  long double used_percent;
};

DriveFigures FiguresOf(const DriveBytes& drive);
// "(Akt.Laufw.)" for a drive with a size, else "(Fehler)   ".
toolkit::Text DriveLabel(const DriveBytes& drive);
// The text of a start-up video mode; empty for a mode without one.
toolkit::Text VideoModeText(int mode);
// The date in the form of the language spoken ("Fr, 01.01.2027"), at most kDateCells wide.
constexpr std::size_t kDateCells = 15;
toolkit::Text DateText(int weekday, int day, int month, int year);

}  // namespace zifra::sysinfo
