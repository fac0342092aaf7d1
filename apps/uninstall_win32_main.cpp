// The program uninstall on Windows. "INSTALL" registers the add-in without a window; its window
// comes with the Windows forms, so until then any other start ends with exit code 1.
#include "apps/uninstall/UninstallProgram.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/WinApi.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tarnwick::win32::Win32Machine machine;
  auto& m = machine.machine();
  tarnwick::UnstallEnv env{m.files, m.codePage, m.sys.processes(), m.ui.dialogs(), m.ui.clock()};
  auto& processes = m.sys.processes();
  tarnwick::UninstallProgram program(env, processes.ModuleFileName(), processes.CommandLine(),
                                     [](tarnwick::clsUnstall&) { return nullptr; });
  program.Start();
  return program.ExitCode();
}
