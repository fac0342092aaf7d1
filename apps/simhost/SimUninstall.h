#pragma once
// The program uninstall on the simulated machine: it runs in this process when the machine
// starts its file, on the machine's files, code page, processes, message boxes and clock; its
// window comes from `openWindow`.
#include <string>

#include "apps/uninstall/UninstallProgram.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/sys/SimSystem.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace tarnwick::sim {

void AddUninstallProgram(SimSystem& sys, SimFileSystem& files, const platform::CodePage& codePage,
                         platform::ui::Dialogs& dialogs, platform::ui::Clock& clock,
                         std::u16string programFile, UnstallWindowOpener openWindow = {});

}  // namespace tarnwick::sim
