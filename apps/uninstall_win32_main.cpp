// The program uninstall on Windows. "INSTALL" registers the add-in without a window; any other
// start opens its window and runs the messages until the window has unloaded (after a removal its
// unload has started the batch file that deletes the program once this process is gone).
#include "apps/uninstall/UninstallProgram.h"
#include "base/error.h"
#include "installer/frmUnstall.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/WinApi.h"

namespace {

class UnstallWindow final : public tarnwick::UnstallWindowHandle {
 public:
  explicit UnstallWindow(std::unique_ptr<tarnwick::frmUnstall> window) : window_(std::move(window)) {}
  bool IsOpen() const override { return window_->IsLoaded(); }

 private:
  std::unique_ptr<tarnwick::frmUnstall> window_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tarnwick::win32::Win32Machine machine;
  auto& m = machine.machine();
  tarnwick::UnstallEnv env{m.files,        m.codePage,   m.sys.processes(),
                           m.ui.dialogs(), m.ui.clock(), sizeof(void*) == 8};
  auto& processes = m.sys.processes();
  tarnwick::UninstallProgram program(
      env, processes.ModuleFileName(), processes.CommandLine(),
      [&m](tarnwick::clsUnstall& logic) -> std::unique_ptr<tarnwick::UnstallWindowHandle> {
        auto window = std::make_unique<tarnwick::frmUnstall>(
            logic, tarnwick::controls::ControlEnv{m.ui, m.canvas}, m.files);
        if (!tarnwick::ResumeNext([&] { window->Show(); })) return nullptr;
        return std::make_unique<UnstallWindow>(std::move(window));
      });
  program.Start();
  MSG msg;
  while (program.Running()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;  // WM_QUIT, or the queue is gone
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return program.ExitCode();
}
