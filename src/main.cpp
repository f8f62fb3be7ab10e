/*
 * Runs start-up and then the main loop inside the host, whose result becomes the exit code.
 */
#include "platform/host/run.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  return zifra::platform::host::Run(argc, argv, [] {
    zifra::shell::StartUp();
    zifra::shell::MainLoop();
  });
}
