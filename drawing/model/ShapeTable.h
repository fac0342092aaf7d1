#pragma once
// The table behind a drawing's dictionary of shapes: names to shapes in one array, probed from
// the name's hash, with no allocation per entry. A drawing looks its members up by name wherever
// it draws, hit-tests or reads them, and enters and removes thousands at a time when it is read
// or cleared; in one array each look-up reads one place. References into the table (a name it
// returns, a shape found) hold until the table next changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "drawing/model/ShapeName.h"

namespace tarnwick::drawing {

class vbdBaseLine;
class vbdBaseText;
class vbdBaseArc;

using BaseShape =
    std::variant<std::shared_ptr<vbdBaseLine>, std::shared_ptr<vbdBaseText>, std::shared_ptr<vbdBaseArc>>;

class ShapeTable {
 public:
  ShapeTable() = default;
  ShapeTable(const ShapeTable&) = delete;
  ShapeTable& operator=(const ShapeTable&) = delete;

  size_t size() const { return count_; }
  const BaseShape* Find(std::u16string_view name) const;
  // Enters the shape unless the name is there; returns the name as entered, or null.
  const ShapeName* Insert(std::u16string_view name, const BaseShape& shape);
  // Returns whether the name was there.
  bool Erase(std::u16string_view name);
  // Room for that many entries without growing.
  void Reserve(size_t count);

 private:
  struct Slot {
    ShapeName name;
    BaseShape shape;
    size_t tag = 0;  // the name's hash with its lowest bit set; 0 for an empty slot
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);
  static size_t Tag(std::u16string_view name) { return ShapeName::Hash{}(name) | 1; }
  // The slot where a probe for that tag starts (the lowest bit, always set, left out).
  size_t Home(size_t tag) const { return (tag >> 1) & (slots_.size() - 1); }
  size_t IndexOf(std::u16string_view name, size_t tag) const;
  void Rehash(size_t capacity);

  std::vector<Slot> slots_;  // a power of two in size, at most three quarters full
  size_t count_ = 0;
};

}  // namespace tarnwick::drawing
