#pragma once
// The fixture the editor benchmarks share: the organic-structure dialog on a simulated machine,
// its canvas loaded with bonds that carry a group label at their end, on a grid over the canvas.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "platform/forms/EventGenerator.h"
#include "platform/sim/SimMachine.h"

namespace tarnwick::bench {

// count bonds with a label each; with doubleEvery > 0 every doubleEvery-th bond is double.
inline std::u16string BondsWithLabels(int count, const std::string& labelRtf, int doubleEvery = 0) {
  drawing::DrawingValue drawing;
  for (int i = 0; i < count; ++i) {
    drawing::DrawingValue::Object o;
    o.gX = static_cast<float>(10 + (i % 25) * 24);
    o.gY = static_cast<float>(10 + (i / 25) % 20 * 17);
    const std::u16string name = u"Text " + FromUtf8(std::to_string(10000000 + i));
    const bool dbl = doubleEvery > 0 && i % doubleEvery == 0;
    o.lines.push_back({0, 6, 12, 6, dbl ? 22 : 10, false, false, -1, 0, {}, {}});
    drawing::DrawingValue::Text t;
    t.rich.rtf = labelRtf;
    t.x = 13;
    t.name = name;
    o.texts.push_back(std::move(t));
    drawing.objects.push_back(std::move(o));
  }
  return drawing::WritePicData(drawing);
}

// The organic-structure dialog's canvas (641 x 369) holding count labelled bonds ("CH3").
struct Editor {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(std::random_device{}()));
  sim::SimMachine m{(std::filesystem::create_directories(root), root)};
  AddinContext ctx{m.machine};
  drawing::EditorWindows editor{ctx};
  drawing::chemDraw* canvas = nullptr;

  explicit Editor(int count, int doubleEvery = 0) {
    ctx.wdApp = &m.word;
    editor.Dialog(u"frmChemDrawer")->Show();
    canvas = &editor.ChemDrawer()->myDraw();
    canvas->rShow()->SetText(u"CH3");
    canvas->CreateObjByString(drawing::MakeEnvelope(u"", BondsWithLabels(count, Label(), doubleEvery)));
  }
  ~Editor() {
    if (auto* f = m.ui.FindForm(u"frmChemDrawer")) f->UnloadForm();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;
  // The teacher's pointer and keys on the canvas, at its pixels.
  forms::EventGenerator Pointer() { return forms::EventGenerator(m.ui, canvas->picDest()); }
  // The label's rich text, as the canvas's rich-text box makes it.
  std::string Label() { return canvas->rShow()->TextRTF(); }
};

}  // namespace tarnwick::bench
