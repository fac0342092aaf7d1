// The chemistry figures: the atom diagram of element 118, one keystroke in the condition box
// (clear and rebuild the sign with its two labels; the target is under 10 ms), and listing the
// presets of a 2 MB file of 2,000 entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "base/text.h"
#include "core/AddinContext.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/editor/PresetStore.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "platform/sim/SimMachine.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::drawing;

// Members are built in declaration order, so the folder named by root, which is made unique per
// run by the random suffix, exists before the machine is built on it, and the destructor removes
// it again.
struct Figures {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(std::random_device{}()));
  // The comma operator creates the folder first and then passes root on; this works only while
  // root stays declared above m.
  sim::SimMachine m{(std::filesystem::create_directories(root), root)};
  AddinContext ctx{m.machine};
  EditorWindows editor{ctx};

  Figures() {
    ctx.wdApp = &m.word;
    ctx.sAppPath = u"C:\\Tarnwick\\";
    m.files.CreateFolder(u"C:\\Tarnwick");
    // The symbol dialog is opened here because Canvas and condText both reach into it.
    editor.Dialog(u"frmDrawSymbol")->ShowMode(2);
  }
  ~Figures() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  chemDraw& Canvas() { return editor.DrawSymbol()->myDrawer(); }
};

void BM_AtomDiagram118(benchmark::State& state) {
  Figures f;
  for (auto _ : state) benchmark::DoNotOptimize(CreateAtomic(f.Canvas(), 100, 100, 118, 50));
}
BENCHMARK(BM_AtomDiagram118)->Unit(benchmark::kMillisecond);

void BM_ConditionKeystroke(benchmark::State& state) {
  Figures f;
  // The condition text box comes from the open dialog; each SetText on it clears and rebuilds the
  // sign and its labels.
  auto& up = f.editor.DrawSymbol()->condText(true);
  bool longer = false;
  // Alternating between two texts one character apart means every assignment is a real change, as
  // a typed or deleted character would be.
  for (auto _ : state) {
    up.SetText(longer ? u"MnO2 加热" : u"MnO2 加");
    longer = !longer;
  }
}
BENCHMARK(BM_ConditionKeystroke)->Unit(benchmark::kMillisecond);

void BM_PresetList2000(benchmark::State& state) {
  Figures f;
  std::u16string text;
  const std::u16string body(1000, u'1');
  // The loop stops only when both bounds are met: at least 2,000 entries and at least 2,000,000
  // characters of text.
  for (int i = 0; text.size() < 2'000'000 || i < 2000; ++i)
    text += MakeEnvelope(u"预置" + FromUtf8(std::to_string(i)), u"0,0Line:" + body + u"Text:Arc:") + u"\r\n";
  const std::u16string path = u"C:\\Tarnwick\\adData.txt";
  // The file is stored as ANSI bytes through the machine's code page, which ReadPresets is given
  // so that it can decode them the same way.
  f.m.files.WriteBytes(path, f.m.codePage.ToAnsi(text));
  for (auto _ : state) {
    // Every iteration reads and parses the whole file again.
    const PresetList list = ReadPresets(f.m.files, f.m.codePage, path);
    benchmark::DoNotOptimize(list.entries.size());
  }
}
BENCHMARK(BM_PresetList2000)->Unit(benchmark::kMillisecond);

}  // namespace
