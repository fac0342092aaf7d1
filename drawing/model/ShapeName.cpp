/*
 * Stores a ShapeName in one of two ways, and size_ alone tells which. Up to 14 characters sit in
 * buf_ itself; a longer name lives in a heap array whose pointer is kept in buf_'s first bytes.
 * Assign fills a name whose storage is already released. Free deletes any heap array, and Take
 * moves the bytes over and empties the source.
 */
#include "drawing/model/ShapeName.h"

#include <algorithm>
#include <functional>

namespace tarnwick::drawing {

static_assert(sizeof(ShapeName) == 32, "a name takes the room of a std::u16string");

void ShapeName::Assign(std::u16string_view s) {
  size_ = static_cast<uint32_t>(s.size());
  char16_t* to = buf_;
  if (OnHeap()) {
    // The array holds exactly size_ characters, with no terminator.
    to = new char16_t[s.size()];
    std::memcpy(buf_, &to, sizeof to);
  }
  std::copy(s.begin(), s.end(), to);
}

void ShapeName::Free() noexcept {
  if (OnHeap()) delete[] Heap();
  size_ = 0;
}

void ShapeName::Take(ShapeName& other) noexcept {
  std::memcpy(buf_, other.buf_, sizeof buf_);  // the characters or the heap pointer
  size_ = other.size_;
  // With size 0 the source counts as inline, so its destructor leaves the heap array to this name.
  other.size_ = 0;
}

ShapeName::ShapeName(ShapeName&& other) noexcept { Take(other); }

ShapeName& ShapeName::operator=(const ShapeName& other) {
  if (this != &other) *this = other.view();
  return *this;
}

ShapeName& ShapeName::operator=(ShapeName&& other) noexcept {
  if (this == &other) return *this;
  Free();
  Take(other);
  return *this;
}

ShapeName& ShapeName::operator=(std::u16string_view s) {
  const char16_t* own = data();
  // std::less gives a total order even for pointers into different arrays, which the built-in <
  // does not promise.
  if (std::greater_equal<const char16_t*>{}(s.data(), own) &&
      std::less<const char16_t*>{}(s.data(), own + size_)) {
    // Part of this name: copied aside before its storage is let go.
    ShapeName copy(s);
    return *this = std::move(copy);
  }
  Free();
  Assign(s);
  return *this;
}

}  // namespace tarnwick::drawing
