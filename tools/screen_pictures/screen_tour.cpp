/*
 * Plays scripted key presses into the program and copies its text screen at the point where the
 * script stops it. Tour holds the scripts as data, and Capture runs one of them: it installs the
 * devices, resets the modules, picks the language, queues the keys, then starts the program. That
 * order matters because module state is global and outlives a single capture.
 */
#include "screen_tour.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "manual/manual_lines.h"
#include "platform/console.h"
#include "platform/messages.h"
#include "printing/printer_stream.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "support/bios_keys.h"
#include "support/toolkit_test.h"
#include "sysinfo/processor.h"

namespace zifra::pictures {
namespace {

using namespace test::keys;
constexpr const char* kDataDirectory = "/usr/share/zifra";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// the caller has to detect the failure.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Press(platform::VirtualDevices& dev, std::initializer_list<std::uint16_t> keys) {
  for (std::uint16_t key : keys) dev.PushKey(key);
}

}  // namespace

void ResetModules() {
  test::ResetToolkitModules();
  shell::ResetShell();
  manual::ResetManual();
  printing::OpenPrinterStream();
  sysinfo::ResetProcessorInfo();
}

// Built on the first call and kept until the program exits, so the returned reference stays valid.
// The lambdas run only when Capture calls them.
const std::vector<Picture>& Tour() {
  using platform::VirtualDevices;
  static const std::vector<Picture> tour = {
      {"desktop", "The desktop with the ZIFRA menu open", [](VirtualDevices&) {}},
      {"character-overview", "F3: the character overview on the letter A",
       [](VirtualDevices& dev) {
         Press(dev, {kF3, kDown, kDown, kRight});
       }},
      {"character-table", "F4: the decimal character table",
       [](VirtualDevices& dev) { Press(dev, {kF4}); }},
      {"keyboard-viewer", "F7: the keyboard viewer after the key a",
       [](VirtualDevices& dev) {
         // The function key is queued before the text, so the window is open by the time the typed
         // characters are read.
         Press(dev, {kF7});
         dev.Type("a");
       }},
      {"base-converter", "F5: the base converter showing 2026",
       [](VirtualDevices& dev) {
         Press(dev, {kF5});
         dev.Type("2026");
       }},
      {"calculator", "F2: the calculator after 12*34=",
       [](VirtualDevices& dev) {
         Press(dev, {kF2});
         dev.Type("12*34=");
       }},
      {"colour-attributes", "Alt-F2: the colour attributes",
       [](VirtualDevices& dev) { Press(dev, {kAltF2}); }},
      {"system-information", "ZIFRA, Systeminfos: the system information of the test machine",
       [](VirtualDevices& dev) {
         Press(dev, {kDown, kEnter, kEnter});
       }},
      {"manual", "F1: the manual viewer", [](VirtualDevices& dev) { Press(dev, {kF1}); }},
      {"desktop-en", "In English: the desktop with the Number Systems menu open",
       [](VirtualDevices& dev) {
         Press(dev, {kRight, kRight});
       },
       true},
      {"character-overview-en", "In English: the character overview on the letter A",
       [](VirtualDevices& dev) {
         Press(dev, {kF3, kDown, kDown, kRight});
       },
       true},
      {"keyboard-viewer-en", "In English: the keyboard viewer after Ctrl F5",
       [](VirtualDevices& dev) {
         // Ctrl F5: scan code 62h, no character.
         Press(dev, {kF7, 0x6200});
       },
       true},
  };
  return tour;
}

Screen Capture(const Picture& picture, const std::string& manual_text) {
  platform::VirtualDevices dev;
  dev.Install();
  ResetModules();
  // Both branches set the language, so a German picture does not depend on whether an English one
  // was captured before it.
  if (!picture.english) {
    platform::SpeakGerman();
  } else if (!platform::Speak(platform::Language::kEnglish, FileText(ZIFRA_CATALOGUE))) {
    throw std::runtime_error("no English catalogue at " ZIFRA_CATALOGUE);
  }
  dev.data_directory = kDataDirectory;
  dev.AddFile(std::string(kDataDirectory) + "/HANDBUCH.TXT", manual_text);
  picture.keys(dev);
  // Queued last: the stop has to follow the picture's own keys.
  dev.PushStop();
  try {
    shell::StartUp();
    shell::MainLoop();
  } catch (const platform::ScriptStopped&) {
    // ScriptStopped is the one successful outcome. The screen and cursor are copied here, while
    // dev still exists.
    return Screen{platform::console::Buffer(), platform::console::Cursor()};
  } catch (const platform::KeysExhausted&) {
  } catch (const platform::ProgramEnded&) {
  }
  // Reached when the keys run out, the program ends itself or MainLoop returns. Other exceptions
  // pass through to the caller unchanged.
  throw std::runtime_error("the program did not wait after the keys of " + picture.file);
}

}  // namespace zifra::pictures
