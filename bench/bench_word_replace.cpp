// Replace-all with wildcards over a 250,000-character document; time per character should stay
// flat as the document grows (one pass, no quadratic inserts).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/wordmodel/SimWordApp.h"

namespace {

namespace pw = tarnwick::platform::word;

// Each iteration builds a new app and document while timing is paused, because the replacements
// change the text they run over.
void BM_WordReplaceAllWildcards(benchmark::State& state) {
  const int64_t size = state.range(0);
  tarnwick::sim::SimFileSystem files(std::filesystem::temp_directory_path());
  tarnwick::sim::SimCodePage cp;
  tarnwick::sim::SimClipboard clip;
  std::u16string text;
  while (static_cast<int64_t>(text.size()) < size) text += u"NH4+ 和 SO42- 在 CuSO4 中\v\r\r";
  text.resize(size);
  for (auto _ : state) {
    state.PauseTiming();
    tarnwick::sim::word::SimWordApp app(files, cp, clip);
    app.Documents()->Add();
    app.Selection()->TypeText(text);
    app.Selection()->SetRange(0, 0);
    auto find = app.Selection()->Find();
    find->SetMatchWildcards(true);
    find->SetWrap(pw::wdFindContinue);
    state.ResumeTiming();
    // The first pass turns every run of line breaks and paragraph marks into a single paragraph
    // mark, so "\v\r\r" becomes one paragraph.
    find->SetText(u"[^11^13]{1,}");
    find->Replacement()->SetText(u"^p");
    find->Execute(pw::wdReplaceAll);
    // The second pass finds a letter followed by one or two digits, such as "O4" in "CuSO4" or
    // "O42" in "SO42-", and writes the match back with subscript formatting.
    find->SetText(u"([A-Za-z])([0-9]{1,2})");
    find->Replacement()->SetText(u"\\1\\2");
    find->Replacement()->Font()->SetSubscript(true);
    find->Execute(pw::wdReplaceAll);
  }
  state.SetItemsProcessed(state.iterations() * size);
  // The rate flag divides size times the iteration count by the elapsed time, and kInvert turns
  // that into seconds per character.
  state.counters["ns_per_char"] = benchmark::Counter(
      static_cast<double>(size), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The two sizes are ten times apart, so a per-character time that stays flat shows that the work
// grows linearly.
BENCHMARK(BM_WordReplaceAllWildcards)->Arg(25000)->Arg(250000)->Unit(benchmark::kMillisecond);

}  // namespace
