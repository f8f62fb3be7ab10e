#include "platform/host/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/host/command_line.h"
#include "platform/host/keyboard/keyboard.h"
#include "platform/host/machine/clock.h"
#include "platform/host/machine/machine.h"
#include "platform/host/machine/program_files.h"
#include "platform/host/printer/printer.h"
#include "platform/host/printer/printout_module.h"
#include "platform/host/settings.h"
#include "platform/host/system.h"
#include "platform/host/terminal/console_font.h"
#include "platform/host/terminal/display.h"
#include "platform/host/terminal/speaker.h"
#include "platform/host/terminal/terminal.h"
#include "platform/language.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace zifra::platform::host {
namespace {

std::string GetEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string(value) : std::string();
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// How long a window asked to grow may take; a terminal that ignores the request costs this once.
constexpr int kResizeWaitMs = 500;

// The catalogue is a few tens of kilobytes; anything this large is not one.
constexpr std::size_t kCatalogueLimit = std::size_t{4} << 20;

// A language needs its catalogue: without one the program speaks German, as gettext falls back
// to the message ids.
void ChooseLanguage(Language language) {
  const LanguageRow& row = RowOf(language);
  if (row.catalogue == CatalogueKind::kNone) return;
  for (const std::string& path : CataloguePaths(ExecutablePath(), row.code)) {
    std::string catalogue;
    if (ReadRegularFile(path, catalogue, kCatalogueLimit) && Speak(language, catalogue)) return;
  }
}

int Refuse(std::string_view german) {
  std::fprintf(stderr, "%s\n", TrUtf8(german).c_str());
  return 1;
}

// A full disk or a closed pipe fails the option, as in every GNU program.
int Answer(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int Run(int argc, char** argv, void (*program)()) {
  std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
  Language language = LanguageFrom(GetEnvironment);
  if (std::optional<std::string> text = OptionText(arguments, language)) return Answer(*text);
  ChooseLanguage(language);
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return Refuse(TrMark("ZIFRA: Ein- und Ausgabe müssen ein Terminal sein."));
  }
  HostSettings settings = ReadSettings(GetEnvironment, Exists);
  Terminal terminal(STDIN_FILENO, STDOUT_FILENO);
  terminal.UseMouse(settings.mouse);
  HostDisplay display(terminal, settings.depth, ReadConsoleFont(STDOUT_FILENO));
  HostClock clock;
  HostKeyboard keyboard(terminal, display, clock, settings.layout, settings.escape_timeout_ms);
  if (settings.linux_console_keys) keyboard.UseLinuxConsoleKeys();
  HostSpeaker speaker(terminal, clock);
  // A printer that makes the program wait shows the screen and reads the keyboard meanwhile.
  PrinterWaits printer_waits{.wait =
                                 [&keyboard](int fd, short events, int timeout_ms) {
                                   PresentScreen();
                                   return keyboard.WaitBeside(fd, events, timeout_ms);
                                 },
                             .key_waiting = [&keyboard] { return keyboard.KeyPending(false); }};
  HostPrinter printer(settings.printer, printer_waits, ModulePrintoutServices());
  HostMachine machine(display);
  HostSystem system(argc - 1, terminal, display);
  if (!terminal.Enter()) {
    return Refuse(TrMark("ZIFRA: Das Terminal lässt sich nicht einrichten."));
  }
  // A desktop may open its terminal smaller than the PC's screen. The wait takes the news of a
  // resize, so the display reads the size afresh whether or not the window followed.
  terminal.AskForScreenSize(kResizeWaitMs);
  display.Resized();
  Install(Devices{&display, &keyboard, &clock, &speaker, &printer, &machine, &system});
  program();
  // The program ends through Exit; should it return, the terminal is given back all the same.
  terminal.Leave();
  return 0;
}

}  // namespace zifra::platform::host
