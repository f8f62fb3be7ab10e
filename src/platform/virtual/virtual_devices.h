// Deterministic doubles of every device for tests: scripted keys and mouse events, a clock the test
// controls, captured beeps, bell, printer bytes and program end.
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
#include "platform/virtual/virtual_machine.h"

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
  // Pasted text: its keys arrive at once, one after the other, marked as pasted.
  void Paste(std::string_view cp437);
  // Mouse events in cells of the screen. A click is a press and, a moment later, its release.
  static constexpr int kClickMs = 80;
  void PushMouse(const MouseEvent& event, int delay_ms = kUserDelayMs);
  void PushClick(int column, int row, int button = 1);
  void PushWheel(int column, int row, bool down);
  // A click with button 1 to 3, or with 4 and 5 a notch of the wheel up or down, as X numbers
  // the wheel's buttons.
  void PushPointer(int column, int row, int button);
  void PushWait(int milliseconds);
  // Stops the program once it waits for a key there, so that a test can look at the screen.
  void PushStop();
  std::size_t KeysLeft() const;

  void SetTime(const LocalTime& time);
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }
  void SetArgumentCount(int count) { argument_count_ = count; }
  void SetEnvironment(const std::string& name, const std::string& value);
  void AddFile(const std::string& path, const std::string& contents);
  // A file that is there but fails to read, as on a bad disk.
  void AddUnreadableFile(const std::string& path);
  void AddDirectory(const std::string& path);

  // What the program did.
  int bells = 0;
  int presents = 0;
  int progress_offers = 0;
  ScreenBuffer presented{};
  // What was shown when a file was last read, and how much of it the program asked for.
  ScreenBuffer presented_at_read{};
  std::size_t read_limit = 0;
  std::vector<ToneRecord> tones;
  std::string printed;
  // The bytes of each complete list, one entry a job, and how many lists ended without one.
  std::vector<std::string> jobs;
  int dropped_lists = 0;
  bool in_list = false;
  bool list_abortable = false;
  std::uint8_t printer_status = 0x90;  // not busy, selected
  std::vector<std::uint8_t> control_writes;
  bool break_checking = true;
  std::vector<std::string> entries_asked;
  ScreenBuffer exit_screen{};
  HardwareCursor exit_cursor;

  // Display
  void Present(const ScreenBuffer& screen, const HardwareCursor& cursor) override;
  void PresentIfDue(const ScreenBuffer&, const HardwareCursor&) override { ++progress_offers; }
  void Bell() override { ++bells; }
  bool IsMonochrome() const override { return monochrome_; }
  void Copy(std::string_view utf8) override { copied.emplace_back(utf8); }
  std::vector<std::string> copied;
  // Keyboard
  bool KeyPending(bool may_sleep) override;
  InputEvent ReadInput() override;
  const InputEvent* NextInput() override;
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
  void BeginList(bool abortable) override;
  int EndList(bool complete) override;
  std::string ListFile() override { return list_file; }
  int printer_write_result = 0;
  std::string list_file;
  // Machine: an AT with the answers in machine; the BIOS date is 06/15/92.
  VirtualMachineFacts machine;
  void SetMemory(std::uint16_t segment, std::uint16_t offset, std::string_view bytes);
  std::uint16_t EquipmentWord() override;
  std::uint16_t ConventionalMemoryKb() override { return machine.conventional_kb; }
  std::uint16_t ProgramSegment() override { return machine.program_segment; }
  std::uint8_t MemoryByte(std::uint16_t segment, std::uint16_t offset) override;
  std::uint32_t InterruptVector(std::uint8_t number) override;
  DosVersionNumber DosVersion() override { return machine.dos_version; }
  bool VerifyFlag() override { return machine.verify; }
  bool BreakFlag() override { return machine.break_flag; }
  std::optional<DriveSpace> CurrentDriveSpace() override;
  std::uint8_t CurrentDrive() override { return machine.current_drive; }
  void SelectDrive(std::uint8_t drive) override;
  std::uint8_t LastDrive() override { return machine.last_drive; }
  std::optional<std::uint8_t> HardDiskCount() override;
  std::optional<std::uint16_t> MouseButtons() override;
  void WriteGamePort(std::uint8_t value) override;
  std::uint8_t ReadGamePort() override;
  bool ExtendedKeyboardService() override { return machine.extended_keyboard_service; }
  std::optional<bool> RepeatLosesPrefix() override;
  std::optional<int> PrefetchQueueBytes() override {
    return machine.processor.prefetch_queue_bytes;
  }
  std::optional<std::uint8_t> ShiftFFBy32() override { return machine.processor.shift_ff_by_32; }
  std::optional<bool> PushStoresDecrementedSp() override {
    return machine.processor.push_stores_decremented_sp;
  }
  std::optional<std::uint32_t> Flags() override;
  std::optional<std::uint32_t> FlagsAfterWrite(std::uint32_t value) override;
  std::uint16_t FpuControlWordAfterInit() override { return machine.processor.fpu_control_word; }
  std::partial_ordering FpuInfinityOrder() override { return machine.processor.fpu_infinity_order; }
  std::uint8_t XmsInstallationCheck() override { return machine.xms.installation_check; }
  void CallXmsDriver(RegisterSet& registers) override;
  void CallEms(RegisterSet& registers) override;
  bool CmosPresent() override { return machine.cmos_present; }
  std::uint8_t ReadCmos(std::uint8_t reg) override { return machine.cmos[reg & 0x7F]; }
  // System
  int ArgumentCount() override { return argument_count_; }
  std::string Environment(std::string_view name) override;
  EntryKind Entry(std::string_view path) override;
  bool ReadFile(std::string_view path, std::string& contents, std::size_t limit) override;
  void SetBreakChecking(bool on) override { break_checking = on; }
  std::string DataDirectory() override { return data_directory; }
  std::string data_directory;
  [[noreturn]] void Exit(int code, const ScreenBuffer& screen,
                         const HardwareCursor& cursor) override;

 private:
  struct Step {
    bool stop;
    InputEvent event;
    int delay_ms;
  };

  void Push(const InputEvent& event, int delay_ms);
  void Ask(std::string_view question);
  // True when the next step's time has come.
  bool Due() const;
  // The due step is a stop: end the run here.
  void StopIfDue();
  void Advance(int milliseconds);

  std::deque<Step> script_;
  std::string list_bytes_;
  std::chrono::sys_time<std::chrono::milliseconds> now_;
  // When the program took the last key; the next step is due its delay later.
  std::chrono::sys_time<std::chrono::milliseconds> last_taken_;
  int extra_delay_ms_ = 0;
  int idle_polls_ = 0;
  bool monochrome_ = false;
  int argument_count_ = 0;
  std::map<std::string, std::string, std::less<>> environment_;
  std::map<std::string, std::string, std::less<>> files_;
  std::set<std::string, std::less<>> unreadable_;
  std::set<std::string, std::less<>> directories_;
};

}  // namespace zifra::platform
