// The structure editor at 500 objects on the organic-structure dialog's canvas (641 x 369): a
// move step while dragging the selection, a rubber-band step, a press, the bitmap for the
// clipboard, reading 1,000 objects with labels back (and its parts: parsing, building, repainting,
// the undo state), and a full repaint set against drawing the same bonds and labels straight on a
// surface.
#include <benchmark/benchmark.h>

#include "bench/EditorBench.h"
#include "drawing/model/PictureMarker.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;
using tarnwick::bench::BondsWithLabels;
using tarnwick::bench::Editor;

void BM_MoveStep500(benchmark::State& state) {
  Editor e(500, 3);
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
  Editor e(500, 3);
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
  Editor e(500, 3);
  chemDraw& c = *e.canvas;
  for (auto _ : state) {
    c.msMode = 0;
    c.picDest_MouseDown(1, 0, 16, 16);
  }
}
BENCHMARK(BM_Press500)->Unit(benchmark::kMillisecond);

void BM_CopyPic2Clip500(benchmark::State& state) {
  Editor e(500, 3);
  for (auto _ : state) benchmark::DoNotOptimize(e.canvas->CopyPic2Clip());
}
BENCHMARK(BM_CopyPic2Clip500)->Unit(benchmark::kMillisecond);

void BM_CreateObjByString1000(benchmark::State& state) {
  Editor e(0);
  const std::u16string envelope = MakeEnvelope(u"", BondsWithLabels(1000, e.Label(), 3));
  for (auto _ : state) e.canvas->CreateObjByString(envelope);
}
BENCHMARK(BM_CreateObjByString1000)->Unit(benchmark::kMillisecond);

// The reader alone, without the repaint that follows it.
void BM_ReadOnly1000(benchmark::State& state) {
  Editor e(0);
  const std::u16string data = BondsWithLabels(1000, e.Label(), 3);
  auto dict = std::make_shared<ShapeDict>(e.canvas->objDict()->shared_env());
  vbdObjectCol col(&e.m.canvas);
  for (auto _ : state) col.LoadPicDataString(data, dict, e.canvas->picMs());
}
BENCHMARK(BM_ReadOnly1000)->Unit(benchmark::kMillisecond);

// The other two parts of reading a drawing back: the repaint of the canvas and the undo state
// kept after a load.
void BM_RedrawOnly1000(benchmark::State& state) {
  Editor e(1000, 3);
  for (auto _ : state) e.canvas->RedrawAll();
}
BENCHMARK(BM_RedrawOnly1000)->Unit(benchmark::kMillisecond);

void BM_CloneStartOnly1000(benchmark::State& state) {
  Editor e(1000, 3);
  for (auto _ : state) e.canvas->CloneStart();
}
BENCHMARK(BM_CloneStartOnly1000)->Unit(benchmark::kMillisecond);

void BM_ParseOnly1000(benchmark::State& state) {
  Editor e(0);
  const std::u16string data = BondsWithLabels(1000, e.Label(), 3);
  for (auto _ : state) benchmark::DoNotOptimize(ParsePicData(data));
}
BENCHMARK(BM_ParseOnly1000)->Unit(benchmark::kMillisecond);

void BM_Repaint500(benchmark::State& state) {
  Editor e(500, 3);
  for (auto _ : state) e.canvas->RedrawAll();
}
BENCHMARK(BM_Repaint500)->Unit(benchmark::kMillisecond);

// The same bonds and labels drawn straight on a surface of the canvas's size: the floor a
// repaint is measured against.
void BM_StraightDraw500(benchmark::State& state) {
  Editor e(500, 3);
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
