/*
 * Gathers the screen, process, file-dialog and HTTP services behind one abstract object, so
 * callers reach each service by reference through it.
 */
#pragma once
// The system services as one object.
#include "platform/sys/FileDialogs.h"
#include "platform/sys/Http.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Registry.h"
#include "platform/sys/Screen.h"

namespace tarnwick::platform::sys {

class System {
 public:
  virtual ~System() = default;
  virtual Screen& screen() = 0;
  virtual Processes& processes() = 0;
  virtual FileDialogs& fileDialogs() = 0;
  virtual Http& http() = 0;
};

}  // namespace tarnwick::platform::sys
