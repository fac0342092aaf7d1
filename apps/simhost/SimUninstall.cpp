/*
 * Hosts the uninstall program inside the simulation. AddUninstallProgram registers a factory under
 * the program file. Each start builds a SimUninstall over an UnstallEnv of the machine's files,
 * code page, processes, dialogs and clock. The first Run starts the program; later rounds return
 * at once while its window waits for the user. UnstallWindowOn supplies an opener that builds
 * frmUnstall on the given window system and canvas and shows it.
 */
#include "apps/simhost/SimUninstall.h"

#include "base/error.h"
#include "installer/frmUnstall.h"

namespace tarnwick::sim {

namespace {

class SimUninstall final : public SimProgram {
 public:
  SimUninstall(UnstallEnv env, const SimProgramStart& start, const UnstallWindowOpener& openWindow)
      : program_(env, start.programFile, start.commandLine, openWindow) {}
  void Run() override {
    if (started_) return;  // later rounds: the window waits for the user
    started_ = true;
    program_.Start();
  }
  // Before the first Run the program counts as running, so the machine does not take a program
  // that has not yet started for one that has exited.
  bool Running() const override { return !started_ || program_.Running(); }
  int32_t ExitCode() const override { return program_.ExitCode(); }

 private:
  UninstallProgram program_;
  bool started_ = false;
};

class UnstallWindow final : public UnstallWindowHandle {
 public:
  explicit UnstallWindow(std::unique_ptr<frmUnstall> window) : window_(std::move(window)) {}
  bool IsOpen() const override { return window_->IsLoaded(); }

 private:
  std::unique_ptr<frmUnstall> window_;
};

}  // namespace

UnstallWindowOpener UnstallWindowOn(platform::ui::WindowSystem& ws, platform::Canvas& canvas,
                                    const platform::FileSystem& files) {
  // The opener keeps references, so ws, canvas and files must outlive every window it opens.
  return [&ws, &canvas, &files](clsUnstall& logic) -> std::unique_ptr<UnstallWindowHandle> {
    auto window = std::make_unique<frmUnstall>(logic, controls::ControlEnv{ws, canvas}, files);
    // When ResumeNext answers false for Show, no handle is returned, and the unshown window is
    // destroyed as window goes out of scope.
    if (!ResumeNext([&] { window->Show(); })) return nullptr;
    return std::make_unique<UnstallWindow>(std::move(window));
  };
}

void AddUninstallProgram(SimSystem& sys, SimFileSystem& files, const platform::CodePage& codePage,
                         platform::ui::Dialogs& dialogs, platform::ui::Clock& clock,
                         std::u16string programFile, UnstallWindowOpener openWindow) {
  sys.processes().AddProgram(std::move(programFile), [&sys, &files, &codePage, &dialogs, &clock,
                                                      openWindow](const SimProgramStart& start) {
    const UnstallEnv env{files, codePage, sys.processes(), dialogs, clock};
    return std::make_unique<SimUninstall>(env, start, openWindow);
  });
}

}  // namespace tarnwick::sim
