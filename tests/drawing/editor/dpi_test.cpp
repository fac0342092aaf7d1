// The three dialogs on a screen of 120 and 144 dpi (Windows' 125 % and 150 %): the windows grow
// with their text, so no control covers another or cuts off its caption, while a drawing keeps
// its pixel coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/editor/ToolIcons.h"
#include "drawing/editor/chemDraw.h"
#include "platform/Machine.h"
#include "platform/forms/EventGenerator.h"
#include "platform/forms/LayoutCheck.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/sys/SimSystem.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "platform/wordmodel/SimWordApp.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {
namespace {

namespace pui = platform::ui;

sim::SimCanvas::Options CanvasAt(int32_t dpi) {
  sim::SimCanvas::Options options;
  options.dpi = dpi;
  return options;
}

// A simulated machine whose screen has `dpi` dots per inch, with Word and the editor's dialogs.
struct ScreenAt {
  explicit ScreenAt(int32_t dpi)
      : files(folder.path()),
        codePage(936),
        xml(codePage),
        canvas(CanvasAt(dpi)),
        ui(&canvas, dpi),
        sys(&files),
        word(files, codePage, ui.clipboard()),
        machine{ui, sys, files, codePage, xml, regex, canvas},
        ctx(machine) {
    wordHwnd = ui.CreateForeignWindow(
        u"OpusApp", u"文档1 - Word", {0, 0, 1280, 900},
        [this](pui::WindowHandle, uint32_t m, uintptr_t w, intptr_t l) { return word.WindowProc(m, w, l); });
    files.CreateFolder(u"C:\\Tarnwick");
    ctx.wdApp = &word;
    ctx.sAppPath = u"C:\\Tarnwick\\";
    ctx.regx = std::make_unique<clsRegx>(regex);
    word.Documents()->Add();
    editor = std::make_unique<drawing::EditorWindows>(ctx);
  }
  ~ScreenAt() {
    editor.reset();
    ui.DestroyForeignWindow(wordHwnd);
  }

  std::vector<std::string> Faults(std::u16string_view form) {
    pui::Form* f = ui.FindForm(form);
    if (!f || !f->IsLoaded()) return {"not open"};
    return forms::LayoutFaults(*f, canvas);
  }
  int32_t ClientWidth(std::u16string_view form) { return ui.FindForm(form)->ScreenRect().Width(); }

  TempFolder folder;
  sim::SimFileSystem files;
  sim::SimCodePage codePage;
  platform::PugiXmlFactory xml;
  platform::Pcre2RegexEngine regex;
  sim::SimCanvas canvas;
  sim::SimWindowSystem ui;
  sim::SimSystem sys;
  sim::word::SimWordApp word;
  platform::Machine machine;
  pui::WindowHandle wordHwnd = 0;
  AddinContext ctx;
  std::unique_ptr<drawing::EditorWindows> editor;
};

TEST(DialogsAtDpi, NoControlOverlapsOrCutsOffItsCaptionAndTheWindowsGrow) {
  std::vector<int32_t> widths96;
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    ScreenAt screen(dpi);
    std::vector<int32_t> widths;
    screen.editor->Dialog(u"frmChemDrawer")->Show();
    EXPECT_EQ(screen.Faults(u"frmChemDrawer"), std::vector<std::string>{});
    widths.push_back(screen.ClientWidth(u"frmChemDrawer"));
    screen.editor->Dialog(u"frmProc")->Show();
    EXPECT_EQ(screen.Faults(u"frmProc"), std::vector<std::string>{});
    widths.push_back(screen.ClientWidth(u"frmProc"));
    // Each mode shows its own panel.
    for (int32_t mode = 0; mode <= 4; ++mode) {
      SCOPED_TRACE(mode);
      screen.editor->Dialog(u"frmDrawSymbol")->ShowMode(mode);
      EXPECT_EQ(screen.Faults(u"frmDrawSymbol"), std::vector<std::string>{});
    }
    widths.push_back(screen.ClientWidth(u"frmDrawSymbol"));
    if (dpi == 96) {
      widths96 = widths;
      continue;
    }
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], widths96[i] * dpi / 96.0, 4) << i;
  }
}

// A ring drawn by the pointer has the same numbers on every screen: a drawing is in pixels of its
// own, whatever the window's scale. (Labels are sized in points, so what is placed by a label's
// measured size moves with the screen's scale, as text does.)
TEST(DialogsAtDpi, DrawingsKeepTheirPixelCoordinates) {
  std::u16string at96;
  for (const int32_t dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    ScreenAt screen(dpi);
    screen.editor->Dialog(u"frmChemDrawer")->Show();
    drawing::chemDraw& canvas = screen.editor->ChemDrawer()->myDraw();
    canvas.ArmTool(drawing::kShpBenzeneUpright);
    forms::EventGenerator pointer(screen.ui, canvas.picDest());
    pointer.Click(100, 80);
    pointer.MoveTo(160, 140);
    pointer.Click(160, 140);
    const std::u16string data = canvas.GetDataString();
    EXPECT_NE(data.find(u"100,80Line:0,15,30,0"), std::u16string::npos) << ToUtf8(data);
    if (dpi == 96)
      at96 = data;
    else
      EXPECT_EQ(data, at96);
  }
}

// The tool buttons' pictures are drawn in pixels, letters too: a group's letters fit its picture
// on a 144-dpi screen as on a 96-dpi one.
TEST(DialogsAtDpi, ToolPicturesAreTheSameAtAnyScale) {
  sim::SimCanvas at96(CanvasAt(96)), at144(CanvasAt(144));
  for (const char16_t* tip : {u"羧基", u"甲基", u"下标", u"文本"}) {
    SCOPED_TRACE(ToUtf8(tip));
    EXPECT_TRUE(drawing::ToolIcon(at144, tip).pixels() == drawing::ToolIcon(at96, tip).pixels());
  }
}

}  // namespace
}  // namespace tarnwick::testing
