// The undo ring over a drawing of 1,000 labelled bonds: keeping a value snapshot after an edit
// (no object is built) and restoring one on undo (every object built anew).
#include <benchmark/benchmark.h>

#include "drawing/editor/UndoRing.h"
#include "drawing/model/DrawEnv.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

constexpr char kCh3[] = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs21 CH{\\dn1\\fs19 3}\\par}";

// The canvas is declared first, so the dictionary's environment can point at it while it is being
// built. The 64 by 64 surface is used only to make the Measure for restores.
struct Drawing {
  sim::SimCanvas canvas;
  std::unique_ptr<platform::Surface> pic = canvas.CreateSurface(64, 64);
  // The lambda is called at once, so the dictionary receives a finished environment.
  std::shared_ptr<ShapeDict> dict = std::make_shared<ShapeDict>([this] {
    auto env = std::make_shared<DrawEnv>();
    env->canvas = &canvas;
    return env;
  }());
  vbdObjectCol col{&canvas};

  Drawing() {
    // The objects lie on a grid 40 columns wide with a 30-unit step: i = 41 gives x = 30 and y =
    // 30, and 1,000 objects fill 25 rows. Each object is a label with a V of two lines, and the
    // first line is tied to the label by its name.
    for (int i = 0; i < 1000; ++i) {
      auto o = std::make_shared<vbdObject>();
      o->AttachDict(dict);
      const float x = static_cast<float>(i % 40) * 30, y = static_cast<float>(i / 40) * 30;
      const auto t = o->AddText(kCh3, x, y);
      o->AddLine(x, y + 8, x + 20, y + 20)->set_StartTxtName(t->mName);
      o->AddLine(x + 20, y + 20, x + 28, y + 8);
      // CreateOBJ runs after all the parts are added and before the object joins the collection.
      o->CreateOBJ();
      col.AddObject(o);
    }
  }
};

void BM_UndoPush1000(benchmark::State& state) {
  Drawing d;
  for (auto _ : state) {
    // A fresh ring in every iteration means each Push meets an empty ring.
    UndoRing ring;
    benchmark::DoNotOptimize(ring.Push(d.col));
  }
}
BENCHMARK(BM_UndoPush1000)->Unit(benchmark::kMillisecond);

void BM_UndoBack1000(benchmark::State& state) {
  Drawing d;
  UndoRing ring;
  ring.Push(d.col);
  // The move makes the two snapshots differ, so Back and Forward each restore a different drawing.
  // Each iteration is therefore two restores.
  d.col.GetObjByIndex(0)->MoveTo(500, 500);
  ring.Push(d.col);
  const Measure m{d.pic.get()};
  for (auto _ : state) {
    ring.Back(d.col, d.dict, m);
    ring.Forward(d.col, d.dict, m);
  }
}
BENCHMARK(BM_UndoBack1000)->Unit(benchmark::kMillisecond);

}  // namespace
