// The structure editor at 500 objects on the organic-structure dialog's canvas (641 x 369): a
// move step while dragging the selection, a rubber-band step, a press, the bitmap for the
// clipboard, reading 1,000 objects with labels back, and a full repaint set against drawing the
// same bonds and labels straight on a surface.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/model/PicData.h"
#include "platform/sim/SimMachine.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

// A bond with a group label at its end, on a grid over the canvas.
std::u16string BondsWithLabels(int count, const std::string& labelRtf) {
  std::vector<PicObject> objects;
  for (int i = 0; i < count; ++i) {
    PicObject o;
    o.gX = static_cast<float>(10 + (i % 25) * 24);
    o.gY = static_cast<float>(10 + (i / 25) % 20 * 17);
    const std::u16string name = u"Text " + FromUtf8(std::to_string(10000000 + i));
    o.lines.push_back({0, 6, 12, 6, i % 3 == 0 ? 22 : 10, false, false, u"", name});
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
  std::string Label() { return canvas->rShow()->TextRTF(); }
};

void BM_MoveStep500(benchmark::State& state) {
  Editor e(500);
  chemDraw& c = *e.canvas;
  c.picDest_MouseDown(1, 0, 16, 16);  // the first bond
  float x = 16;
  for (auto _ : state) {
    x = x > 300 ? 16 : x + 3;
    c.picDest_MouseMove(1, 0, x, 40);
  }
  if (c.msMode != 8) state.SkipWithError("no selection was moving");
}
BENCHMARK(BM_MoveStep500)->Unit(benchmark::kMillisecond);

void BM_RubberBandStep500(benchmark::State& state) {
  Editor e(500);
  chemDraw& c = *e.canvas;
  c.picDest_MouseDown(1, 0, 630, 360);
  float x = 600;
  for (auto _ : state) {
    x = x < 300 ? 600 : x - 7;
    c.picDest_MouseMove(1, 0, x, 200);
  }
  if (c.msMode != 7) state.SkipWithError("no band");
}
BENCHMARK(BM_RubberBandStep500)->Unit(benchmark::kMillisecond);

void BM_Press500(benchmark::State& state) {
  Editor e(500);
  chemDraw& c = *e.canvas;
  for (auto _ : state) {
    c.msMode = 0;
    c.picDest_MouseDown(1, 0, 16, 16);
  }
}
BENCHMARK(BM_Press500)->Unit(benchmark::kMillisecond);

void BM_CopyPic2Clip500(benchmark::State& state) {
  Editor e(500);
  for (auto _ : state) benchmark::DoNotOptimize(e.canvas->CopyPic2Clip());
}
BENCHMARK(BM_CopyPic2Clip500)->Unit(benchmark::kMillisecond);

void BM_CreateObjByString1000(benchmark::State& state) {
  Editor e(0);
  const std::u16string envelope = MakeEnvelope(u"", BondsWithLabels(1000, e.Label()));
  for (auto _ : state) e.canvas->CreateObjByString(envelope);
}
BENCHMARK(BM_CreateObjByString1000)->Unit(benchmark::kMillisecond);

// The reader alone, without the repaint that follows it.
void BM_ReadOnly1000(benchmark::State& state) {
  Editor e(0);
  const std::u16string data = BondsWithLabels(1000, e.Label());
  auto dict = std::make_shared<ShapeDict>();
  vbdObjectCol col(&e.m.canvas);
  for (auto _ : state) col.LoadPicDataString(data, dict, e.canvas->rShow(), e.canvas->picMs());
}
BENCHMARK(BM_ReadOnly1000)->Unit(benchmark::kMillisecond);

void BM_ParseOnly1000(benchmark::State& state) {
  Editor e(0);
  const std::u16string data = BondsWithLabels(1000, e.Label());
  for (auto _ : state) benchmark::DoNotOptimize(ParsePicData(data));
}
BENCHMARK(BM_ParseOnly1000)->Unit(benchmark::kMillisecond);

void BM_Repaint500(benchmark::State& state) {
  Editor e(500);
  for (auto _ : state) e.canvas->RedrawAll();
}
BENCHMARK(BM_Repaint500)->Unit(benchmark::kMillisecond);

// The same bonds and labels drawn straight on a surface of the canvas's size: the floor a
// repaint is measured against.
void BM_StraightDraw500(benchmark::State& state) {
  Editor e(500);
  const ObjList all = e.canvas->objCol().GetAllOBJ();
  platform::Surface& target = e.canvas->picDest().surface();
  for (auto _ : state) {
    target.Cls();
    auto g = target.CreateGraphics();
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    const platform::Pen pen{0xFF000000, 0.6f};
    for (size_t i = 1; i < all.size(); ++i) all[i]->DrawThis(*g, pen);
  }
}
BENCHMARK(BM_StraightDraw500)->Unit(benchmark::kMillisecond);

}  // namespace
