#include "sysinfo/system_info_values.h"

#include <sstream>
#include <string>
#include <vector>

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

namespace {

constexpr const char* kGermanWeekdays = "So Mo Di Mi Do Fr Sa";
constexpr const char* kGermanDateForm = "%a, %d.%m.%Y";
constexpr std::size_t kWeekdayCells = 3;

// Seven names apart by blanks, none wider than its cells; else none at all.
std::vector<Text> NamesOf(const Text& names) {
  std::vector<Text> split;
  std::istringstream words(names);
  for (Text name; words >> name;) {
    if (name.size() > kWeekdayCells) return {};
    split.push_back(name);
  }
  return split.size() == 7 ? split : std::vector<Text>{};
}

// %a the weekday, %d the day, %m the month, %Y the year; anything else as it stands.
Text Filled(const Text& form, const Text& weekday, int day, int month, int year) {
  Text out;
  for (std::size_t i = 0; i < form.size(); ++i) {
    char code = i + 1 < form.size() && form[i] == '%' ? form[i + 1] : '\0';
    if (code == 'a') {
      out += weekday;
    } else if (code == 'd' || code == 'm') {
      out += toolkit::TwoDigits(static_cast<unsigned>(code == 'd' ? day : month));
    } else if (code == 'Y') {
      out += std::to_string(year);
    } else {
      out += form[i];
      continue;
    }
    ++i;
  }
  return out;
}

// Day of week 0 (Sunday) to 6.
Text WeekdayName(int weekday) {
  if (weekday < 0 || weekday > 6) return "";
  // TRANSLATORS: up to 27 cells; the seven days from Sunday on, each at most 3 cells, a blank
  // between them
  std::vector<Text> names = NamesOf(Tr("So Mo Di Mi Do Fr Sa"));
  if (names.empty()) names = NamesOf(kGermanWeekdays);
  return names[static_cast<std::size_t>(weekday)];
}

}  // namespace

Text DateText(int weekday, int day, int month, int year) {
  // TRANSLATORS: the date of the system information, at most 15 cells when filled in: %a the
  // weekday, %d the day, %m the month, %Y the year
  // xgettext:no-c-format
  Text date = Filled(Tr("%a, %d.%m.%Y"), WeekdayName(weekday), day, month, year);
  if (date.size() <= kDateCells) return date;
  return Filled(kGermanDateForm, WeekdayName(weekday), day, month, year);
}

}  // namespace zifra::sysinfo
