#include "drawing/model/ShapeTable.h"

#include <utility>

namespace tarnwick::drawing {

namespace {

constexpr size_t kFirstCapacity = 16;

// Whether count entries fit a table of that capacity.
bool Fits(size_t count, size_t capacity) { return count * 4 <= capacity * 3; }

}  // namespace

size_t ShapeTable::IndexOf(std::u16string_view name, size_t tag) const {
  if (count_ == 0) return kNone;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(tag); slots_[i].tag != 0; i = (i + 1) & mask) {
    if (slots_[i].tag == tag && slots_[i].name == name) return i;
  }
  return kNone;
}

const BaseShape* ShapeTable::Find(std::u16string_view name) const {
  const size_t i = IndexOf(name, Tag(name));
  return i == kNone ? nullptr : &slots_[i].shape;
}

const ShapeName* ShapeTable::Insert(std::u16string_view name, const BaseShape& shape) {
  const size_t tag = Tag(name);
  // Checked before the table grows: a name held by the table is always present, so the view is
  // not read once the table has moved.
  if (IndexOf(name, tag) != kNone) return nullptr;
  if (!Fits(count_ + 1, slots_.size())) Rehash(slots_.empty() ? kFirstCapacity : slots_.size() * 2);
  const size_t mask = slots_.size() - 1;
  size_t i = Home(tag);
  while (slots_[i].tag != 0) i = (i + 1) & mask;
  Slot& slot = slots_[i];
  slot.name = name;
  slot.shape = shape;
  slot.tag = tag;
  ++count_;
  return &slot.name;
}

bool ShapeTable::Erase(std::u16string_view name) {
  size_t hole = IndexOf(name, Tag(name));
  if (hole == kNone) return false;
  // The shape is let go once the table is whole again.
  const BaseShape gone = std::move(slots_[hole].shape);
  // Entries after the hole that probed past it move back into it, so every probe still reaches
  // its entry without meeting an empty slot first.
  const size_t mask = slots_.size() - 1;
  for (size_t j = (hole + 1) & mask; slots_[j].tag != 0; j = (j + 1) & mask) {
    const size_t probed = (j - Home(slots_[j].tag)) & mask;
    if (probed >= ((j - hole) & mask)) {
      slots_[hole] = std::move(slots_[j]);
      hole = j;
    }
  }
  Slot& emptied = slots_[hole];
  emptied.name = ShapeName();
  emptied.shape = BaseShape();
  emptied.tag = 0;
  --count_;
  return true;
}

void ShapeTable::Reserve(size_t count) {
  size_t capacity = slots_.empty() ? kFirstCapacity : slots_.size();
  while (!Fits(count, capacity)) capacity *= 2;
  if (capacity != slots_.size()) Rehash(capacity);
}

void ShapeTable::Rehash(size_t capacity) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(capacity));
  const size_t mask = capacity - 1;
  for (Slot& s : old) {
    if (s.tag == 0) continue;
    size_t i = Home(s.tag);
    while (slots_[i].tag != 0) i = (i + 1) & mask;
    slots_[i] = std::move(s);
  }
}

}  // namespace tarnwick::drawing
