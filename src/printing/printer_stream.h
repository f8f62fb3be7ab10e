// LPT1 as the print commands see it: a raw byte stream with an I/O result, the BIOS status
// and the initialise pulse through the parallel port's control register, and the bounds of each
// printed list, which Esc may abort.
#pragma once

#include <string_view>

namespace zifra::printing {

// The start-up step: the stream open with a clear I/O result.
void OpenPrinterStream();

// Hands the bytes of one write to the printer. After a failed write nothing more is sent until
// the I/O result has been read, so a list stops where the printer failed; after an abort nothing
// more is sent until the list ends.
void PrinterWrite(std::string_view bytes);

// The code of the first failed write since the last call, 0 when every write went through;
// reading it clears it.
int PrinterIoResult();

// False when the BIOS status reports the printer not ready (bit 6).
bool PrinterReady();

// Pulses the printer's initialise line, so that it drops what it has not printed yet.
void ResetPrinter();

// A list begins, its progress window drawn: the screen is shown before the first byte goes out.
// In an abortable list a key typed meanwhile is looked at before each line and while the printer
// holds a write up: Esc resets the printer and aborts the list, any other key is dropped.
void BeginList(bool abortable);
// Looks at a key typed meanwhile.
void LookAtTypedKey();
bool ListAborted();
// Ends the list; only a complete one (neither aborted nor failed) becomes a job. A job that cannot
// be sent leaves a failed I/O result.
void EndList(bool complete);

}  // namespace zifra::printing
