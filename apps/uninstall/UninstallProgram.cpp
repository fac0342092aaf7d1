/*
 * Picks the run from the command line: an install command registers silently and returns with no
 * window, so Running() is false at once and the exit code stays 0.
 */
#include "apps/uninstall/UninstallProgram.h"

namespace tarnwick {

UninstallProgram::UninstallProgram(UnstallEnv env, std::u16string_view programFile,
                                   std::u16string commandLine, UnstallWindowOpener openWindow)
    : logic_(env, programFile), commandLine_(std::move(commandLine)), openWindow_(std::move(openWindow)) {}

void UninstallProgram::Start() {
  if (clsUnstall::IsInstallCommand(commandLine_)) {
    logic_.SilentInstall();
    return;
  }
  // Product info is loaded before the opener sees the logic; a missing opener or a null window
  // leaves exit code 1.
  logic_.InitProductInfo();
  if (openWindow_) window_ = openWindow_(logic_);
  if (!window_) exitCode_ = 1;
}

}  // namespace tarnwick
