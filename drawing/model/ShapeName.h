#pragma once
// The name of a shape or an object of a drawing ("Line 10421377", "Obj 15550912"), and of the owner
// a shape names. Every name a drawing draws is 12 or 13 characters long, beyond the room a
// std::u16string keeps in place, and a large drawing holds several names per member: held here
// in place up to 14 characters, names cost no allocation. A longer name (one read from a
// document) is kept on the heap. It reads as a std::u16string_view and converts to a
// std::u16string where one is asked for.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace tarnwick::drawing {

class ShapeName {
 public:
  ShapeName() noexcept = default;
  explicit ShapeName(std::u16string_view s) { Assign(s); }
  ShapeName(const ShapeName& other) : ShapeName(other.view()) {}
  ShapeName(ShapeName&& other) noexcept;
  ShapeName& operator=(const ShapeName& other);
  ShapeName& operator=(ShapeName&& other) noexcept;
  ShapeName& operator=(std::u16string_view s);
  ~ShapeName() { Free(); }

  std::u16string_view view() const noexcept { return {data(), size_}; }
  operator std::u16string_view() const noexcept { return view(); }
  operator std::u16string() const { return std::u16string(view()); }
  std::u16string str() const { return std::u16string(view()); }

  const char16_t* data() const noexcept { return OnHeap() ? Heap() : buf_; }
  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const char16_t* begin() const noexcept { return data(); }
  const char16_t* end() const noexcept { return data() + size_; }
  std::u16string_view substr(size_t pos, size_t count = std::u16string_view::npos) const {
    return view().substr(pos, count);
  }

  friend bool operator==(const ShapeName& a, const ShapeName& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const ShapeName& a, std::u16string_view b) noexcept { return a.view() == b; }

  // For hash containers keyed by names and looked up by views.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const noexcept { return std::hash<std::u16string_view>{}(s); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return a == b; }
  };

 private:
  static constexpr size_t kInline = 14;
  bool OnHeap() const noexcept { return size_ > kInline; }
  // A longer name keeps the pointer to its characters in the first bytes of buf_.
  char16_t* Heap() const noexcept {
    char16_t* p;
    std::memcpy(&p, buf_, sizeof p);
    return p;
  }
  void Assign(std::u16string_view s);
  void Free() noexcept;
  void Take(ShapeName& other) noexcept;

  alignas(char16_t*) char16_t buf_[kInline] = {};
  uint32_t size_ = 0;
};

}  // namespace tarnwick::drawing
