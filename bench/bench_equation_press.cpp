// Time on Word's thread for the equation windows over a library of 20,000 rows: a press of F3
// that opens the search window and one that closes it, the first (reading and indexing the file)
// apart from the later ones (the file unchanged); and the entry window's tick when the teacher
// selects 15 MB, which is not pasted into the preview.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "base/text.h"
#include "commands/clsFunc.h"
#include "commands/frmEQ.h"
#include "core/AddinContext.h"
#include "platform/database.h"
#include "platform/sim/SimMachine.h"
#include "platform/ui/ControlReading.h"
#include "services/EquationStore.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

namespace ui = platform::ui;

// The folder comes first: the machine's drives live in it.
struct BenchFolder {
  testing::TempFolder folder;
};

struct Press : BenchFolder, sim::SimMachine {
  Press() : sim::SimMachine(folder.path()), ctx(machine) {
    files.CreateFolder(u"C:\\Tarnwick");
    ctx.wdApp = &word;
    ctx.sAppPath = u"C:\\Tarnwick\\";
    ctx.regx = std::make_unique<clsRegx>(regex);
    word.Documents()->Add();
    // 20,000 rows of keyword text as long as a shipped row's, each with a small RTF document.
    platform::Database db;
    db.Execute(EquationStore::kSchema);
    db.Execute("BEGIN");
    auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    const std::u16string words[] = {
        u"Fe",      u"CuSO4", u"FeSO4", u"Cu",   u"H2",  u"O2",    u"2H2O",
        u"点燃",    u"NaOH",  u"HCl",   u"NaCl", u"CO2", u"CaCO3", u"铁与硫酸铜溶液反应",
        u"置换反应"};
    std::mt19937 rng(43);
    for (int i = 0; i < 20000; ++i) {
      std::u16string key;
      for (int w = 0; w < 6; ++w) key += words[rng() % std::size(words)] + u" ";
      key += u"第" + FromUtf8(std::to_string(i)) + u"题";
      insert.Reset();
      insert.BindText(1, key).BindText(2, u"{\\rtf1\\ansi " + key + u"\\par}");
      insert.Step();
    }
    db.Execute("COMMIT");
    db.Save(files, u"C:\\Tarnwick\\vleq.db");
  }
  ~Press() {
    for (auto* form : ui.LoadedForms()) form->UnloadForm();
  }
  AddinContext ctx;
};

// One iteration: F3 opens the window, F3 closes it. With `fresh` each press meets a library it has
// not indexed (as every press did before the index was kept).
void F3(benchmark::State& state, bool fresh) {
  Press p;
  int read = 0;
  // The first press of a session reads and indexes the file either way.
  clsFunc::Run(p.ctx, u"SearchEqNow");
  clsFunc::Run(p.ctx, u"SearchEqNow");
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      read += p.ctx.equations.openCount();
      p.ctx.equations = EquationStoreCache();
      state.ResumeTiming();
    }
    clsFunc::Run(p.ctx, u"SearchEqNow");
    clsFunc::Run(p.ctx, u"SearchEqNow");
  }
  state.counters["files_read"] = read + p.ctx.equations.openCount();
}

void BM_F3PressIndexKept(benchmark::State& state) { F3(state, false); }
void BM_F3PressIndexRebuilt(benchmark::State& state) { F3(state, true); }
BENCHMARK(BM_F3PressIndexKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F3PressIndexRebuilt)->Unit(benchmark::kMillisecond);

// The entry window's tick after the teacher selects a long text: 15 MB of text is not even copied;
// 300,000 characters of 氢 (about 2.4 MB of RTF) are copied but not pasted into the preview.
void BM_EntryTickOnLargeSelection(benchmark::State& state) {
  Press p;
  const auto characters = static_cast<size_t>(state.range(0));
  p.word.ActiveDocument()->Content()->SetText(std::u16string(characters, u'氢'));
  frmEQ::Show(p.ctx);
  auto* entry = p.ui.FindForm(frmEQ::kFormName);
  if (!entry || !entry->IsLoaded()) return state.SkipWithError("the entry window did not open");
  auto sel = p.word.Selection();
  const auto end = static_cast<int32_t>(characters);
  bool whole = false;
  for (auto _ : state) {
    // A new selection each time, so the tick does not take it for the one it has shown.
    whole = !whole;
    sel->SetRange(0, whole ? end : end - 1);
    p.ui.Advance(2 * frmEQ::kTimerInterval);
  }
  state.counters["preview_chars"] =
      static_cast<double>(ui::ShownText(*entry->FindControl(u"rtView")).value_or(u"").size());
}
BENCHMARK(BM_EntryTickOnLargeSelection)->Arg(15 << 20)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
