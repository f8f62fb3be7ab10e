#include "sysinfo/system_info_values.h"

namespace zifra::sysinfo {

using toolkit::Text;

DriveFigures FiguresOf(const DriveBytes& drive) {
  DriveFigures figures{};
  figures.total_kb = drive.total / 1024;
  figures.free_kb = drive.free / 1024;
  figures.used_kb = figures.total_kb - figures.free_kb;
  // A drive without a size has no share in use (and no division by zero).
  if (drive.total > 0) {
    figures.used_percent = 100.0L - 100.0L * static_cast<long double>(drive.free) /
                                        static_cast<long double>(drive.total);
  }
  return figures;
}

Text DriveLabel(const DriveBytes& drive) {
  return drive.total > 0 ? "(Akt.Laufw.)" : "(Fehler)   ";
}

Text VideoModeText(int mode) {
  switch (mode) {
    case 0:
      return "40*25 S/W ";
    case 1:
      return "40*25 Farbe ";
    case 2:
    case 7:
      return "80*25 S/W ";
    case 3:
      return "80*25 Farbe ";
    case 256:
      return "43/50 Zeilen";
    default:
      return "";
  }
}

Text WeekdayName(int weekday) {
  static const Text kNames[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  return weekday >= 0 && weekday < 7 ? kNames[weekday] : "";
}

}  // namespace zifra::sysinfo
