#pragma once
// The program uninstall: its start. With the command line "INSTALL" it registers the add-in
// without a window and ends; with any other it opens its window, which keeps it running until
// the window closes (and, after a removal, starts the batch file that deletes the program).
#include <functional>
#include <memory>
#include <string>

#include "installer/clsUnstall.h"

namespace tarnwick {

// The open window, as the program's lifetime sees it.
class UnstallWindowHandle {
 public:
  virtual ~UnstallWindowHandle() = default;
  virtual bool IsOpen() const = 0;
};

// Opens the window over the program's logic (the window calls clsUnstall from its buttons and
// its unload); nullptr when it cannot.
using UnstallWindowOpener = std::function<std::unique_ptr<UnstallWindowHandle>(clsUnstall& logic)>;

class UninstallProgram {
 public:
  // `programFile` is the program's full path, `commandLine` its arguments as typed (Command$).
  UninstallProgram(UnstallEnv env, std::u16string_view programFile, std::u16string commandLine,
                   UnstallWindowOpener openWindow);

  // Runs the start; returns when the program has ended or its window waits for the user.
  void Start();
  bool Running() const { return window_ && window_->IsOpen(); }
  // 0 normally; 1 when the window was asked for and none could open.
  int32_t ExitCode() const { return exitCode_; }
  clsUnstall& logic() { return logic_; }

 private:
  clsUnstall logic_;
  std::u16string commandLine_;
  UnstallWindowOpener openWindow_;
  std::unique_ptr<UnstallWindowHandle> window_;
  int32_t exitCode_ = 0;
};

}  // namespace tarnwick
