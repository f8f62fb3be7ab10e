#include "sysinfo/system_info_values.h"

#include "platform/messages.h"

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
  return drive.total > 0 ? Tr("(Akt.Laufw.)") : Tr("(Fehler)   ");
}

Text VideoModeText(int mode) {
  switch (mode) {
    case 0:
      return Tr("40*25 S/W ");
    case 1:
      return Tr("40*25 Farbe ");
    case 2:
    case 7:
      return Tr("80*25 S/W ");
    case 3:
      return Tr("80*25 Farbe ");
    case 256:
      return Tr("43/50 Zeilen");
    default:
      return "";
  }
}

Text WeekdayName(int weekday) {
  if (weekday < 0 || weekday > 6) return "";
  // Two letters a day, a blank between them.
  return Tr("So Mo Di Mi Do Fr Sa").substr(static_cast<std::size_t>(3 * weekday), 2);
}

}  // namespace zifra::sysinfo
