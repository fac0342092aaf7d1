#pragma once
// The equation library as last opened, kept while its file is unchanged (same path, size,
// write time and file number), so that a press of F3 does not read and index the whole file again.
// A file that turned out no library, or too large to read, is kept as such: it is not read again
// at every press until it changes.
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "services/EquationStore.h"

namespace tarnwick {

class EquationStoreCache {
 public:
  // The store kept for `path` when its file is as it was when the store was opened, else the file
  // opened afresh (and kept unless it was missing or memory ran out). A library with its log in
  // use is never served from the cache. The kept library is let go before another is read, so
  // two are never held at once.
  std::shared_ptr<EquationStore> Open(const platform::FileSystem& fs, std::u16string_view path);
  // Files opened since the cache was made: what a reuse saves.
  int openCount() const { return openCount_; }

 private:
  std::u16string path_;
  platform::FileStamp stamp_;
  std::shared_ptr<EquationStore> store_;
  int openCount_ = 0;
};

}  // namespace tarnwick
