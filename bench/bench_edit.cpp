// Editing a drawing of 500 bonds with labels on the organic-structure dialog's canvas: keeping
// an undo state (after every edit), one undo step, a hover pass and pasting 100 objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/model/PicData.h"
#include "platform/sim/SimMachine.h"
#include "platform/ui/Event.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

std::u16string BondsWithLabels(int count, const std::string& labelRtf) {
  std::vector<PicObject> objects;
  for (int i = 0; i < count; ++i) {
    PicObject o;
    o.gX = static_cast<float>(10 + (i % 25) * 24);
    o.gY = static_cast<float>(10 + (i / 25) % 20 * 17);
    const std::u16string name = u"Text " + FromUtf8(std::to_string(10000000 + i));
    o.lines.push_back({0, 6, 12, 6, 10, false, false, u"", name});
    o.texts.push_back({labelRtf, 13, 0, name});
    objects.push_back(std::move(o));
  }
  return WritePicData(objects);
}

struct Editor {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(std::random_device{}()));
  sim::SimMachine m{(std::filesystem::create_directories(root), root)};
  AddinContext ctx{m.machine};
  EditorWindows editor{ctx};
  chemDraw* canvas = nullptr;

  explicit Editor(int count) {
    ctx.wdApp = &m.word;
    editor.Dialog(u"frmChemDrawer")->Show();
    canvas = &editor.ChemDrawer()->myDraw();
    canvas->rShow()->SetText(u"CH3");
    canvas->CreateObjByString(MakeEnvelope(u"", BondsWithLabels(count, canvas->rShow()->TextRTF())));
  }
  ~Editor() {
    if (auto* f = m.ui.FindForm(u"frmChemDrawer")) f->UnloadForm();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void BM_CloneStart500(benchmark::State& state) {
  Editor e(500);
  for (auto _ : state) e.canvas->CloneStart();
}
BENCHMARK(BM_CloneStart500)->Unit(benchmark::kMillisecond);

void BM_UndoStep500(benchmark::State& state) {
  Editor e(500);
  e.canvas->CloneStart();
  bool back = true;
  for (auto _ : state) {
    if (back)
      e.canvas->rec2Last();
    else
      e.canvas->rec2Next();
    back = !back;
  }
}
BENCHMARK(BM_UndoStep500)->Unit(benchmark::kMillisecond);

// A move with no button over the last-drawn bond's end: two hit tests and the end test.
void BM_HoverPass500(benchmark::State& state) {
  Editor e(500);
  const auto last = e.canvas->objCol().GetObjByIndex(499);
  const float x = last->gX + 12, y = last->gY + 6;
  for (auto _ : state) e.canvas->picDest_MouseMove(0, 0, x, y);
  if (e.canvas->picDest().GetMousePointer() != platform::ui::MousePointer::kCross)
    state.SkipWithError("the hover did not find the line end");
}
BENCHMARK(BM_HoverPass500)->Unit(benchmark::kMicrosecond);

void BM_Paste100Into500(benchmark::State& state) {
  Editor e(500);
  // The band over the first four rows (it takes what it touches) catches 100 objects.
  e.canvas->picDest_MouseDown(platform::ui::kLeftButton, 0, 1, 1);
  e.canvas->picDest_MouseMove(platform::ui::kLeftButton, 0, 630, 62);
  e.canvas->picDest_MouseUp(platform::ui::kLeftButton, 0, 630, 62);
  if (e.canvas->selOBJS().size() != 101) {
    state.SkipWithError(("the band caught " + std::to_string(e.canvas->selOBJS().size() - 1)).c_str());
    return;
  }
  e.canvas->copyOBJS2Clip();
  for (auto _ : state) {
    e.canvas->pasteOBJS();
    state.PauseTiming();
    e.canvas->rec2Last();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Paste100Into500)->Unit(benchmark::kMillisecond);

}  // namespace
