// The PC the program believes it runs on, one interface per kind of device. The host
// implementations make a Linux terminal and Linux facts into these devices; the virtual ones
// are deterministic doubles for tests.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zifra::platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kScreenBytes = kColumns * kRows * 2;

// The text screen buffer: per cell the character byte, then the attribute byte, in row order.
using ScreenBuffer = std::array<std::uint8_t, kScreenBytes>;
// Where a cell's character byte stands in a ScreenBuffer (column and row from 1); its attribute
// byte follows.
constexpr std::size_t CellOffset(int column, int row) {
  return static_cast<std::size_t>(((row - 1) * kColumns + (column - 1)) * 2);
}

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
  // Called while the program works on without waiting: shows the buffer only where the work
  // has gone on long enough that its progress should be seen.
  virtual void PresentIfDue(const ScreenBuffer& screen, const HardwareCursor& cursor) = 0;
  virtual void Bell() = 0;
  // True when the adapter is monochrome (equipment word bits 4 and 5 both set).
  virtual bool IsMonochrome() const = 0;
  // Puts UTF-8 text on the clipboard of the desktop the screen is shown on, where it has one.
  virtual void Copy(std::string_view utf8) = 0;
};

// A report of the mouse, in cells of the screen.
struct MouseEvent {
  // kDrag: the pointer moved with a button held.
  enum class Action : std::uint8_t { kPress, kRelease, kDrag, kWheelUp, kWheelDown };
  Action action = Action::kPress;
  int button = 1;  // 1 left, 2 middle, 3 right; 0 for the wheel
  // The 1-based cell of the 80x25 screen; 0 and 0 outside it (the margin of a larger terminal).
  int column = 0, row = 0;
  bool shift = false, alt = false, ctrl = false;
  bool operator==(const MouseEvent&) const = default;
};

// What waits in the keyboard's queue, in arrival order: a key, or a mouse event.
struct InputEvent {
  std::uint16_t key = 0;  // the BIOS key code when mouse is empty
  // The key came from a paste, not from a key press.
  bool pasted = false;
  std::optional<MouseEvent> mouse;

  static InputEvent OfKey(std::uint16_t code, bool pasted = false) {
    InputEvent event;
    event.key = code;
    event.pasted = pasted;
    return event;
  }
  static InputEvent OfMouse(const MouseEvent& mouse) {
    InputEvent event;
    event.mouse = mouse;
    return event;
  }
  bool operator==(const InputEvent&) const = default;
};

// BIOS keyboard service: 16-bit codes, scan code in the high byte, character in the low byte.
// Mouse events wait in the same queue as keys.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key or a mouse event waits. When none does and may_sleep is set (the program polls
  // without having changed the screen since its last test, so it is waiting), it sleeps first until
  // something can change what is shown (input, the next change of the second, or sooner where a
  // state the program reads changes without input), so that polling loops do not spin; without
  // may_sleep it answers at once, so that drawing that polls for keys stays fast.
  virtual bool KeyPending(bool may_sleep) = 0;
  // Waits for a key or a mouse event and takes it.
  virtual InputEvent ReadInput() = 0;
  // The event that waits first, left waiting; null when none waits.
  virtual const InputEvent* NextInput() = 0;
  // Waits for a key and takes it; mouse events before it are dropped.
  std::uint16_t ReadKey() {
    for (;;) {
      InputEvent event = ReadInput();
      if (!event.mouse) return event.key;
    }
  }
  bool MouseNext() {
    const InputEvent* next = NextInput();
    return next != nullptr && next->mouse.has_value();
  }
  bool PastedNext() {
    const InputEvent* next = NextInput();
    return next != nullptr && next->pasted;
  }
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

// The first parallel port: a raw byte stream with the BIOS status and the control register, told
// where a printed list begins and ends so that a list can be one job.
class PrinterPort {
 public:
  // Write's answer when a key arrived while the printer held an abortable list's bytes up. The
  // port keeps every byte it was given; an empty write goes on sending them.
  static constexpr int kHeldForKey = -1;

  virtual ~PrinterPort() = default;
  // Writes bytes; the result is 0 on success, kHeldForKey, else a non-zero I/O result.
  virtual int Write(std::string_view bytes) = 0;
  // The BIOS printer status byte (interrupt 17h function 02h).
  virtual std::uint8_t Status() = 0;
  // Writes the control register (port 37Ah).
  virtual void WriteControl(std::uint8_t value) = 0;
  // A list begins: what is written until its end is one job. Only an abortable list's writes
  // answer kHeldForKey.
  virtual void BeginList(bool abortable) = 0;
  // The list ends; only a complete one is sent as a job. The result is Write's: a complete list
  // whose job cannot be sent fails.
  virtual int EndList(bool complete) = 0;
  // The file that the last complete list went into (UTF-8); empty when it went to a device, a
  // command or a print queue.
  virtual std::string ListFile() = 0;
};

// The ten 16-bit registers of a BIOS, DOS or driver call, in this order. The carry is bit 0 of
// the flags.
struct RegisterSet {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
};

struct DosVersionNumber {
  std::uint8_t major = 0;
  std::uint8_t minor = 0;
};

// Size and free space of a drive in bytes; wider than a DOS reply, so large disks stay right.
struct DriveSpace {
  std::int64_t total_bytes = 0;
  std::int64_t free_bytes = 0;
};

// Raw questions about the machine; their meaning is decided by the program. Each answers one
// BIOS, DOS, driver, port or processor question and nothing more.
class Machine {
 public:
  virtual ~Machine() = default;
  // Interrupt 11h.
  virtual std::uint16_t EquipmentWord() = 0;
  // Interrupt 12h: conventional memory in KB.
  virtual std::uint16_t ConventionalMemoryKb() = 0;
  // The paragraph at which the program's own memory block begins.
  virtual std::uint16_t ProgramSegment() = 0;
  // A byte of memory, such as the BIOS date at F000:FFF5 or a driver's device header.
  virtual std::uint8_t MemoryByte(std::uint16_t segment, std::uint16_t offset) = 0;
  // An interrupt vector as the system had it before the program started: segment in the high
  // word, offset in the low word.
  virtual std::uint32_t InterruptVector(std::uint8_t number) = 0;

  // DOS functions 30h, 54h and 33h (AL = 0).
  virtual DosVersionNumber DosVersion() = 0;
  virtual bool VerifyFlag() = 0;
  virtual bool BreakFlag() = 0;
  // DOS function 36h for the current drive; empty for an invalid drive.
  virtual std::optional<DriveSpace> CurrentDriveSpace() = 0;
  // DOS functions 19h and 0Eh: drive numbers from 0 (A:). Selecting an invalid drive changes
  // nothing.
  virtual std::uint8_t CurrentDrive() = 0;
  virtual void SelectDrive(std::uint8_t drive) = 0;
  // LASTDRIVE from DOS's list of lists: 1 is A:.
  virtual std::uint8_t LastDrive() = 0;

  // Interrupt 13h function 08h for the first hard disk: the number of hard disks, empty when
  // the service does not answer.
  virtual std::optional<std::uint8_t> HardDiskCount() = 0;
  // Interrupt 33h function 0 (reset): the number of buttons, empty without a mouse driver.
  virtual std::optional<std::uint16_t> MouseButtons() = 0;
  // The game port 201h.
  virtual void WriteGamePort(std::uint8_t value) = 0;
  virtual std::uint8_t ReadGamePort() = 0;
  // Whether the keyboard BIOS has the extended functions (interrupt 16h function 12h).
  virtual bool ExtendedKeyboardService() = 0;

  // The processor's own behaviour; each answer is empty where the test cannot run here.
  // A repeated load with a segment prefix, interrupted: true when the count was left unfinished.
  virtual std::optional<bool> RepeatLosesPrefix() = 0;
  // Instruction bytes fetched ahead of execution.
  virtual std::optional<int> PrefetchQueueBytes() = 0;
  // The byte FFh shifted left by a count of 32 in CL.
  virtual std::optional<std::uint8_t> ShiftFFBy32() = 0;
  // True when pushing the stack pointer stores the value after the decrement.
  virtual std::optional<bool> PushStoresDecrementedSp() = 0;
  // The flags register, and what it reads after writing a value (the flags are restored).
  virtual std::optional<std::uint32_t> Flags() = 0;
  virtual std::optional<std::uint32_t> FlagsAfterWrite(std::uint32_t value) = 0;
  // The coprocessor's control word stored right after its initialisation, 0 without one.
  virtual std::uint16_t FpuControlWordAfterInit() = 0;
  // How the coprocessor orders -1/0 against 1/0.
  virtual std::partial_ordering FpuInfinityOrder() = 0;

  // Interrupt 2Fh AX = 4300h: AL (80h when an XMS driver is installed).
  virtual std::uint8_t XmsInstallationCheck() = 0;
  // A far call to the XMS driver's entry point.
  virtual void CallXmsDriver(RegisterSet& registers) = 0;
  // Interrupt 67h, the EMS driver.
  virtual void CallEms(RegisterSet& registers) = 0;

  // Whether the machine's CMOS setup memory can be read, and its registers (below 80h).
  virtual bool CmosPresent() = 0;
  virtual std::uint8_t ReadCmos(std::uint8_t reg) = 0;
};

// kOther: a device, FIFO or socket, which is no file to read.
enum class EntryKind { kMissing, kFile, kDirectory, kOther };

// The running process: command line, environment, files and program end.
class System {
 public:
  virtual ~System() = default;
  virtual int ArgumentCount() = 0;
  // The value of an environment variable, empty when it is not set.
  virtual std::string Environment(std::string_view name) = 0;
  virtual EntryKind Entry(std::string_view path) = 0;
  // Reads a file, at most its first limit bytes; false when it is no file or cannot be read.
  virtual bool ReadFile(std::string_view path, std::string& contents, std::size_t limit) = 0;
  // Where the program's own data files lie when they are not in the current directory or on PATH.
  virtual std::string DataDirectory() = 0;
  virtual void SetBreakChecking(bool on) = 0;
  // Ends the program; what is on the screen stays visible afterwards.
  [[noreturn]] virtual void Exit(int code, const ScreenBuffer& screen,
                                 const HardwareCursor& cursor) = 0;
};

}  // namespace zifra::platform
