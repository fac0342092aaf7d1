#include "drawing/model/ShapePool.h"

#include <algorithm>

namespace tarnwick::drawing {

namespace {

// Under the address sanitizer every block goes to the heap, so a shape used after it is gone
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* ShapePool::Allocate(size_t bytes) {
  const size_t cls = std::max<size_t>(1, (bytes + kGrain - 1) / kGrain);
  if (!kPooled || cls > kClasses) return ::operator new(bytes);
  if (FreeBlock* b = free_[cls - 1]) {
    free_[cls - 1] = b->next;
    return b;
  }
  const size_t size = cls * kGrain;
  if (left_ < size) {
    // Chunks double up to a limit, so a small drawing holds little and a large one few chunks.
    const size_t chunk = std::min(kLargestChunk, kFirstChunk << std::min<size_t>(chunks_.size(), 6));
    chunks_.emplace_back(new std::byte[chunk]);
    next_ = chunks_.back().get();
    left_ = chunk;
  }
  void* p = next_;
  next_ += size;
  left_ -= size;
  return p;
}

void ShapePool::Deallocate(void* p, size_t bytes) noexcept {
  if (p == nullptr) return;
  const size_t cls = std::max<size_t>(1, (bytes + kGrain - 1) / kGrain);
  if (!kPooled || cls > kClasses) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = free_[cls - 1];
  free_[cls - 1] = b;
}

}  // namespace tarnwick::drawing
