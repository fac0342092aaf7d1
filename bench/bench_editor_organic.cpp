// The organic tools: the alkyl chain rebuilt on a pointer move at 15 units, one label's rich text
// set and measured, and a drawing of 500 labelled bonds written to its data string and read back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/mGdip.h"
#include "platform/forms/EventGenerator.h"
#include "platform/sim/SimMachine.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

struct Editor {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(std::random_device{}()));
  sim::SimMachine m{(std::filesystem::create_directories(root), root)};
  AddinContext ctx{m.machine};
  EditorWindows editor{ctx};
  chemDraw* canvas = nullptr;

  Editor() {
    ctx.wdApp = &m.word;
    editor.Dialog(u"frmChemDrawer")->Show();
    canvas = &editor.ChemDrawer()->myDraw();
  }
  ~Editor() {
    if (auto* f = m.ui.FindForm(u"frmChemDrawer")) f->UnloadForm();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// One pointer move of the alkyl-chain tool, alternating between two lengths of about 15 units so
// every move rebuilds the whole chain.
void BM_AlkylChainMove15Units(benchmark::State& state) {
  Editor e;
  chemDraw& c = *e.canvas;
  forms::EventGenerator pointer(e.m.ui, c.picDest());
  c.ArmTool(kShpAlkyl);
  pointer.Click(5, 150);
  pointer.MoveTo(600, 150);
  const float unit = c.objCol().GetAllOBJ().at(1)->TextObjFromIndex(1)->mWidth + 12;
  const float ends[2] = {5 + 15 * unit + 14, 5 + 15 * unit + 20};
  int k = 0;
  for (auto _ : state) {
    pointer.MoveTo(static_cast<int32_t>(ends[k ^= 1]), 150);
  }
  state.counters["labels"] = c.objCol().GetAllOBJ().at(1)->TextCount();
}
BENCHMARK(BM_AlkylChainMove15Units)->Unit(benchmark::kMicrosecond);

// Setting one label's rich text, measured each time.
void BM_SetLabelRichText(benchmark::State& state) {
  Editor e;
  chemDraw& c = *e.canvas;
  c.SetAddString(u"CH3", true);
  forms::EventGenerator pointer(e.m.ui, c.picDest());
  c.ArmTool(kShpGroup);
  pointer.Click(100, 100);
  pointer.MoveTo(160, 100);
  pointer.Click(160, 100);
  const auto label = c.objCol().GetAllOBJ().at(1)->TextObjFromIndex(1);
  // More texts than the measure cache keeps, so every assignment measures.
  std::vector<std::string> texts;
  for (int i = 0; i < 1100; ++i) {
    c.rShow()->SetText(u"CH" + FromUtf8(std::to_string(i)));
    texts.push_back(c.rShow()->TextRTF());
  }
  size_t k = 0;
  for (auto _ : state) {
    label->set_RTF(texts[k]);
    k = (k + 1) % texts.size();
  }
}
BENCHMARK(BM_SetLabelRichText)->Unit(benchmark::kMicrosecond);

// A drawing of 500 bonds with labels written to its data string and read back.
void BM_DataStringRoundTrip500Labels(benchmark::State& state) {
  Editor e;
  chemDraw& c = *e.canvas;
  c.rShow()->SetText(u"CH3");
  const std::string rtf = c.rShow()->TextRTF();
  DrawingValue drawing;
  for (int i = 0; i < 500; ++i) {
    DrawingValue::Object o;
    o.gX = static_cast<float>(10 + (i % 25) * 24);
    o.gY = static_cast<float>(10 + (i / 25) % 20 * 17);
    const std::u16string name = u"Text " + FromUtf8(std::to_string(10000000 + i));
    o.lines.push_back({0, 6, 12, 6, 10, false, false, -1, 0, {}, {}});
    DrawingValue::Text t;
    t.rich.rtf = rtf;
    t.x = 13;
    t.name = name;
    o.texts.push_back(std::move(t));
    drawing.objects.push_back(std::move(o));
  }
  c.CreateObjByString(MakeEnvelope(u"", WritePicData(drawing)));
  for (auto _ : state) {
    const std::u16string data = c.GetDataString();
    c.CreateObjByString(MakeEnvelope(u"", data));
  }
  state.counters["labels"] = 500;
}
BENCHMARK(BM_DataStringRoundTrip500Labels)->Unit(benchmark::kMillisecond);

}  // namespace
