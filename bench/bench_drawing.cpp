// The drawing model: writing, parsing and loading the picture data string of 1,000 objects (a
// load should cost at most three parses: building objects adds little to reading the text),
// painting 500 objects, and hit-testing 1,000 (at most 5 microseconds a test).
#include <benchmark/benchmark.h>

#include "drawing/model/DrawEnv.h"
#include "drawing/model/PicData.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

// Labels as the editor's rich-text box writes them.
std::string LabelRtf(const char* text, const char* lowered) {
  return std::string(
             "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset134\\fprq2 "
             "\\'cb\\'ce\\'cc\\'e5;}}\n{\\colortbl;}\n\\pard\\plain\\ql "
             "{\\f0\\hich\\af0\\dbch\\af0\\loch\\f0\\fs21 ") +
         text + "}{\\f0\\hich\\af0\\dbch\\af0\\loch\\f0\\fs19\\dn1 " + lowered +
         "}{\\f0\\hich\\af0\\dbch\\af0\\loch\\f0\\fs19\\dn1\\par}\n}\n";
}

// Rings of six bonds with an arc and a group label, laid out on a grid.
void Fill(vbdObjectCol& col, const std::shared_ptr<ShapeDict>& dict, platform::Surface* pic, int count) {
  const std::string labels[] = {LabelRtf("CH", "3"), LabelRtf("NH", "2"), LabelRtf("SO", "4")};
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
    o->AddText(labels[i % 3], x + 10, y - 6);
    o->CreateOBJ();
    col.AddObject(o);
  }
}

struct Drawing {
  sim::SimCanvas canvas;
  sim::SimCodePage codePage;
  std::unique_ptr<platform::Surface> pic = canvas.CreateSurface(1200, 800);
  std::shared_ptr<ShapeDict> dict = std::make_shared<ShapeDict>([this] {
    auto env = std::make_shared<DrawEnv>();
    env->canvas = &canvas;
    env->codePage = &codePage;
    return env;
  }());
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

// Parsing and building the objects: compare with BM_ParsePicData1000.
void BM_LoadPicData1000(benchmark::State& state) {
  Drawing d(1000);
  const std::u16string text = d.col.GetPicDataString();
  for (auto _ : state) d.col.LoadPicDataString(text, d.dict, d.pic.get());
}
BENCHMARK(BM_LoadPicData1000)->Unit(benchmark::kMillisecond);

// Reading into a new drawing and letting it go, as reopening a picture does: the drawing's tables
// and memory grow from nothing and are given back whole.
void BM_LoadPicData1000Fresh(benchmark::State& state) {
  Drawing d(1000);
  const std::u16string text = d.col.GetPicDataString();
  for (auto _ : state) {
    vbdObjectCol col{&d.canvas};
    col.LoadPicDataString(text, std::make_shared<ShapeDict>(d.dict->shared_env()), d.pic.get());
    benchmark::DoNotOptimize(col.objCount());
  }
}
BENCHMARK(BM_LoadPicData1000Fresh)->Unit(benchmark::kMillisecond);

void BM_RedrawAll500(benchmark::State& state) {
  Drawing d(500);
  for (auto _ : state) d.col.RedrawAll(*d.pic);
}
BENCHMARK(BM_RedrawAll500)->Unit(benchmark::kMillisecond);

// The object under the pointer, along a row that crosses objects and the gaps between them.
void BM_HitTest1000(benchmark::State& state) {
  Drawing d(1000);
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(d.col.GetObjByPt(x, 400));
  }
}
BENCHMARK(BM_HitTest1000);

// The member shape under the pointer: the object first, then its lines, labels and arcs.
void BM_HitTestMember1000(benchmark::State& state) {
  Drawing d(1000);
  float x = 0;
  for (auto _ : state) {
    x = x > 1200 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(d.col.GetBaseObjByPt(x, 400));
  }
}
BENCHMARK(BM_HitTestMember1000);

}  // namespace
