// One keystroke of the instant search: keywords to the RTF of up to ten rows (not rendered), over
// the shipped library and over a generated library of 20,000 equations with keyword text as long
// as the shipped rows' (names and phrasings). Each query runs 1,000 times, timed call by call; the
// counters give the first call apart, the median, the 99th percentile and the slowest of the
// 1,000 in microseconds (a slowest call far above the 99th is a pause of the machine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "base/text.h"
#include "platform/database.h"
#include "platform/sim/SimFileSystem.h"
#include "services/EquationStore.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

constexpr char16_t kShipped[] = u"C:\\Velmora\\vleq.db";
constexpr char16_t kLarge[] = u"C:\\Velmora\\large.db";

struct Libraries {
  Libraries() : files(folder.path()) {
    files.CreateFolder(u"C:\\Velmora");
    std::ifstream in(std::filesystem::path(TARNWICK_EQUATION_DB), std::ios::binary);
    files.WriteBytes(kShipped,
                     std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});

    // 20,000 rows made of the shipped ones: the words of two shipped rows mixed, so that several
    // keywords match in new combinations, with a shipped row's RTF.
    auto shipped = platform::Database::Load(files, kShipped);
    std::vector<std::vector<std::u16string>> words;
    std::vector<std::u16string> rtf;
    auto rows = shipped.Prepare("SELECT \"关键字\", RTF FROM EQ");
    while (rows.Step()) {
      words.push_back(Split(rows.ColumnText(0), u" "));
      rtf.push_back(rows.ColumnText(1));
    }
    platform::Database large;
    large.Execute(EquationStore::kSchema);
    large.Execute("BEGIN");
    auto insert = large.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    std::mt19937 rng(14);
    for (int i = 0; i < 20000; ++i) {
      const auto& a = words[rng() % words.size()];
      const auto& b = words[rng() % words.size()];
      std::u16string key;
      for (size_t j = 0; j < a.size() / 2 + 1 && j < a.size(); ++j) key += a[j] + u" ";
      for (size_t j = b.size() / 2; j < b.size(); ++j) key += b[j] + u" ";
      key += u"第" + FromUtf8(std::to_string(i)) + u"题";
      insert.Reset();
      insert.BindText(1, key).BindText(2, rtf[rng() % rtf.size()]);
      insert.Step();
    }
    large.Execute("COMMIT");
    large.Save(files, kLarge);
  }
  testing::TempFolder folder;
  sim::SimFileSystem files;
};

Libraries& Libs() {
  static Libraries libs;
  return libs;
}

const std::vector<std::vector<std::u16string>> kQueries = {
    {u"铁"},
    {u"Fe"},
    {u"Fe", u"CuSO4"},
    {u"铁", u"硫酸铜"},
    {u"H2", u"O2", u"点燃"},
    {u"NaOH", u"Al"},
    {u"电"},
    {u"2e-", u"负极"},
    {u"CH3", u"浓硫酸", u"△"},
    {u"Cl2", u"NaOH", u"H2O"},
    {u"Ba2+", u"SO42-"},
    {u"KMnO4"},
    {u"zn", u"h2so4"},
    {u"沉淀", u"Cu"},
    {u"Xe"},
    // Pairs found everywhere, together almost nowhere: the longest walks over candidates.
    {u"O2H"},
    {u"H2O", u"Cl2", u"Na2"},
    {u"2O", u"+ 2"},
    {u"O", u"H", u"反应"},
    // As teachers type: names run together, full width, small letters, whole formulas.
    {u"锌和稀硫酸"},
    {u"氢氧化钠溶液与二氧化碳"},
    {u"ＣａＣＯ３"},
    {u"kmno4"},
    {u"o"},
    {u"Na", u"H2O"},
    {u"c", u"o"},
    // Substances that are mostly products: the rows naming them as reactants are few, so the
    // walk for those passes over every match first.
    {u"氯气", u"水"},
    {u"H2O"},
    {u"Cu", u"浓硝酸"},
};

void Keystroke(benchmark::State& state, const char16_t* path) {
  auto store = EquationStore::Open(Libs().files, path);
  if (store.status() != EquationStore::OpenStatus::kOpen) {
    state.SkipWithError("library not open");
    return;
  }
  const auto& query = kQueries[static_cast<size_t>(state.range(0))];
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto rtf = store.Search(query);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(rtf);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  // The first call apart: it alone meets cold caches, so a slowest call that is not the first
  // is a pause of the machine.
  state.counters["first_us"] = micros.front();
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["rows"] = static_cast<double>(store.Find(query).size());
  state.SetLabel(ToUtf8(query[0]) + (query.size() > 1 ? " +" + std::to_string(query.size() - 1) : ""));
}

void BM_KeystrokeShipped(benchmark::State& state) { Keystroke(state, kShipped); }
void BM_KeystrokeLarge(benchmark::State& state) { Keystroke(state, kLarge); }
BENCHMARK(BM_KeystrokeShipped)->DenseRange(0, static_cast<int>(kQueries.size()) - 1)->Iterations(1000);
BENCHMARK(BM_KeystrokeLarge)->DenseRange(0, static_cast<int>(kQueries.size()) - 1)->Iterations(1000);

// Opening the library once per window: reading the file (Load) and indexing its keywords.
void BM_OpenShipped(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EquationStore::Open(Libs().files, kShipped));
}
BENCHMARK(BM_OpenShipped)->Unit(benchmark::kMillisecond);

void BM_OpenLarge(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EquationStore::Open(Libs().files, kLarge));
}
BENCHMARK(BM_OpenLarge)->Unit(benchmark::kMillisecond);

void BM_LoadLarge(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::Database::Load(Libs().files, kLarge));
}
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond);

// As the search reads it: in place, without the copy SQLite would need to write.
void BM_LoadLargeReadOnly(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        platform::Database::Load(Libs().files, kLarge, platform::Database::Access::kReadOnly));
}
BENCHMARK(BM_LoadLargeReadOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
