#include "platform/sim/SimMachine.h"

namespace tarnwick::sim {

SimMachine::SimMachine(std::filesystem::path root, std::u16string libraryFile, std::u16string wordVersion,
                       std::filesystem::path registryFile, int32_t dpi)
    : files(std::move(root)),
      codePage(936),
      xml(codePage),
      canvas(SimCanvas::Options{{}, dpi}),
      ui(&canvas, dpi),
      sys(&files, std::move(registryFile), dpi),
      word(files, codePage, ui.clipboard()),
      machine{ui, sys, files, codePage, xml, regex, canvas} {
  word.SetVersion(std::move(wordVersion));
  word.view().dpi = dpi;
  if (!libraryFile.empty()) sys.processes().SetModuleFileName(std::move(libraryFile));
  // Word's main window: its document takes the clicks that reach it. It is as large, in 96-dpi
  // pixels scaled with the screen, on every screen, as its page is.
  wordHwnd =
      ui.CreateForeignWindow(u"OpusApp", u"文档1 - Word", {0, 0, 1280 * dpi / 96, 900 * dpi / 96},
                             [this](platform::ui::WindowHandle, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) { return word.WindowProc(message, wParam, lParam); });
}

// Word goes before the programs still running: a window they close then hands the keyboard to
// another window, never to a Word that is gone.
SimMachine::~SimMachine() { ui.DestroyForeignWindow(wordHwnd); }

}  // namespace tarnwick::sim
