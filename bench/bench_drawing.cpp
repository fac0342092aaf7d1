// The drawing model: writing and reading the picture data string of 1,000 objects, painting 500
// objects, and hit-testing a full drawing.
#include <benchmark/benchmark.h>

#include "drawing/model/PicData.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

// Rings of six bonds with an arc, laid out on a grid.
void Fill(vbdObjectCol& col, const std::shared_ptr<ShapeDict>& dict, platform::Surface* pic, int count) {
  for (int i = 0; i < count; ++i) {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(dict);
    const float x = static_cast<float>(i % 40) * 30, y = static_cast<float>(i / 40) * 30;
    for (int k = 0; k < 6; ++k) {
      const float a = k * 1.0471976f, b = (k + 1) * 1.0471976f;
      o->AddLine(x + 10 * std::cos(a), y + 10 * std::sin(a), x + 10 * std::cos(b), y + 10 * std::sin(b))
          ->set_LineType(k % 2 ? 10 : 23);
    }
    o->addArc(x - 6, y, 12, 12, 0, 360, pic);
    o->CreateOBJ();
    col.AddObject(o);
  }
}

struct Drawing {
  sim::SimCanvas canvas;
  std::unique_ptr<platform::Surface> pic = canvas.CreateSurface(1200, 800);
  std::shared_ptr<ShapeDict> dict = std::make_shared<ShapeDict>();
  vbdObjectCol col{&canvas};
  explicit Drawing(int count) { Fill(col, dict, pic.get(), count); }
};

void BM_WritePicData1000(benchmark::State& state) {
  Drawing d(1000);
  for (auto _ : state) benchmark::DoNotOptimize(d.col.GetPicDataString());
}
BENCHMARK(BM_WritePicData1000)->Unit(benchmark::kMillisecond);

void BM_ParsePicData1000(benchmark::State& state) {
  Drawing d(1000);
  const std::u16string text = d.col.GetPicDataString();
  for (auto _ : state) benchmark::DoNotOptimize(ParsePicData(text));
}
BENCHMARK(BM_ParsePicData1000)->Unit(benchmark::kMillisecond);

void BM_LoadPicData1000(benchmark::State& state) {
  Drawing d(1000);
  const std::u16string text = d.col.GetPicDataString();
  for (auto _ : state) d.col.LoadPicDataString(text, d.dict, d.pic.get());
}
BENCHMARK(BM_LoadPicData1000)->Unit(benchmark::kMillisecond);

void BM_RedrawAll500(benchmark::State& state) {
  Drawing d(500);
  for (auto _ : state) d.col.RedrawAll(*d.pic);
}
BENCHMARK(BM_RedrawAll500)->Unit(benchmark::kMillisecond);

void BM_HitTest1000(benchmark::State& state) {
  Drawing d(1000);
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(d.col.GetObjByPt(x, 400));
    benchmark::DoNotOptimize(d.col.GetBaseObjByPt(x, 400));
  }
}
BENCHMARK(BM_HitTest1000);

}  // namespace
