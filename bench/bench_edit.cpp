// Editing a drawing of 500 bonds with labels on the organic-structure dialog's canvas: keeping
// an undo state (after every edit), one undo step, a hover pass and pasting 100 objects.
#include <benchmark/benchmark.h>

#include "bench/EditorBench.h"
#include "platform/ui/Event.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;
using tarnwick::bench::Editor;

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
  const auto x = static_cast<int32_t>(last->gX + 12), y = static_cast<int32_t>(last->gY + 6);
  forms::EventGenerator pointer = e.Pointer();
  for (auto _ : state) pointer.MoveTo(x, y);
  if (e.canvas->picDest().GetMousePointer() != platform::ui::MousePointer::kCross)
    state.SkipWithError("the hover did not find the line end");
}
BENCHMARK(BM_HoverPass500)->Unit(benchmark::kMicrosecond);

void BM_Paste100Into500(benchmark::State& state) {
  Editor e(500);
  // The band over the first four rows (it takes what it touches) catches 100 objects.
  e.Pointer().Drag(1, 1, 630, 62, platform::ui::kLeftButton, 0, 1);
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
