#pragma once
// A drawing as plain values: its objects in drawing order, each with its lines, labels and arcs
// relative to its origin. It is what the picture data string reads and writes, what the undo ring
// keeps, what the internal clip copies and what the presets hold; a live drawing is built from it
// and gives it back. A line names its labels by their place among the object's labels, so a value
// needs no shape names and its copies link as the original does; a bond drawn from a label of
// another object names that label.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model/ShapeName.h"
#include "drawing/model/vbdBaseText.h"

namespace tarnwick::drawing {

struct DrawingValue {
  struct Text {
    // The rich text, with its measurement when it comes from a live label (none when read).
    LabelValue rich;
    float x = 0, y = 0, fontSize = 10;
    bool border = false, backColor = false;
    // The name the label was stored or shown under: the data string writes it, and a drawing read
    // from one keeps it where it is free. "" draws a new one.
    ShapeName name;
    // Equal when they look and behave alike: the name is left out.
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
    // The linked label's name where it is no label of this object (a place of -1): the data string
    // keeps it, copies leave it out, and so do comparisons.
    ShapeName startName, endName;
    bool operator==(const Line& o) const {
      return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && lineType == o.lineType &&
             arrowStart == o.arrowStart && arrowEnd == o.arrowEnd && startText == o.startText &&
             endText == o.endText;
    }
  };
  struct Arc {
    float left = 0, top = 0, width = 0, height = 0, angleStart = 0, angleSweep = 0;
    bool fill = false;
    bool operator==(const Arc&) const = default;
  };
  struct Object {
    float gX = 0, gY = 0;
    int32_t shpType = 0;
    std::u16string sElecString;
    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Arc> arcs;
    bool operator==(const Object&) const = default;

    // The name of the label a line links to, "" for none or a place no label has.
    std::u16string_view TextName(int32_t place) const;
    // The name of a line's linked label, in this object or another; "" for none.
    std::u16string_view StartName(const Line& line) const;
    std::u16string_view EndName(const Line& line) const;
  };

  std::vector<Object> objects;
  bool operator==(const DrawingValue&) const = default;
};

}  // namespace tarnwick::drawing
