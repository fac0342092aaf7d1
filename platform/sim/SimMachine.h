#pragma once
// One simulated machine with Word running on it: files under a host folder, code pages, XML,
// regular expressions, the canvas, the window system with Word's main window, the system
// services and the simulated Word. Tests, benchmarks and the stand-in host all start from one.
#include <filesystem>
#include <string>

#include "platform/Machine.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/sys/SimSystem.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim {

class SimMachine {
 public:
  // `root` is the host folder that holds the drives ("C", "D", ...). `libraryFile` is the
  // Windows path the add-in library reports as its own file (empty: the system's default). Without
  // `registryFile` the registry lives in memory only. `dpi` is the screen's scale (96: 100 %).
  explicit SimMachine(std::filesystem::path root, std::u16string libraryFile = {},
                      std::u16string wordVersion = u"16.0", std::filesystem::path registryFile = {},
                      int32_t dpi = 96);
  ~SimMachine();
  SimMachine(const SimMachine&) = delete;
  SimMachine& operator=(const SimMachine&) = delete;

  SimFileSystem files;
  SimCodePage codePage;
  platform::PugiXmlFactory xml;
  platform::Pcre2RegexEngine regex;
  SimCanvas canvas;
  SimWindowSystem ui;
  SimSystem sys;
  word::SimWordApp word;
  // What the add-in is handed; Word goes to it through the connection instead.
  platform::Machine machine;
  // Word's main window (class "OpusApp").
  platform::ui::WindowHandle wordHwnd = 0;
};

}  // namespace tarnwick::sim
