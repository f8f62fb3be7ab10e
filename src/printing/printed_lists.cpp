#include "printing/printed_lists.h"

#include <functional>
#include <string_view>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "printing/list_lines.h"
#include "printing/print_dialogs.h"
#include "printing/printer_stream.h"
#include "toolkit/help_note.h"

namespace zifra::printing {
namespace {

using toolkit::Text;

// One list to print. The line function is called with 0 to line_count - 1, and only when that line
// is due, so an early stop leaves the rest unbuilt.
struct PrintJob {
  Text title;
  bool abortable;
  Text head;
  int line_count;
  std::function<Pieces(int)> line;
  Pieces tail;
};

void WritePieces(const Pieces& pieces) {
  // The loop needs no check of its own: after a failure or an abort PrinterWrite ignores the
  // remaining pieces.
  for (const Text& piece : pieces) PrinterWrite(piece);
}

// While lines are still being sent, kComplete means that nothing has gone wrong so far.
enum class Outcome { kComplete, kAborted, kFailed };

// Reading the I/O result clears it, so that a failure is reported once.
Outcome SoFar() {
  // The abort is asked first and leaves the I/O result unread.
  if (ListAborted()) return Outcome::kAborted;
  return PrinterIoResult() == 0 ? Outcome::kComplete : Outcome::kFailed;
}

Outcome PrintLines(const PrintJob& job) {
  PrinterWrite(job.head);
  for (int line = 0; line < job.line_count; ++line) {
    LookAtTypedKey();
    if (Outcome so_far = SoFar(); so_far != Outcome::kComplete) return so_far;
    WritePieces(job.line(line));
  }
  WritePieces(job.tail);
  // A printer that fails on the last line must not pass for a finished print.
  return SoFar();
}

// Where a list went into a file: the path's end where the help line cannot hold it all.
void NoteListFile() {
  Text file = Utf8ToCp437(platform::ThePrinter().ListFile());
  if (file.empty()) return;
  Text prefix = Tr("Gedruckt nach ");
  std::size_t room = platform::kColumns - 1 - prefix.size();
  if (file.size() > room) file = "..." + file.substr(file.size() - (room - 3));
  toolkit::PostNote(prefix + file);
}

void Print(const PrintJob& job) {
  if (!ConfirmPrint(job.title)) return;
  if (job.abortable) platform::console::Write(Tr(" <ESC> = Abbruch"));
  BeginList(job.abortable);
  Outcome outcome = PrintLines(job);
  EndList(outcome == Outcome::kComplete);
  // A complete list fails too when it cannot be sent on as a job.
  if (outcome == Outcome::kFailed || PrinterIoResult() != 0) {
    ReportPrintError();
  } else if (outcome == Outcome::kComplete) {
    NoteListFile();
  }
}

}  // namespace

void PrintAsciiTable(bool hexadecimal) {
  Print({.title = Tr("ASCII Tabelle drucken..."),
         .abortable = true,
         .head = ListHeader(hexadecimal ? Tr(", Hexadezimale ASCII Tabelle")
                                        : Tr(", Dezimale ASCII Tabelle")),
         .line_count = kAsciiLines,
         .line = [hexadecimal](int line) { return AsciiTableLine(line, hexadecimal); },
         .tail = {Text(kFormFeed), Text(kLineEnd)}});
}

void PrintColorTable() {
  // The lambda below holds a reference to this vector, which is valid because Print finishes
  // before the function returns.
  std::vector<int> values = ColorTableValues();
  Print({.title = Tr("Farbtabelle drucken..."),
         .abortable = false,
         // TRANSLATORS: up to 14 cells
         .head = ListHeader(Tr(", Farbtabelle")) + ColorTableColumns() + Text(kLineEnd),
         .line_count = static_cast<int>(values.size()),
         .line =
             [&values](int line) { return ColorTableLine(values[static_cast<std::size_t>(line)]); },
         .tail = {}});
}

// The line number is the attribute itself, 0 to 255. AttributeLine adds the form feeds, so the
// tail stays empty.
void PrintColorAttributes() {
  Print({.title = Tr("Farbattribute drucken..."),
         .abortable = true,
         .head = ListHeader(Tr(", Farbattribute")) + AttributeColumns() + Text(kLineEnd),
         .line_count = kAttributeLines,
         .line = AttributeLine,
         .tail = {}});
}

}  // namespace zifra::printing
