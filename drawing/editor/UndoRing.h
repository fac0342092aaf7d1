#pragma once
// The canvas's undo history: a ring of six value snapshots of the whole drawing (slot 0 the
// newest), and the copy rule that makes one object's independent copy, shared with the internal
// clip. A snapshot holds numbers and texts only (a label's measurement is shared, never changed),
// so taking one builds no object and needs no control.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// One object as values: what a copy of it carries.
struct ObjectValue {
  struct Text {
    LabelValue rich;
    float x = 0, y = 0, fontSize = 0;
    bool border = false, backColor = false;
    bool operator==(const Text& o) const {
      return rich.rtf == o.rich.rtf && x == o.x && y == o.y && fontSize == o.fontSize && border == o.border &&
             backColor == o.backColor;
    }
  };
  struct Line {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t lineType = 10;
    bool arrowStart = false, arrowEnd = false;
    int32_t startText = -1, endText = -1;  // the linked label's place among the texts; -1 none
    bool operator==(const Line&) const = default;
  };
  struct Arc {
    float left = 0, top = 0, width = 0, height = 0, angleStart = 0, angleSweep = 0;
    bool fill = false;
    bool operator==(const Arc&) const = default;
  };
  float gX = 0, gY = 0;
  int32_t shpType = 0;
  std::u16string sElecString;
  std::vector<Text> texts;
  std::vector<Line> lines;
  std::vector<Arc> arcs;
  bool operator==(const ObjectValue&) const = default;

  static ObjectValue Of(const vbdObject& src);
  // A new object attached to dict with new names. typeFirst sets the shape number before the
  // geometry is rebuilt (an electron grid then gets its wide hit margin); the clip sets it after.
  std::shared_ptr<vbdObject> Build(const std::shared_ptr<ShapeDict>& dict, const Measure& m,
                                   bool typeFirst) const;
};

// A new object attached to dict with new names, carrying the source's origin, shape number,
// electron string and every member (texts, lines, arcs in their order). A line's label links are
// re-pointed to the copy's label at the same place among the object's labels; a link naming no
// label of the object stays empty.
std::shared_ptr<vbdObject> CopyObject(const vbdObject& src, const std::shared_ptr<ShapeDict>& dict,
                                      const Measure& m, bool typeFirst);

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
  std::vector<ObjectValue> objects_;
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
