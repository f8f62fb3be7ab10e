// Deterministic doubles of every device for tests: scripted keys, a clock the test controls,
// captured beeps, bell, printer bytes and program end.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/keyboard_layout.h"

namespace zifra::platform {

// Thrown when the program waits for a key after the script has run out.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the scripted keys ran out while the program waits") {}
};

// Thrown where the script says stop, once the program waits for a key there.
struct ScriptStopped {};

// Thrown by the virtual program end.
struct ProgramEnded {
  int code;
};

class VirtualDevices final : public Display,
                             public Keyboard,
                             public Clock,
                             public Speaker,
                             public PrinterPort,
                             public Machine,
                             public System {
 public:
  struct ToneRecord {
    int hertz;
    int milliseconds;
  };

  VirtualDevices();

  // Installs these devices as the platform's.
  void Install();

  // Script. A key arrives a short while after the program took the previous one, as a user
  // types after seeing the screen; a key typed ahead arrives at once. A pause lengthens the wait
  // before the next step. Typed text is CP437 on the German layout.
  static constexpr int kUserDelayMs = 200;
  void PushKey(std::uint16_t code, int delay_ms = kUserDelayMs);
  void PushTypeAhead(std::uint16_t code) { PushKey(code, 0); }
  void Type(std::string_view cp437);
  void PushWait(int milliseconds);
  // Stops the program once it waits for a key there, so that a test can look at the screen.
  void PushStop();
  std::size_t KeysLeft() const;

  void SetTime(const LocalTime& time);
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }
  void SetArgumentCount(int count) { argument_count_ = count; }
  void SetEnvironment(const std::string& name, const std::string& value);
  void AddFile(const std::string& path, const std::string& contents);
  void AddDirectory(const std::string& path);

  // What the program did.
  int bells = 0;
  int presents = 0;
  std::vector<ToneRecord> tones;
  std::string printed;
  std::uint8_t printer_status = 0x90;  // not busy, selected
  std::vector<std::uint8_t> control_writes;
  bool break_checking = true;
  std::vector<std::string> entries_asked;
  ScreenBuffer exit_screen{};
  HardwareCursor exit_cursor;

  // Display
  void Present(const ScreenBuffer& screen, const HardwareCursor& cursor) override;
  void Bell() override { ++bells; }
  bool IsMonochrome() const override { return monochrome_; }
  // Keyboard
  bool KeyPending(bool may_sleep) override;
  std::uint16_t ReadKey() override;
  std::uint8_t ShiftFlags() override { return shift_flags; }
  std::uint8_t ExtendedShiftFlags() override { return extended_shift_flags; }
  std::uint8_t shift_flags = 0;
  std::uint8_t extended_shift_flags = 0;
  // Clock
  LocalTime Now() override;
  void Sleep(int milliseconds) override;
  // Speaker
  void Tone(int hertz, int milliseconds) override;
  void Silence() override {}
  // Printer
  int Write(std::string_view bytes) override;
  std::uint8_t Status() override { return printer_status; }
  void WriteControl(std::uint8_t value) override { control_writes.push_back(value); }
  int printer_write_result = 0;
  // Machine
  std::uint16_t EquipmentWord() override;
  // System
  int ArgumentCount() override { return argument_count_; }
  std::string Environment(std::string_view name) override;
  EntryKind Entry(std::string_view path) override;
  bool ReadFile(std::string_view path, std::string& contents) override;
  void SetBreakChecking(bool on) override { break_checking = on; }
  std::string DataDirectory() override { return data_directory; }
  std::string data_directory;
  [[noreturn]] void Exit(int code, const ScreenBuffer& screen,
                         const HardwareCursor& cursor) override;

 private:
  struct Step {
    bool stop;
    std::uint16_t key;
    int delay_ms;
  };

  // True when the next step's time has come.
  bool Due() const;
  // The due step is a stop: end the run here.
  void StopIfDue();
  void Advance(int milliseconds);

  std::deque<Step> script_;
  std::chrono::sys_time<std::chrono::milliseconds> now_;
  // When the program took the last key; the next step is due its delay later.
  std::chrono::sys_time<std::chrono::milliseconds> last_taken_;
  int extra_delay_ms_ = 0;
  int idle_polls_ = 0;
  bool monochrome_ = false;
  int argument_count_ = 0;
  std::map<std::string, std::string, std::less<>> environment_;
  std::map<std::string, std::string, std::less<>> files_;
  std::set<std::string, std::less<>> directories_;
};

}  // namespace zifra::platform
