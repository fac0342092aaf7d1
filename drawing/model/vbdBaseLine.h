#pragma once
// A line of a drawing: a bond in its single, double and triple forms, an arrow or a plain stroke.
// Coordinates are relative to the owning object's origin.
#include <cstdint>
#include <functional>
#include <string>

#include "drawing/model/ShapeName.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Region.h"

namespace tarnwick::platform {
class Canvas;
class Surface;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

class vbdBaseLine {
 public:
  float orgEndX = 0, orgEndY = 0;
  float orgStartX = 0, orgStartY = 0;
  ShapeName mName;
  ShapeName mPC;  // the owning object's name
  std::u16string EndTxtName;
  bool mNotDraw = false;
  platform::Region hRng;
  std::u16string AnchorOBJ;
  bool arrowEnd = false;
  bool arrowStart = false;
  bool CancelEndXY = false;

  // Raised before the new value is stored, so a handler still reads the old one from the line.
  std::function<void(int32_t ltFrom, int32_t ltTo)> LineTypeChange;
  std::function<void(const std::u16string& sTextName)> SetStartText;

  float mStartX() const { return start_x_; }
  void set_mStartX(float newStartX) { start_x_ = newStartX; }
  float mStartY() const { return start_y_; }
  void set_mStartY(float newStartY) { start_y_ = newStartY; }
  const std::u16string& StartTxtName() const { return start_txt_name_; }
  void set_StartTxtName(const std::u16string& newTxtName);
  float mEndx() const { return end_x_; }
  void set_mEndx(float newEndX);
  float mEndY() const { return end_y_; }
  void set_mEndY(float newEndY);
  int32_t LineType() const { return line_type_; }
  void set_LineType(int32_t newLineType);

  void DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const;
  // This line alone onto the surface, through an off-screen copy.
  void drawOn(platform::Canvas& canvas, platform::Surface& picDrawOn, float gX, float gY) const;

 private:
  void DrawArrowHeads(platform::Graphics& g, const platform::Pen& pen, float sx, float sy, float ex,
                      float ey) const;

  float start_x_ = 0, start_y_ = 0;
  std::u16string start_txt_name_;
  float end_x_ = 0, end_y_ = 0;
  int32_t line_type_ = 0;
};

}  // namespace tarnwick::drawing
