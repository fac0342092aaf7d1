#pragma once
// The program uninstall on the simulated machine: it runs in this process when the machine
// starts its file, on the machine's files, code page, processes, message boxes and clock; its
// window comes from `openWindow`.
#include <string>

#include "apps/uninstall/UninstallProgram.h"
#include "platform/canvas/Canvas.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/sys/SimSystem.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::sim {

void AddUninstallProgram(SimSystem& sys, SimFileSystem& files, const platform::CodePage& codePage,
                         platform::ui::Dialogs& dialogs, platform::ui::Clock& clock,
                         std::u16string programFile, UnstallWindowOpener openWindow = {});

// Opens the program's window `frmUnstall` on the machine's desktop.
UnstallWindowOpener UnstallWindowOn(platform::ui::WindowSystem& ws, platform::Canvas& canvas,
                                    const platform::FileSystem& files);

}  // namespace tarnwick::sim
