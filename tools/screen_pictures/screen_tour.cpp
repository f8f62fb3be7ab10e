#include "screen_tour.h"

#include <stdexcept>

#include "manual/manual_lines.h"
#include "platform/console.h"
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
  };
  return tour;
}

Screen Capture(const Picture& picture, const std::string& manual_text) {
  platform::VirtualDevices dev;
  dev.Install();
  ResetModules();
  dev.data_directory = kDataDirectory;
  dev.AddFile(std::string(kDataDirectory) + "/HANDBUCH.TXT", manual_text);
  picture.keys(dev);
  dev.PushStop();
  try {
    shell::StartUp();
    shell::MainLoop();
  } catch (const platform::ScriptStopped&) {
    return Screen{platform::console::Buffer(), platform::console::Cursor()};
  } catch (const platform::KeysExhausted&) {
  } catch (const platform::ProgramEnded&) {
  }
  throw std::runtime_error("the program did not wait after the keys of " + picture.file);
}

}  // namespace zifra::pictures
