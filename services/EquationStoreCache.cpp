#include "services/EquationStoreCache.h"

#include <optional>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick {

std::shared_ptr<EquationStore> EquationStoreCache::Open(const platform::FileSystem& fs,
                                                        std::u16string_view path) {
  std::optional<platform::FileStamp> stamp;
  // Taken before the file is read: a change while it is read shows at the next opening.
  ResumeNext([&] { stamp = fs.Stamp(path); });
  if (stamp && store_ && EqualsNoCase(path, path_) && *stamp == stamp_ && !EquationStore::LogInUse(fs, path))
    return store_;
  ++openCount_;
  store_.reset();
  auto store = std::make_shared<EquationStore>(EquationStore::Open(fs, std::u16string(path)));
  using Status = EquationStore::OpenStatus;
  const Status status = store->status();
  if (stamp && (status == Status::kOpen || status == Status::kUnreadable || status == Status::kTooLarge)) {
    store_ = store;
    path_ = path;
    stamp_ = *stamp;
  }
  return store;
}

}  // namespace tarnwick
