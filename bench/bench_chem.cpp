// The chemistry input tick with the shipped rules (window text, every rule, result, spans and
// formatting) and AutoScript over a 250,000-character lesson of Chinese text and formulas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "commands/clsFunc.h"
#include "commands/frmChemInput.h"
#include "core/AddinContext.h"
#include "platform/sim/SimMachine.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

namespace pw = platform::word;

// The folder comes first: the machine's drives live in it.
struct BenchFolder {
  testing::TempFolder folder;
};

struct Bench : BenchFolder, sim::SimMachine {
  Bench() : sim::SimMachine(folder.path()), ctx(machine) {
    std::ifstream in(std::filesystem::path(TARNWICK_SOURCE_DIR) / "resources/Config.XML", std::ios::binary);
    const std::string config{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    files.CreateFolder(u"C:\\Tarnwick");
    files.WriteBytes(u"C:\\Tarnwick\\Config.XML", config);
    ctx.wdApp = &word;
    ctx.sAppPath = u"C:\\Tarnwick\\";
    ctx.regx = std::make_unique<clsRegx>(regex);
    ctx.xmlConfig = std::make_unique<clsXML>(files, xml);
    ctx.xmlConfig->xmlFilePath(u"C:\\Tarnwick\\Config.XML");
    word.Documents()->Add();
  }

  AddinContext ctx;
};

// One keystroke of a teacher typing formulas and ions, then the tick that sees the change.
void BM_ChemInputChangedTick(benchmark::State& state) {
  Bench b;
  b.ctx.chemInputMode.SetChecked(true);
  auto tick = std::make_shared<frmChemInput>(b.ctx);
  tick->LoadInputRules();
  const std::u16string typed = u"溶液中H2SO4、Fe3+、SO42-和NH4+，加入Na+ 后生成CACO3。\r";
  auto sel = b.word.Selection();
  size_t i = 0;
  for (auto _ : state) {
    sel->TypeText(std::u16string(1, typed[i]));
    tick->Timer1_Timer();
    i = (i + 1) % typed.size();
    // Keep the document short so the tick, not the document's size, is measured.
    if (i == 0) {
      state.PauseTiming();
      b.word.ActiveDocument()->Content()->SetText(u"");
      sel->SetRange(0, 0);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChemInputChangedTick);

// A tick that finds the document as it was: two properties read.
void BM_ChemInputUnchangedTick(benchmark::State& state) {
  Bench b;
  b.ctx.chemInputMode.SetChecked(true);
  auto tick = std::make_shared<frmChemInput>(b.ctx);
  tick->LoadInputRules();
  b.word.Selection()->TypeText(u"H2O");
  tick->Timer1_Timer();
  for (auto _ : state) tick->Timer1_Timer();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChemInputUnchangedTick);

void BM_AutoScriptLesson(benchmark::State& state) {
  const int64_t size = state.range(0);
  Bench b;
  std::u16string text;
  while (static_cast<int64_t>(text.size()) < size)
    text += u"硫酸铜CuSO4溶液与Ca(OH)2反应，溶液中的Fe3+、NO3- 和 SO42- 以及NH4+ 和Na+。2H2 + O2 = 2H2O\r";
  text.resize(size);
  for (auto _ : state) {
    state.PauseTiming();
    b.word.ActiveDocument()->Content()->SetText(text);
    b.word.Selection()->SetRange(0, static_cast<int32_t>(text.size()));
    state.ResumeTiming();
    clsFunc::Run(b.ctx, u"AutoScript");
  }
  state.SetItemsProcessed(state.iterations() * size);
  state.SetLabel("items = characters");
}
BENCHMARK(BM_AutoScriptLesson)->Arg(25000)->Arg(250000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
