#pragma once
// The platform on Windows as one machine. Files, code pages, XML, regular expressions, the
// registry, processes, HTTP, the screen and the clipboard's text are the system's, and so is the
// window system (forms and their timers, hotkeys, hooks, subclassing) and the canvas (GDI and
// GDI+ on DIB sections).
#include <memory>

#include "platform/Machine.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/ui/WindowSystem.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/ui/Win32WindowSystem.h"

namespace tarnwick::win32 {

class Win32Machine {
 public:
  // `perUserClasses`: the classes root of the registry is the user's own (see Win32Registry).
  explicit Win32Machine(bool perUserClasses = false);
  platform::Machine& machine() { return machine_; }
  Win32System& sys() { return sys_; }
  Win32WindowSystem& ui() { return ui_; }

 private:
  Win32CodePage codePage_;
  Win32FileSystem files_;
  platform::PugiXmlFactory xml_{codePage_};
  platform::Pcre2RegexEngine regex_;
  Win32System sys_;
  Win32Canvas canvas_{sys_.screen().DpiX()};
  Win32WindowSystem ui_{sys_.screen(), &canvas_};
  platform::Machine machine_;
};

}  // namespace tarnwick::win32
