// The three dialogs on a screen of 120 and 144 dpi (Windows' 125 % and 150 %): the windows grow
// with their text, so no control covers another or cuts off its caption, while a drawing is laid
// out in pixels of a 96-dpi screen and shown larger: its labels, bonds and arcs keep their places
// against each other, and its data string and picture are those made at 96 dpi.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/editor/ToolIcons.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PicData.h"
#include "platform/Machine.h"
#include "platform/clipboard.h"
#include "platform/forms/EventGenerator.h"
#include "platform/forms/LayoutCheck.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/sys/SimSystem.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "platform/ui/ControlPath.h"
#include "platform/wordmodel/SimWordApp.h"
#include "resources/adgen/PresetGen.h"
#include "tests/support/ClickControl.h"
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

// ---- drawings

const std::u16string& Preset(std::u16string_view name) {
  static const adgen::Presets presets = adgen::BuildPresets();
  for (const auto& e : presets.entries)
    if (e.name == name) return e.envelope;
  throw std::logic_error("no preset " + ToUtf8(name));
}

// A point of the drawing where the canvas shows it, in picDest's pixels.
int32_t Shown(int32_t drawingPixel, int32_t dpi) { return drawingPixel * dpi / 96; }

// The view with only part of the drawing in it.
platform::Image ViewOf(drawing::chemDraw& canvas, const drawing::DrawingValue& part) {
  canvas.edit().Replace(drawing::WritePicData(part));
  canvas.RedrawAll();
  return canvas.picDest().surface().GetImage();
}

// The pixels where two members of the drawing, each shown alone, both put ink: each label by
// itself against the others and against the bonds, rings and arcs together.
int32_t InkCollisions(drawing::chemDraw& canvas) {
  const drawing::DrawingValue whole = canvas.objCol().Value();
  std::vector<platform::Image> members;
  drawing::DrawingValue strokes = whole;
  for (auto& o : strokes.objects) {
    o.texts.clear();
    for (auto& l : o.lines) l.startText = l.endText = -1;
  }
  members.push_back(ViewOf(canvas, strokes));
  for (const auto& o : whole.objects) {
    for (const auto& t : o.texts) {
      drawing::DrawingValue alone{{o}};
      alone.objects[0].texts = {t};
      alone.objects[0].lines.clear();
      alone.objects[0].arcs.clear();
      members.push_back(ViewOf(canvas, alone));
    }
  }
  const auto inked = [](platform::Argb c) {
    return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 150;
  };
  int32_t collisions = 0;
  for (size_t a = 0; a < members.size(); ++a)
    for (size_t b = a + 1; b < members.size(); ++b)
      for (size_t i = 0; i < members[a].pixels.size(); ++i)
        collisions += inked(members[a].pixels[i]) && inked(members[b].pixels[i]);
  canvas.edit().Replace(drawing::WritePicData(whole));
  canvas.RedrawAll();
  return collisions;
}

// The figures that broke on a larger screen: acetic acid (bonds into the "3" and the "O"), water's
// electron formula (lone pairs on the O) and neon's atom diagram (a shell's arc across its "2").
// Each is shown larger, its parts as far apart as at 96 dpi, and the picture sent to Word and
// the data string are those made at 96 dpi.
TEST(DrawingsAtDpi, FiguresKeepTheirPartsApartAndSendWhatA96DpiScreenSends) {
  struct Figure {
    const char* name;
    std::function<drawing::chemDraw&(ScreenAt&)> make;
  };
  const Figure figures[] = {
      {"acetic acid",
       [](ScreenAt& s) -> drawing::chemDraw& {
         s.editor->Dialog(u"frmChemDrawer")->Show();
         drawing::chemDraw& c = s.editor->ChemDrawer()->myDraw();
         c.CreateObjByString(u"VLMR:CD://Start@\n" + Preset(u"乙酸") + u"\n//End");
         return c;
       }},
      {"water",
       [](ScreenAt& s) -> drawing::chemDraw& {
         s.editor->Dialog(u"frmDrawSymbol")->ShowMode(drawing::frmDrawSymbol::kElec);
         drawing::chemDraw& c = s.editor->DrawSymbol()->myDrawer();
         c.CreateObjByString(u"VLMR:CD://Start@\n" + Preset(u"H2O") + u"\n//End");
         return c;
       }},
      {"neon",
       [](ScreenAt& s) -> drawing::chemDraw& {
         s.editor->Dialog(u"frmDrawSymbol")->ShowMode(drawing::frmDrawSymbol::kAtom);
         s.editor->DrawSymbol()->myDrawer().SeedNames(1);
         ClickControl(s.ui, s.editor->DrawSymbol()->form(), u"btnAtom");
         return s.editor->DrawSymbol()->myDrawer();
       }},
  };
  for (const Figure& figure : figures) {
    SCOPED_TRACE(figure.name);
    std::u16string data96;
    std::string picture96;
    int32_t touching96 = 0;
    for (const int32_t dpi : {96, 120, 144}) {
      SCOPED_TRACE(dpi);
      ScreenAt screen(dpi);
      drawing::chemDraw& canvas = figure.make(screen);
      ASSERT_GE(canvas.objCol().objCount(), 1);
      // Parts drawn to touch (a shell's number against its arc) share an edge pixel or two: no
      // more, for the area, than at 96 dpi.
      const int32_t touching = InkCollisions(canvas);
      ASSERT_TRUE(canvas.CopyPic2Clip());
      const auto picture = screen.ui.clipboard().GetImage(platform::ClipFormat::kBitmap);
      ASSERT_TRUE(picture.has_value());
      if (dpi == 96) {
        EXPECT_LE(touching, 3);
        touching96 = touching;
        data96 = canvas.GetDataString();
        picture96 = picture->png;
        continue;
      }
      EXPECT_LE(touching, touching96 * dpi * dpi / (96 * 96));
      EXPECT_EQ(ToUtf8(canvas.GetDataString()), ToUtf8(data96));
      EXPECT_TRUE(picture->png == picture96) << "the picture sent differs from the one at 96 dpi";
    }
  }
}

// The pointer works on what is shown: a ring drawn by presses at the shown points has the numbers
// it has at 96 dpi, a press where the ring is shown takes it and a press where it would lie
// unscaled misses it, and a double-click on a shown label opens the label editor over it.
TEST(DrawingsAtDpi, PressesHitWhatIsShownThere) {
  std::u16string at96;
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    ScreenAt screen(dpi);
    screen.editor->Dialog(u"frmChemDrawer")->Show();
    drawing::chemDraw& canvas = screen.editor->ChemDrawer()->myDraw();
    canvas.ArmTool(drawing::kShpBenzeneUpright);
    forms::EventGenerator pointer(screen.ui, canvas.picDest());
    const auto shown = [dpi](int32_t v) { return Shown(v, dpi); };
    pointer.Click(shown(100), shown(80));
    pointer.MoveTo(shown(160), shown(140));
    pointer.Click(shown(160), shown(140));
    const std::u16string data = canvas.GetDataString();
    EXPECT_NE(data.find(u"100,80Line:0,15,30,0"), std::u16string::npos) << ToUtf8(data);
    if (dpi == 96)
      at96 = data;
    else
      EXPECT_EQ(ToUtf8(data), ToUtf8(at96));

    canvas.ChangeMsMode(drawing::EditMode::kIdle);
    const auto ring = canvas.objCol().GetObjByIndex(0);
    const auto bond = ring->LineObjFromIndex(1);
    const int32_t midX = static_cast<int32_t>(ring->gX + (bond->mStartX() + bond->mEndx()) / 2),
                  midY = static_cast<int32_t>(ring->gY + (bond->mStartY() + bond->mEndY()) / 2);
    pointer.Click(shown(midX), shown(midY));
    EXPECT_EQ(canvas.selOBJS().size(), 2u) << "a press on a shown bond takes its ring";
    canvas.ChangeMsMode(drawing::EditMode::kIdle);
    if (dpi > 96) {
      pointer.Click(midX, midY);  // where the bond lies in the drawing's pixels, not where it is shown
      EXPECT_EQ(canvas.selOBJS().size(), 1u);
    }

    canvas.CreateObjByString(u"VLMR:CD://Start@\n" + Preset(u"乙酸") + u"\n//End");
    const auto molecule = canvas.objCol().GetObjByIndex(0);
    const auto label = molecule->TextObjFromIndex(1);
    const float x = molecule->gX + label->mStartX(), y = molecule->gY + label->mStartY();
    pointer.DoubleClick(shown(static_cast<int32_t>(x + label->mWidth / 2)),
                        shown(static_cast<int32_t>(y + label->mHeight / 2)));
    ASSERT_TRUE(canvas.picFontSize().Visible());
    EXPECT_NEAR(canvas.picFontSize().Left(), (x - 3) * dpi / 96, 2);
  }
}

// A right click on the canvas of each dialog opens its menu at the pointer, on every screen: near
// the canvas's lower right, where a place in drawing pixels would lie farthest off.
TEST(DialogsAtDpi, TheCanvasMenuOpensAtThePointer) {
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    ScreenAt screen(dpi);
    const std::pair<const char*, std::function<drawing::chemDraw&()>> dialogs[] = {
        {"frmChemDrawer",
         [&]() -> drawing::chemDraw& {
           screen.editor->Dialog(u"frmChemDrawer")->Show();
           return screen.editor->ChemDrawer()->myDraw();
         }},
        {"frmProc",
         [&]() -> drawing::chemDraw& {
           screen.editor->Dialog(u"frmProc")->Show();
           return screen.editor->Proc()->myDraw();
         }},
        {"frmDrawSymbol",
         [&]() -> drawing::chemDraw& {
           screen.editor->Dialog(u"frmDrawSymbol")->ShowMode(drawing::frmDrawSymbol::kElec);
           return screen.editor->DrawSymbol()->myDrawer();
         }},
    };
    for (const auto& [name, open] : dialogs) {
      SCOPED_TRACE(name);
      drawing::chemDraw& canvas = open();
      const int32_t x = static_cast<int32_t>(canvas.picDest().Width()) - 30,
                    y = static_cast<int32_t>(canvas.picDest().Height()) - 30;
      const size_t menus = screen.ui.Popups().size();
      forms::EventGenerator(screen.ui, canvas.picDest()).Click(x, y, pui::kRightButton);
      ASSERT_EQ(screen.ui.Popups().size(), menus + 1);
      const pui::PixelPoint at = screen.ui.Popups().back().screen;
      const pui::PixelRect place = canvas.picDest().ScreenRect();
      EXPECT_NEAR(at.x, place.left + x, 4);
      EXPECT_NEAR(at.y, place.top + y, 4);
    }
  }
}

// The tool buttons' pictures, the check box's glyph and the flat combo's drop button grow with
// the screen as the windows do: a picture of 20 pixels at 96 dpi is 30 at 144, drawn at that size
// (its ink spans proportionally as much), not left at 20 in a larger button.
TEST(DialogsAtDpi, ToolPicturesGlyphsAndDropButtonsGrowWithTheScreen) {
  const auto inkBox = [](const platform::Image& image) {
    platform::RectI box{image.width, image.height, 0, 0};
    for (int32_t y = 0; y < image.height; ++y)
      for (int32_t x = 0; x < image.width; ++x)
        if ((image.At(x, y) & 0xFFFFFF) != 0xFFFFFF) {
          box.left = std::min(box.left, x), box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
  };
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    const double k = dpi / 96.0;
    sim::SimCanvas canvas(CanvasAt(dpi)), at96(CanvasAt(96));
    for (const char16_t* tip : {u"羧基", u"甲基", u"下标", u"文本", u"苯环（直）"}) {
      SCOPED_TRACE(ToUtf8(tip));
      const platform::Picture icon = drawing::ToolIcon(canvas, tip);
      const int32_t side = static_cast<int32_t>(20 * k + 0.5);
      EXPECT_EQ(icon.pixels().width, side);
      EXPECT_EQ(icon.PixelSize(dpi).cx, side) << "shown pixel for pixel";
      const platform::RectI ink = inkBox(icon.pixels()),
                            ink96 = inkBox(drawing::ToolIcon(at96, tip).pixels());
      EXPECT_NEAR(ink.Width(), ink96.Width() * k, 2);
      EXPECT_NEAR(ink.Height(), ink96.Height() * k, 2);
    }
    ScreenAt screen(dpi);
    screen.editor->Dialog(u"frmChemDrawer")->Show();
    pui::Form& form = screen.editor->ChemDrawer()->form();
    for (const auto& [path, side] : {std::pair{u"Check1.p", 13}, {u"cb.BackMain.JImgCbo", 17}}) {
      const pui::Window* part = pui::FindControlByPath(form, path);
      ASSERT_NE(part, nullptr) << ToUtf8(path);
      EXPECT_NEAR(part->ScreenRect().Width(), side * k, 1) << ToUtf8(path);
    }
  }
}

}  // namespace
}  // namespace tarnwick::testing
