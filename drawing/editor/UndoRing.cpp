/*
 * Keeps snapshots in slots 0 to 5, and pos_ names the slot whose state the drawing shows. Back and
 * Forward move pos_ one slot.
 */
#include "drawing/editor/UndoRing.h"

#include <utility>

namespace tarnwick::drawing {

void DrawingCopy::Take(const vbdObjectCol& live) {
  value_ = live.Value();
  taken_ = true;
}

bool DrawingCopy::Shows(const vbdObjectCol& live) const { return taken_ && live.Shows(value_); }

void DrawingCopy::Restore(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict,
                          const Measure& m) const {
  if (taken_) live.Restore(value_, dict, m.pic);
}

bool UndoRing::Push(const vbdObjectCol& live) {
  // This compares against the slot being shown, not slot 0, so after an undo an unchanged drawing
  // is not pushed.
  if (slots_[pos_].Shows(live)) return false;
  DrawingCopy s;
  s.Take(live);
  pos_ = 0;
  for (int32_t i = kSlots - 1; i > 0; --i) slots_[i] = std::move(slots_[i - 1]);
  slots_[0] = std::move(s);
  return true;
}

bool UndoRing::Back(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) {
  // For example, with pos_ 0 and two slots filled, Back restores slot 1. The next Back finds slot
  // 2 empty and returns false.
  if (pos_ >= kSlots - 1 || slots_[pos_ + 1].Empty()) return false;
  // Restore runs before pos_ moves, so a restore that throws leaves pos_ unchanged.
  slots_[pos_ + 1].Restore(live, dict, m);
  ++pos_;
  return true;
}

bool UndoRing::Forward(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) {
  if (pos_ <= 0) return false;
  slots_[pos_ - 1].Restore(live, dict, m);
  --pos_;
  return true;
}

int32_t UndoRing::Filled() const {
  int32_t n = 0;
  for (const auto& s : slots_) n += s.Empty() ? 0 : 1;
  return n;
}

}  // namespace tarnwick::drawing
