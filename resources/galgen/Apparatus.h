#pragma once
// The gallery's shipped pictures: school laboratory apparatus drawn as black line art, each a
// function of a pen that draws in points.
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"

namespace tarnwick::galgen {

// Draws in points on a graphics scaled by `scale` pixels a point.
class Pen {
 public:
  Pen(platform::Graphics& g, float scale) : g_(g), s_(scale) {}
  void Line(float x1, float y1, float x2, float y2, float w = 1.2f);
  void Poly(const std::vector<platform::PointF>& pts, bool closed = false, float w = 1.2f);
  void Ellipse(float cx, float cy, float rx, float ry, float w = 1.2f);
  void Arc(float cx, float cy, float rx, float ry, float start, float sweep, float w = 1.2f);
  void Rect(float x, float y, float w, float h, float pw = 1.2f);
  void Fill(const std::vector<platform::PointF>& pts);
  void FillEllipse(float cx, float cy, float rx, float ry);
  // Paper over what was drawn before: the parts of an apparatus that stand behind another.
  void Blank(const std::vector<platform::PointF>& pts);
  // A wavy water surface from x1 to x2.
  void Water(float x1, float x2, float y);
  // Graduation marks on a vessel's side.
  void Ticks(float x, float y1, float y2, int n, float len);

 private:
  platform::Graphics& g_;
  float s_;
};

struct Apparatus {
  std::u16string name;
  std::u16string category;
  float width, height;  // points
  std::function<void(Pen&)> draw;
};

// Every picture, by category in display order.
const std::vector<Apparatus>& AllApparatus();
std::vector<std::u16string> Categories();

}  // namespace tarnwick::galgen
