// The PC the program believes it runs on, one interface per kind of device. The host
// implementations make a Linux terminal and Linux facts into these devices; the virtual ones
// are deterministic doubles for tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zifra::platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kScreenBytes = kColumns * kRows * 2;

// The text screen buffer: per cell the character byte, then the attribute byte, in row order.
using ScreenBuffer = std::array<std::uint8_t, kScreenBytes>;

// The hardware cursor: absolute 1-based cell and whether its shape makes it visible.
struct HardwareCursor {
  int column = 1;
  int row = 1;
  bool visible = true;
  bool operator==(const HardwareCursor&) const = default;
};

// Console hardware: shows the screen buffer and answers the display type.
class Display {
 public:
  virtual ~Display() = default;
  // Shows the buffer; called when the program is about to wait, never per character.
  virtual void Present(const ScreenBuffer& screen, const HardwareCursor& cursor) = 0;
  virtual void Bell() = 0;
  // True when the adapter is monochrome (equipment word bits 4 and 5 both set).
  virtual bool IsMonochrome() const = 0;
};

// BIOS keyboard service: 16-bit codes, scan code in the high byte, character in the low byte.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key waits. When none does and may_sleep is set (the program polls without having
  // changed the screen since its last test, so it is waiting), it sleeps a short slice first (at
  // most 50 ms and never past the next change of the second), so that polling loops do not spin;
  // without may_sleep it answers at once, so that drawing that polls for keys stays fast.
  virtual bool KeyPending(bool may_sleep) = 0;
  // Waits for a key and takes it.
  virtual std::uint16_t ReadKey() = 0;
  // The status bytes at 0040:0017 and 0040:0096.
  virtual std::uint8_t ShiftFlags() = 0;
  virtual std::uint8_t ExtendedShiftFlags() = 0;
};

struct LocalTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  int weekday = 0;  // 0 is Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  // Waits the given number of milliseconds.
  virtual void Sleep(int milliseconds) = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds a tone and waits its whole duration.
  virtual void Tone(int hertz, int milliseconds) = 0;
  virtual void Silence() = 0;
};

// The first parallel port: a raw byte stream with the BIOS status and the control register.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Writes bytes; the result is 0 on success, else a non-zero I/O result.
  virtual int Write(std::string_view bytes) = 0;
  // The BIOS printer status byte (interrupt 17h function 02h).
  virtual std::uint8_t Status() = 0;
  // Writes the control register (port 37Ah).
  virtual void WriteControl(std::uint8_t value) = 0;
};

// Raw questions about the machine; their meaning is decided by the program.
class Machine {
 public:
  virtual ~Machine() = default;
  virtual std::uint16_t EquipmentWord() = 0;
};

enum class EntryKind { kMissing, kFile, kDirectory };

// The running process: command line, environment, files and program end.
class System {
 public:
  virtual ~System() = default;
  virtual int ArgumentCount() = 0;
  // The value of an environment variable, empty when it is not set.
  virtual std::string Environment(std::string_view name) = 0;
  virtual EntryKind Entry(std::string_view path) = 0;
  // Reads a whole file; false when it cannot be read.
  virtual bool ReadFile(std::string_view path, std::string& contents) = 0;
  // Where the program's own data files lie when they are not in the current directory or on PATH.
  virtual std::string DataDirectory() = 0;
  virtual void SetBreakChecking(bool on) = 0;
  // Ends the program; what is on the screen stays visible afterwards.
  [[noreturn]] virtual void Exit(int code, const ScreenBuffer& screen,
                                 const HardwareCursor& cursor) = 0;
};

}  // namespace zifra::platform
