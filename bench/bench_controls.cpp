// A push button's repaint, which runs on every 40 ms hover tick while the pointer rests on it:
// the classic face, a gradient style and the stretched skin, each with its caption.
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/ucXPBtn.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace {

using namespace tarnwick;

void BM_ButtonRepaint(benchmark::State& state) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas);
  platform::ui::Form& form = ws.GetForm(u"frmBench");
  form.LoadForm();
  form.Show();
  platform::ui::UserControl& frame = form.AddUserControl(u"btn", u"Quillon.ucXPBtn");
  frame.Move(150, 150, 85 * 15.0, 25 * 15.0);
  controls::ucXPBtn btn(frame, controls::ControlEnv{ws, canvas});
  frame.LoadProperties(nullptr);
  btn.SetButtonStyle(static_cast<int32_t>(state.range(0)));
  btn.SetCaption(u"发送到Word");
  for (auto _ : state) {
    btn.RedrawButton();
    benchmark::DoNotOptimize(frame.surface().GetPixel(40, 12));
  }
}
BENCHMARK(BM_ButtonRepaint)->Arg(0)->Arg(4)->Arg(14);

}  // namespace
