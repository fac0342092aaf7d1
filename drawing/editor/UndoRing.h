#pragma once
// The canvas's undo history: a ring of six deep copies of the whole drawing (slot 0 the newest),
// and the copy rule that makes one object's independent copy, shared with the internal clip.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/model/ShapeDict.h"
#include "drawing/model/vbdObject.h"
#include "drawing/model/vbdObjectCol.h"

namespace tarnwick::platform {
class Surface;
namespace ui {
class RichTextBox;
}
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

// Where copies measure their labels and arcs.
struct Measure {
  platform::ui::RichTextBox* richTB = nullptr;
  platform::Surface* pic = nullptr;
};

// A new object attached to dict with new names, carrying the source's origin, shape number,
// electron string and every member (texts, lines, arcs in their order). A line's label links are
// re-pointed to the copy's label at the same place among the object's labels; a link naming no
// label of the object stays empty. typeFirst sets the shape number before the geometry is rebuilt
// (an electron grid then gets its wide hit margin); the clip sets it afterwards.
std::shared_ptr<vbdObject> CopyObject(const vbdObject& src, const std::shared_ptr<ShapeDict>& dict,
                                      const Measure& m, bool typeFirst);

// A deep copy of a whole drawing in a dictionary of its own, and a fingerprint that tells whether
// two drawings look and behave alike (member names aside).
class DrawingCopy {
 public:
  void Take(const vbdObjectCol& live, const std::shared_ptr<ShapeDict>& env, const Measure& m);
  // Replaces the drawing by fresh copies of this one. The copies are made before the drawing is
  // touched, so a copy that fails leaves the drawing as it was (and throws).
  void Restore(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) const;
  bool Empty() const { return !col_; }
  const std::u16string& Print() const { return print_; }
  static std::u16string PrintOf(const vbdObjectCol& col);

 private:
  std::unique_ptr<vbdObjectCol> col_;
  std::shared_ptr<ShapeDict> dict_;
  std::u16string print_;
};

class UndoRing {
 public:
  static constexpr int32_t kSlots = 6;

  // Pushes a copy of the drawing into slot 0; older slots shift and slot 5's falls out. A drawing
  // that equals the state shown (nothing changed since it was kept or restored) is not pushed
  // again: false, the ring untouched.
  bool Push(const vbdObjectCol& live, const std::shared_ptr<ShapeDict>& env, const Measure& m);
  // One step older / newer: the drawing is replaced by that slot's copy. False, the drawing
  // untouched, when there is no such slot.
  bool Back(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m);
  bool Forward(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m);

  int32_t Pos() const { return pos_; }
  // Filled slots, for tests and hosts that look inside.
  int32_t Filled() const;

 private:
  std::array<DrawingCopy, kSlots> slots_;
  int32_t pos_ = 0;
};

}  // namespace tarnwick::drawing
