/*
 * Runs a program under test against a script of input and a simulated clock, and records what the
 * program shows, prints, plays and asks for. Steps sit in a queue, each with a delay that counts
 * from the moment the previous step was taken. The clock does not follow real time: it moves when
 * the program polls, sleeps, plays a tone or reads input ahead of its time. A run is cut short by
 * exceptions that reach the test: the script's stop, an exhausted script or the program's end.
 */
#include "platform/virtual/virtual_devices.h"

#include "platform/platform.h"

namespace zifra::platform {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;

// The slice a real key-pending test sleeps when no key waits.
constexpr int kPollSliceMs = 50;
// Polls with an empty script before the test is failed: ten seconds of waiting.
constexpr int kIdlePollLimit = 200;

}  // namespace

VirtualDevices::VirtualDevices() {
  // SetTime ignores the weekday given last; Now works it out from the date, here 2 for a Tuesday.
  SetTime(LocalTime{2026, 12, 22, 10, 0, 0, 0, 2});
  SetMemory(0xF000, 0xFFF5, "06/15/92");
  SetMemory(0xF000, 0xFFFE, "\xFC");
}

void VirtualDevices::Install() {
  // Without the qualifier the call would find this member, which takes no arguments. The same
  // object serves as all seven devices.
  platform::Install(Devices{this, this, this, this, this, this, this});
}

void VirtualDevices::Push(const InputEvent& event, int delay_ms) {
  // Waits collected by PushWait go into this one step and are then used up: a wait of 500 and a
  // key with the usual 200 make a delay of 700 ms.
  script_.push_back(Step{false, event, delay_ms + extra_delay_ms_});
  extra_delay_ms_ = 0;
}

void VirtualDevices::PushKey(std::uint16_t code, int delay_ms) {
  Push(InputEvent::OfKey(code), delay_ms);
}

void VirtualDevices::Type(std::string_view cp437) {
  // The cast keeps CP437 codes above 127 from turning negative where char is signed.
  for (char ch : cp437) PushKey(BiosCodeForChar(static_cast<std::uint8_t>(ch), Layout::kGerman));
}

void VirtualDevices::Paste(std::string_view cp437) {
  int delay_ms = kUserDelayMs;
  for (char ch : cp437) {
    Push(InputEvent::OfKey(BiosCodeForChar(static_cast<std::uint8_t>(ch), Layout::kGerman), true),
         delay_ms);
    // Only the first key waits for the user; with delay 0 each later one is due the moment its
    // predecessor is taken.
    delay_ms = 0;
  }
}

void VirtualDevices::PushMouse(const MouseEvent& event, int delay_ms) {
  Push(InputEvent::OfMouse(event), delay_ms);
}

void VirtualDevices::PushClick(int column, int row, int button) {
  MouseEvent press;
  press.button = button;
  press.column = column;
  press.row = row;
  PushMouse(press);
  press.action = MouseEvent::Action::kRelease;
  PushMouse(press, kClickMs);
}

void VirtualDevices::PushPointer(int column, int row, int button) {
  if (button >= 4) {
    PushWheel(column, row, button == 5);
  } else {
    PushClick(column, row, button);
  }
}

void VirtualDevices::PushWheel(int column, int row, bool down) {
  MouseEvent wheel;
  wheel.action = down ? MouseEvent::Action::kWheelDown : MouseEvent::Action::kWheelUp;
  wheel.button = 0;
  wheel.column = column;
  wheel.row = row;
  PushMouse(wheel);
}

void VirtualDevices::PushWait(int milliseconds) {
  extra_delay_ms_ += milliseconds;
}

void VirtualDevices::PushStop() {
  script_.push_back(Step{true, {}, kUserDelayMs + extra_delay_ms_});
  extra_delay_ms_ = 0;
}

// Mouse events count as well; only stops are left out.
std::size_t VirtualDevices::KeysLeft() const {
  std::size_t keys = 0;
  for (const Step& step : script_) keys += step.stop ? 0 : 1;
  return keys;
}

void VirtualDevices::SetTime(const LocalTime& time) {
  using namespace std::chrono;
  auto date = sys_days{year{time.year} / month{static_cast<unsigned>(time.month)} /
                       day{static_cast<unsigned>(time.day)}};
  now_ = date + hours{time.hour} + minutes{time.minute} + seconds{time.second} +
         milliseconds{time.hundredths * 10};
  // The delay of the front step starts again at the new time. Otherwise a clock set forward would
  // make it due at once, and one set back would hold it off.
  last_taken_ = now_;
}

void VirtualDevices::SetEnvironment(const std::string& name, const std::string& value) {
  environment_[name] = value;
}

void VirtualDevices::AddFile(const std::string& path, const std::string& contents) {
  files_[path] = contents;
}

void VirtualDevices::AddUnreadableFile(const std::string& path) {
  // The path also needs an entry among the files, so that Entry reports a file while ReadFile
  // fails.
  files_[path] = "";
  unreadable_.insert(path);
}

void VirtualDevices::AddDirectory(const std::string& path) {
  directories_.insert(path);
}

void VirtualDevices::Present(const ScreenBuffer& screen, const HardwareCursor&) {
  ++presents;
  presented = screen;
}

bool VirtualDevices::Due() const {
  // The empty test must come first, as front() needs an element. With the last step taken at 1000
  // ms and a delay of 200, the step is due from 1200 on.
  return !script_.empty() &&
         now_ >= last_taken_ + std::chrono::milliseconds{script_.front().delay_ms};
}

void VirtualDevices::StopIfDue() {
  if (Due() && script_.front().stop) {
    // The stop is removed before the throw, so a test that catches it can let the program go on
    // with the steps behind it.
    script_.pop_front();
    last_taken_ = now_;
    throw ScriptStopped{};
  }
}

// Stops are dealt with first, so a step still due below is real input. The time that passes here
// counts only for the next call: with a delay of 200 ms, four sleeping polls return false and the
// fifth returns true.
bool VirtualDevices::KeyPending(bool may_sleep) {
  StopIfDue();
  if (Due()) return true;
  // A test that finds no key takes the host's slice only where the host would sleep; a busy
  // poll between drawing still lets a little time pass, as it does on a real machine.
  Advance(may_sleep ? kPollSliceMs : 1);
  // Only sleeping polls with an empty script count, and only ReadInput resets the count; the 201st
  // throws, so a program that polls forever cannot hang the test.
  if (script_.empty() && may_sleep && ++idle_polls_ > kIdlePollLimit) throw KeysExhausted();
  return false;
}

InputEvent VirtualDevices::ReadInput() {
  if (script_.empty()) throw KeysExhausted();
  // Instead of waiting, the clock jumps to the moment the step is due. A step already overdue
  // leaves it alone, so time never runs backwards here.
  if (!Due()) now_ = last_taken_ + std::chrono::milliseconds{script_.front().delay_ms};
  StopIfDue();
  InputEvent event = script_.front().event;
  script_.pop_front();
  last_taken_ = now_;
  idle_polls_ = 0;
  return event;
}

// Looks without taking and without moving the clock. A due stop is hidden as null, and the pointer
// is good only until ReadInput removes the step.
const InputEvent* VirtualDevices::NextInput() {
  return Due() && !script_.front().stop ? &script_.front().event : nullptr;
}

void VirtualDevices::Advance(int milliseconds) {
  now_ += std::chrono::milliseconds{milliseconds};
}

LocalTime VirtualDevices::Now() {
  using namespace std::chrono;
  // Rounding down to midnight splits the time into a date and a time of day; 10 ms make one
  // hundredth.
  auto day_start = floor<days>(now_);
  year_month_day date{day_start};
  hh_mm_ss time{now_ - day_start};
  return LocalTime{static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())),
                   static_cast<int>(time.hours().count()),
                   static_cast<int>(time.minutes().count()),
                   static_cast<int>(time.seconds().count()),
                   static_cast<int>(time.subseconds().count() / 10),
                   static_cast<int>(weekday{day_start}.c_encoding())};
}

void VirtualDevices::Sleep(int milliseconds) {
  Advance(milliseconds);
}

void VirtualDevices::Tone(int hertz, int milliseconds) {
  tones.push_back(ToneRecord{hertz, milliseconds});
  // The tone blocks for its whole length, so a long one can make the next step due.
  Advance(milliseconds);
}

int VirtualDevices::Write(std::string_view bytes) {
  // A set failure code is returned before anything is recorded, so failed bytes appear in neither
  // the printed text nor the list.
  if (printer_write_result != 0) return printer_write_result;
  printed.append(bytes);
  if (in_list) list_bytes_.append(bytes);
  return 0;
}

void VirtualDevices::BeginList(bool abortable) {
  in_list = true;
  list_abortable = abortable;
  list_bytes_.clear();
}

// A list that was broken off is only counted; its bytes remain in printed but never become a job.
int VirtualDevices::EndList(bool complete) {
  in_list = false;
  if (complete) {
    jobs.push_back(list_bytes_);
  } else {
    ++dropped_lists;
  }
  list_bytes_.clear();
  return 0;
}

std::string VirtualDevices::Environment(std::string_view name) {
  auto found = environment_.find(name);
  return found == environment_.end() ? std::string() : found->second;
}

EntryKind VirtualDevices::Entry(std::string_view path) {
  // Noted before the lookup, so questions about missing paths are recorded too.
  entries_asked.emplace_back(path);
  if (files_.contains(path)) return EntryKind::kFile;
  if (directories_.contains(path)) return EntryKind::kDirectory;
  return EntryKind::kMissing;
}

bool VirtualDevices::ReadFile(std::string_view path, std::string& contents, std::size_t limit) {
  // Both records are made even when the read then fails. A failed read leaves contents untouched;
  // a file longer than limit is cut there and still succeeds.
  presented_at_read = presented;
  read_limit = limit;
  auto found = files_.find(path);
  if (found == files_.end() || unreadable_.contains(path)) return false;
  contents = found->second.substr(0, limit);
  return true;
}

void VirtualDevices::Exit(int code, const ScreenBuffer& screen, const HardwareCursor& cursor) {
  exit_screen = screen;
  exit_cursor = cursor;
  // The throw carries control back to the test, since this function must not return to its caller.
  throw ProgramEnded{code};
}

}  // namespace zifra::platform
