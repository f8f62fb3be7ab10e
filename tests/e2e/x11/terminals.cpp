/*
 * Starts one of five terminal emulators with the tested program inside it and pairs it with a
 * reader for its screen. The result of StartDisplayServer goes into StartTerminal, which picks one
 * launcher; that writes what configuration the terminal needs into the folder, builds the command
 * line and blocks in TerminalSession's constructor until the window is found or the start has
 * failed. xterm is read back through a print file, kitty through its control socket, the others
 * from pictures of the window. The launchers ask for the same font at size 9, so that the screen
 * is 80x25 cells everywhere.
 */
#include "e2e/x11/terminals.h"

#include <filesystem>
#include <fstream>

#include "e2e/x11/wayland_compositor.h"
#include "e2e/x11/x_server.h"

namespace zifra::test {
namespace {

// The program's environment in every terminal; the terminal sets TERM and COLORTERM itself.
Environment ProgramEnvironment() {
  // ZIFRA_KEYB has to agree with walk.cpp, which presses keys of a German keyboard and computes
  // the expected codes with Layout::kGerman. LIBGL_ALWAYS_SOFTWARE makes Mesa render without a
  // graphics card.
  return {{"ZIFRA_KEYB", "de"},    {"LANG", "C.UTF-8"},   {"LC_ALL", ""},
          {"LC_MESSAGES", ""},     {"LANGUAGE", ""},      {"NO_COLOR", ""},
          {"ESCDELAY", ""},        {"NO_AT_BRIDGE", "1"}, {"LIBGL_ALWAYS_SOFTWARE", "1"},
          {"XDG_CONFIG_HOME", ""}, {"TMUX", ""}};
}

// The additions go behind the existing entries and a repeated name is not merged: for Vte the list
// holds XDG_CONFIG_HOME twice, the folder being the later value.
Environment With(Environment environment, const Environment& more) {
  environment.insert(environment.end(), more.begin(), more.end());
  return environment;
}

// xterm's own bindings for Shift with PgUp, PgDn, Ins and the keypad's + and - left out, so that
// those keys reach the program; Alt keys as Esc prefixes.
const char* kXtermTranslations =
    "XTerm*VT100.translations: #override \\n"
    " Shift <KeyPress> Prior: insert() \\n Shift <KeyPress> Next: insert() \\n"
    " Shift <KeyPress> Insert: insert() \\n Shift <KeyPress> KP_Add: insert() \\n"
    " Shift <KeyPress> KP_Subtract: insert()";

// Screen contents come back through xterm's media copy, which pipes them into the printer command
// set here.
RunningTerminal Xterm(DisplayServer& server, const std::string& folder) {
  RunningTerminal terminal;
  // The print is written under another name and then renamed within the same folder, so print
  // appears only when it is complete.
  std::string print = "XTerm*printerCommand: cat > " + folder + "/print.new && mv " + folder +
                      "/print.new " + folder + "/print";
  // printAttributes 2 puts colours into the print as SGR sequences. printerAutoClose ends the pipe
  // after each print; without it cat would keep waiting and the mv would not run. -e has to stay
  // last, because TerminalSession appends the shell and its script as the command to run.
  terminal.session =
      std::make_unique<TerminalSession>(server, folder,
                                        std::vector<std::string>{"/usr/bin/xterm",
                                                                 "-geometry",
                                                                 "80x25",
                                                                 "-fa",
                                                                 "DejaVu Sans Mono",
                                                                 "-fs",
                                                                 "9",
                                                                 "-tn",
                                                                 "xterm-256color",
                                                                 "-xrm",
                                                                 print,
                                                                 "-xrm",
                                                                 "XTerm*printAttributes: 2",
                                                                 "-xrm",
                                                                 "XTerm*printerAutoClose: true",
                                                                 "-xrm",
                                                                 "XTerm*metaSendsEscape: true",
                                                                 "-xrm",
                                                                 kXtermTranslations,
                                                                 "-e"},
                                        With(ProgramEnvironment(), {{"COLORTERM", ""}}));
  // The session lives on the heap, so its address stays the same when the RunningTerminal is moved
  // to the caller.
  terminal.reader = XtermPrintReader(*terminal.session, folder);
  return terminal;
}

RunningTerminal Kitty(DisplayServer& server, const std::string& folder) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before kitty starts and reads it. The sizes 80c and 25c count cells and apply only with
  // remember_window_size off. linux_display_server keeps kitty on X11, where the session looks for
  // its window, and allow_remote_control lets the reader ask for the text.
  std::ofstream(folder + "/kitty.conf") << "clear_all_shortcuts yes\n"
                                           "font_family DejaVu Sans Mono\nfont_size 9\n"
                                           "remember_window_size no\n"
                                           "initial_window_width 80c\ninitial_window_height 25c\n"
                                           "window_padding_width 0\nplacement_strategy top-left\n"
                                           "enable_audio_bell no\ncursor_blink_interval 0\n"
                                           "update_check_interval 0\nlinux_display_server x11\n"
                                           "shell_integration disabled\nallow_remote_control yes\n";
  RunningTerminal terminal;
  // One path serves both sides: kitty listens on it and the reader connects to it.
  std::string socket = folder + "/kitty.sock";
  // No -e is needed here: kitty takes the first argument that is not an option as the command to
  // run.
  terminal.session = std::make_unique<TerminalSession>(
      server, folder,
      std::vector<std::string>{"/usr/bin/kitty", "--config", folder + "/kitty.conf", "--listen-on",
                               "unix:" + socket},
      With(ProgramEnvironment(), {{"KITTY_CONFIG_DIRECTORY", folder}}));
  terminal.reader = KittyTextReader(socket);
  return terminal;
}

// xfce4-terminal keeps F1 (help), F10 (menu), F11 (full screen) and the mnemonics for itself.
void WriteVteConfiguration(const std::string& folder) {
  // An ofstream creates no directories, and xfce4-terminal looks for its files under
  // xfce4/terminal in XDG_CONFIG_HOME, which Vte points at this folder.
  std::filesystem::create_directories(folder + "/xfce4/terminal");
  std::ofstream(folder + "/xfce4/terminal/terminalrc")
      << "[Configuration]\nShortcutsNoMenukey=TRUE\nShortcutsNoMnemonics=TRUE\n"
         "ShortcutsNoHelpkey=TRUE\nMiscMenubarDefault=FALSE\nMiscToolbarDefault=FALSE\n"
         "ScrollingBar=TERMINAL_SCROLLBAR_NONE\nMiscCursorBlinks=FALSE\n";
  // An empty accelerator leaves the menu action in place but takes its key away, so F11 and F1 go
  // through to the program.
  std::ofstream(folder + "/xfce4/terminal/accels.scm")
      << "(gtk_accel_path \"<Actions>/terminal-window/fullscreen\" \"\")\n"
         "(gtk_accel_path \"<Actions>/terminal-window/contents\" \"\")\n";
}

RunningTerminal Vte(DisplayServer& server, const std::string& folder) {
  // The files have to be there before the session starts, as the terminal reads them while it
  // starts.
  WriteVteConfiguration(folder);
  RunningTerminal terminal;
  // Without --disable-server the command could hand its window to an instance already running and
  // exit, which TerminalSession would report as ended at start. -x takes the rest of the line as
  // the command.
  terminal.session = std::make_unique<TerminalSession>(
      server, folder,
      std::vector<std::string>{"/usr/bin/xfce4-terminal", "--disable-server", "--geometry", "80x25",
                               "--hide-menubar", "--hide-toolbar", "--hide-scrollbar",
                               "--hide-borders", "--font", "DejaVu Sans Mono 9", "-x"},
      With(ProgramEnvironment(), {{"XDG_CONFIG_HOME", folder}}));
  terminal.reader = PictureReader(server, *terminal.session);
  return terminal;
}

RunningTerminal Alacritty(DisplayServer& server, const std::string& folder) {
  // With no padding, the 80x25 cells begin at the window's top left corner.
  std::ofstream(folder + "/alacritty.yml") << "window:\n  dimensions:\n    columns: 80\n"
                                              "    lines: 25\n  padding:\n    x: 0\n    y: 0\n"
                                              "font:\n  normal:\n    family: DejaVu Sans Mono\n"
                                              "  size: 9\n";
  RunningTerminal terminal;
  terminal.session = std::make_unique<TerminalSession>(
      server, folder,
      std::vector<std::string>{"/usr/bin/alacritty", "--config-file", folder + "/alacritty.yml",
                               "-e"},
      ProgramEnvironment());
  terminal.reader = PictureReader(server, *terminal.session);
  return terminal;
}

// foot's bindings all left out, so that Shift with PgUp, PgDn and Ins and Ctrl with + - 0 reach the
// program.
constexpr const char* kFootBindings[] = {"scrollback-up-page",
                                         "scrollback-up-half-page",
                                         "scrollback-up-line",
                                         "scrollback-down-page",
                                         "scrollback-down-half-page",
                                         "scrollback-down-line",
                                         "scrollback-home",
                                         "scrollback-end",
                                         "clipboard-copy",
                                         "clipboard-paste",
                                         "primary-paste",
                                         "search-start",
                                         "font-increase",
                                         "font-decrease",
                                         "font-reset",
                                         "spawn-terminal",
                                         "minimize",
                                         "maximize",
                                         "fullscreen",
                                         "show-urls-launch",
                                         "show-urls-persistent",
                                         "show-urls-copy",
                                         "prompt-prev",
                                         "prompt-next",
                                         "unicode-input"};

RunningTerminal Foot(DisplayServer& server, const std::string& folder) {
  std::ofstream config(folder + "/foot.ini");
  config << "font=DejaVu Sans Mono:size=9\npad=0x0\n[cursor]\nblink=no\n[key-bindings]\n";
  for (const char* binding : kFootBindings) config << binding << "=none\n";
  // The named stream would stay open until the function returns, so it is closed here to get the
  // whole file onto disk before foot reads it.
  config.close();
  RunningTerminal terminal;
  // The configuration names no window size: that follows from the compositor's output, 80 * 7 =
  // 560 by 25 * 15 = 375 pixels. foot takes the arguments after its options as the command.
  terminal.session = std::make_unique<TerminalSession>(
      server, folder, std::vector<std::string>{"/usr/bin/foot", "--config", folder + "/foot.ini"},
      ProgramEnvironment());
  terminal.reader = PictureReader(server, *terminal.session);
  return terminal;
}

}  // namespace

// The caller owns the server and must keep it longer than the sessions on it, since
// TerminalSession holds a reference to it.
std::unique_ptr<DisplayServer> StartDisplayServer(TerminalKind kind) {
  // 80x25 cells of DejaVu Sans Mono 9 at 96 dpi, 7x15 pixels each.
  if (kind == TerminalKind::kFoot) return std::make_unique<WaylandCompositor>(560, 375);
  return std::make_unique<XServer>();
}

const char* TerminalName(TerminalKind kind) {
  switch (kind) {
    case TerminalKind::kXterm:
      return "xterm";
    case TerminalKind::kKitty:
      return "kitty";
    case TerminalKind::kVte:
      return "xfce4-terminal";
    case TerminalKind::kAlacritty:
      return "alacritty";
    case TerminalKind::kFoot:
      return "foot";
  }
  // Reached only for a value outside the enumeration; the switch has no default, so that compilers
  // can warn about a missing kind.
  return "";
}

// A failed start is not an error here: the result then still has a session and a reader, and the
// caller has to ask session->Usable() before using them.
RunningTerminal StartTerminal(TerminalKind kind, DisplayServer& server, const std::string& folder) {
  switch (kind) {
    case TerminalKind::kXterm:
      return Xterm(server, folder);
    case TerminalKind::kKitty:
      return Kitty(server, folder);
    case TerminalKind::kVte:
      return Vte(server, folder);
    case TerminalKind::kAlacritty:
      return Alacritty(server, folder);
    case TerminalKind::kFoot:
      return Foot(server, folder);
  }
  // For a value outside the enumeration both pointers are null.
  return {};
}

// A kind added to the enumeration counts as not reporting until it is named here.
bool ReportsLiveStates(TerminalKind kind) {
  return kind == TerminalKind::kKitty || kind == TerminalKind::kFoot;
}

}  // namespace zifra::test
