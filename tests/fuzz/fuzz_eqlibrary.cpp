// The equation library opened over any bytes, then searched as the search window does: a file
// that is no library is refused, one that is must answer without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/error.h"
#include "services/EquationStore.h"
#include "tests/fuzz/FuzzFiles.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing::FuzzFiles files;
  const std::u16string path = files.Put(u"vleq.db", data, size);
  ResumeNext([&] {
    EquationStore store = EquationStore::Open(files.fs, path);
    if (store.status() != EquationStore::OpenStatus::kOpen) {
      store.OpenErrorMessage();
      return;
    }
    for (const auto& words : {std::vector<std::u16string>{u"H2"}, std::vector<std::u16string>{u"", u"氧"}}) {
      for (const int64_t id : store.Find(words)) {
        store.Rtf(id);
        store.Keyword(id);
      }
    }
  });
  return 0;
}
