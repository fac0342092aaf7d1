#pragma once
// The platform facilities of the machine the add-in runs on, handed to it once when its library
// creates the add-in object. On Windows these are the system's own services. Word is not one of
// them: it reaches the add-in through the connection.

namespace tarnwick::platform {

class Canvas;
class CodePage;
class FileSystem;
class RegexEngine;
class XmlFactory;
namespace sys {
class System;
}
namespace ui {
class WindowSystem;
}

struct Machine {
  ui::WindowSystem& ui;
  sys::System& sys;
  FileSystem& files;
  const CodePage& codePage;
  XmlFactory& xml;
  RegexEngine& regex;
  Canvas& canvas;
};

}  // namespace tarnwick::platform
