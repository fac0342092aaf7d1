#pragma once
// Every platform facility of the machine the add-in runs in, handed to it once when its library
// creates the add-in object. On Windows these are the system's own services.
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/regex.h"
#include "platform/sys/System.h"
#include "platform/ui/WindowSystem.h"
#include "platform/word/Word.h"
#include "platform/xml.h"

namespace tarnwick::platform {

struct Machine {
  word::Application& word;
  ui::WindowSystem& ui;
  sys::System& sys;
  FileSystem& files;
  const CodePage& codePage;
  XmlFactory& xml;
  RegexEngine& regex;
  Canvas& canvas;
};

}  // namespace tarnwick::platform
