#pragma once
// The simulated Word that the stand-in for Word serves, on the machine's files and code page,
// sharing the system's clipboard with the add-in as Word does on a teacher's machine.
#include <memory>

#include "apps/winstandin/StandInCanvas.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::standin {

struct StandInMachine {
  win32::Win32FileSystem files;
  win32::Win32CodePage codePage;
  StandInCanvas canvas;
  win32::Win32Clipboard clipboard{&canvas};
  std::shared_ptr<sim::word::SimWordApp> word =
      std::make_shared<sim::word::SimWordApp>(files, codePage, clipboard);
};

}  // namespace tarnwick::standin
