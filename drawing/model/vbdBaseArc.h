#pragma once
// An arc of a drawing (an electron shell) or a whole ellipse, optionally filled black (an electron
// dot). Besides its ellipse box it keeps the bounds of the part the arc really covers, whose
// corners are the object's key points.
#include <string>

#include "drawing/model/ShapeName.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Region.h"

namespace tarnwick::platform {
class Canvas;
class Surface;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

class vbdBaseArc {
 public:
  float realStartX = 0, realStartY = 0;
  float realWidth = 0, realHeight = 0;
  float mWidth = 0, mHeight = 0;
  float mStartX = 0, mStartY = 0;
  bool bFill = false;
  platform::Surface* picMeasure = nullptr;
  platform::Region hRng;
  ShapeName mName;
  ShapeName mPC;  // the owning object's name

  void DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const;

  float AngleSweep() const { return sweep_; }
  void set_AngleSweep(float newAngle);
  float AngleStart() const { return start_; }
  void set_AngleStart(float newAngle);

  // Recomputes the real bounds from the box and the angles; a sweep of 0 keeps them.
  // PlatformError when there is no measuring surface.
  void CreatePos();
  void drawOn(platform::Canvas& canvas, platform::Surface& picDrawOn, float gX, float gY) const;

 private:
  float start_ = 0, sweep_ = 0;
};

}  // namespace tarnwick::drawing
