// Drawing a busy structure the way the editor repaints it, and encoding the frame as PNG.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/sim/canvas/SimCanvas.h"

namespace {

using namespace tarnwick::platform;

void DrawBonds(Surface& frame) {
  // Each frame starts from a cleared surface, as a full repaint does.
  frame.Cls();
  auto g = frame.CreateGraphics();
  g->SetSmoothingMode(SmoothingMode::kAntiAlias);
  g->SetTextRenderingHint(TextRenderingHint::kClearTypeGridFit);
  const Pen pen{0xFF000000, 0.6f};
  const SolidBrush black{0xFF000000};
  const Font font{u"宋体", 16, FontUnit::kPixel};
  for (int i = 0; i < 500; ++i) {
    // The 500 bonds sit on a 25-column grid of 20 rows; the angle steps by about 30 degrees and
    // repeats every 12 bonds.
    const float x = static_cast<float>(20 + (i % 25) * 38);
    const float y = static_cast<float>(20 + (i / 25) * 33);
    const float a = static_cast<float>(i % 12) * 0.5236f;
    const float x2 = x + 28 * std::cos(a), y2 = y + 28 * std::sin(a);
    g->DrawLine(pen, x, y, x2, y2);
    // Each label is laid out in a 40 by 100 box at the bond's far end, alternating between two
    // texts.
    g->DrawString(i % 2 ? u"CH3" : u"OH", font, {x2, y2, 40, 100}, {}, black);
  }
}

void BM_DrawBondsWithLabels(benchmark::State& state) {
  tarnwick::sim::SimCanvas canvas;
  auto shown = canvas.CreateSurface(1000, 700);
  auto frame = canvas.CreateSurface(1000, 700);
  for (auto _ : state) {
    DrawBonds(*frame);
    // Drawing off-screen and then copying the whole frame to the shown surface times the
    // double-buffered repaint, not only the drawing.
    shown->BitBlt(0, 0, 1000, 700, *frame, 0, 0);
  }
}
BENCHMARK(BM_DrawBondsWithLabels)->Unit(benchmark::kMillisecond);

void BM_EncodeFramePng(benchmark::State& state) {
  tarnwick::sim::SimCanvas canvas;
  auto frame = canvas.CreateSurface(1000, 700);
  // The frame is drawn once, outside the timed loop, so only the PNG encoding is measured.
  DrawBonds(*frame);
  const Image image = frame->GetImage();
  for (auto _ : state) benchmark::DoNotOptimize(canvas.EncodePng(image));
}
BENCHMARK(BM_EncodeFramePng)->Unit(benchmark::kMillisecond);

}  // namespace
