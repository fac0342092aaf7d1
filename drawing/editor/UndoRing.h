#pragma once
// The canvas's undo history: a ring of six value snapshots of the whole drawing (slot 0 the
// newest). A snapshot holds numbers and texts only (a label's measurement is shared, never changed),
// so taking one builds no object and needs no control.
#include <array>
#include <cstdint>
#include <memory>

#include "drawing/model/DrawingValue.h"
#include "drawing/model/ShapeDict.h"
#include "drawing/model/vbdObject.h"
#include "drawing/model/vbdObjectCol.h"

namespace tarnwick::platform {
class Surface;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

// Where copies measure their arcs (labels measure through the dictionary's canvas).
struct Measure {
  platform::Surface* pic = nullptr;
};

// A value snapshot of a whole drawing, in collection order.
class DrawingCopy {
 public:
  void Take(const vbdObjectCol& live);
  // Replaces the drawing by objects built from this one, entered into dict. They are built before
  // the drawing is touched, so a copy that fails leaves the drawing as it was (and throws).
  void Restore(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) const;
  bool Empty() const { return !taken_; }
  // Whether the drawing looks and behaves as this one (member names aside).
  bool Shows(const vbdObjectCol& live) const;

 private:
  DrawingValue value_;
  bool taken_ = false;
};

class UndoRing {
 public:
  static constexpr int32_t kSlots = 6;

  // Pushes a snapshot of the drawing into slot 0; older slots shift and slot 5's falls out. A
  // drawing that equals the state shown (nothing changed since it was kept or restored) is not
  // pushed again: false, the ring untouched.
  bool Push(const vbdObjectCol& live);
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
