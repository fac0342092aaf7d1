#pragma once
// The canvas's undo history: a ring of six deep copies of the whole drawing (slot 0 the newest),
// and the copy rule that makes one object's independent copy, shared with the internal clip.
#include <array>
#include <cstdint>
#include <memory>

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

class UndoRing {
 public:
  static constexpr int32_t kSlots = 6;

  // Pushes a copy of the drawing into slot 0; older slots shift and slot 5's falls out.
  void Push(const vbdObjectCol& live, const std::shared_ptr<ShapeDict>& env, const Measure& m);
  // One step older / newer: the drawing is replaced by that slot's copy. False, the drawing
  // untouched, when there is no such slot.
  bool Back(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m);
  bool Forward(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m);

  int32_t Pos() const { return pos_; }
  // Filled slots, for tests and hosts that look inside.
  int32_t Filled() const;

 private:
  struct Slot {
    std::unique_ptr<vbdObjectCol> col;
    std::shared_ptr<ShapeDict> dict;
  };
  void Load(int32_t slot, vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m);

  std::array<Slot, kSlots> slots_;
  int32_t pos_ = 0;
};

}  // namespace tarnwick::drawing
