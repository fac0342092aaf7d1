#pragma once
// The memory of one drawing's shapes, objects and object names. A drawing of a thousand objects
// holds some ten thousand blocks of a handful of sizes, made and let go together when a drawing
// is read or cleared: they are cut from large chunks and, given back, kept on a free list per
// size for the next shape, rather than each going through the general heap. Chunks go back to
// the system when the pool goes. Shared by the dictionary and by every shape made from it, since
// an editor may hold a shape longer than the dictionary lives; used from the drawing's own thread
// only, as the drawing is.
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace tarnwick::drawing {

class ShapePool {
 public:
  ShapePool() = default;
  ShapePool(const ShapePool&) = delete;
  ShapePool& operator=(const ShapePool&) = delete;

  void* Allocate(size_t bytes);
  void Deallocate(void* p, size_t bytes) noexcept;

 private:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kClasses = 40;  // blocks up to 640 bytes; larger ones from the heap
  static constexpr size_t kFirstChunk = 16 * 1024, kLargestChunk = 1024 * 1024;
  struct FreeBlock {
    FreeBlock* next;
  };
  std::array<FreeBlock*, kClasses> free_{};
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* next_ = nullptr;
  size_t left_ = 0;
};

// A standard allocator over a shared pool: what allocate_shared and the dictionary's tables take.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  explicit PoolAllocator(std::shared_ptr<ShapePool> pool) noexcept : pool_(std::move(pool)) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) noexcept : pool_(other.pool()) {}

  T* allocate(size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks have the heap's alignment");
    return static_cast<T*>(pool_->Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { pool_->Deallocate(p, n * sizeof(T)); }

  const std::shared_ptr<ShapePool>& pool() const noexcept { return pool_; }
  template <class U>
  bool operator==(const PoolAllocator<U>& other) const noexcept {
    return pool_ == other.pool();
  }

 private:
  std::shared_ptr<ShapePool> pool_;
};

}  // namespace tarnwick::drawing
