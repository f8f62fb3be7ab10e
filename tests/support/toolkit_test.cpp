/*
 * Gives each test fresh virtual devices, German texts and reset modules, and turns the exceptions
 * that end a run into a RunEnd value. SetUp may be called again within a test to start another run
 * from the same state, which drops the queued events and files of the run before.
 */
#include "support/toolkit_test.h"

#include "platform/console.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "support/screen.h"
#include "toolkit/copy_source.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/screen_stack.h"
#include "toolkit/windows.h"

namespace zifra::test {

void ResetToolkitModules() {
  platform::console::Reset();
  platform::ResetRunTime();
  toolkit::StartScreenStack();
  toolkit::StartToolkit();
  toolkit::StartMouse();
  toolkit::ResetKeys();
  toolkit::ResetCopySources();
  toolkit::ResetDialogs();
  toolkit::SetShadowsEnabled(false);
}

void ToolkitTest::SetUp() {
  dev = platform::VirtualDevices();
  exit_code = -1;
  dev.Install();
  platform::SpeakGerman();
  ResetToolkitModules();
}

RunEnd ToolkitTest::Run(const std::function<void()>& code) {
  try {
    code();
    return RunEnd::kReturned;
  } catch (const platform::ScriptStopped&) {
    return RunEnd::kStopped;
  } catch (const platform::ProgramEnded& end) {
    // Set on this path alone; after other ends it keeps the -1 of SetUp or the code of an earlier
    // run.
    exit_code = end.code;
    return RunEnd::kProgramEnded;
  } catch (const platform::KeysExhausted& e) {
    ADD_FAILURE() << e.what() << "\n" << ScreenDump();
    return RunEnd::kKeysExhausted;
  }
}

}  // namespace zifra::test
