/*
 * Draws a line with the parallel strokes its line type selects, plus arrow heads, all placed
 * through GetSegmentQuad from ends shifted by the owner's origin. Setters raise their handlers
 * before storing, and the end setters keep the previous end in orgEndX and orgEndY unless
 * CancelEndXY is set.
 */
#include "drawing/model/vbdBaseLine.h"

#include "base/vbnum.h"
#include "drawing/model/mGdip.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

void vbdBaseLine::set_StartTxtName(const std::u16string& newTxtName) {
  if (SetStartText) SetStartText(newTxtName);
  start_txt_name_ = newTxtName;
}

void vbdBaseLine::set_mEndx(float newEndX) {
  if (!CancelEndXY) orgEndX = end_x_;
  end_x_ = newEndX;
}

void vbdBaseLine::set_mEndY(float newEndY) {
  if (!CancelEndXY) orgEndY = end_y_;
  end_y_ = newEndY;
}

void vbdBaseLine::set_LineType(int32_t newLineType) {
  if (LineTypeChange) LineTypeChange(line_type_, newLineType);
  line_type_ = newLineType;
  // Only type 22 hides the centre stroke; setting any other type shows it again.
  mNotDraw = newLineType == 22;
}

namespace {

enum class Side { k34, k12 };

void DrawParallel(platform::Graphics& g, const platform::Pen& pen, const SegmentQuad& q, Side side) {
  // Side k12 draws between corners 1 and 2 (elements 0, 1 and 4, 5), and k34 between corners 3 and
  // 4.
  const int a = side == Side::k12 ? 0 : 2;
  g.DrawLineI(pen, ToInt32(q[a]), ToInt32(q[4 + a]), ToInt32(q[a + 1]), ToInt32(q[4 + a + 1]));
}

}  // namespace

void vbdBaseLine::DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const {
  const float sx = gX + start_x_, sy = gY + start_y_, ex = gX + end_x_, ey = gY + end_y_;
  if (!mNotDraw) g.DrawLineI(pen, ToInt32(sx), ToInt32(sy), ToInt32(ex), ToInt32(ey));
  switch (line_type_) {
    case 20:
    case 24:
      // Distance 3 aside and 2 in from each end gives a shorter stroke on one side.
      DrawParallel(g, pen, GetSegmentQuad(sx, sy, ex, ey, 3, 2), Side::k34);
      break;
    case 21:
    case 23:
      DrawParallel(g, pen, GetSegmentQuad(sx, sy, ex, ey, 3, 2), Side::k12);
      break;
    case 22:
    case 31: {
      // Type 22 thus draws two full-length strokes 4 apart with no centre one; type 31 draws them
      // around the centre stroke.
      const SegmentQuad q = GetSegmentQuad(sx, sy, ex, ey, 2, 0);
      DrawParallel(g, pen, q, Side::k34);
      DrawParallel(g, pen, q, Side::k12);
      break;
    }
    case 30:
    case 32: {
      const SegmentQuad q = GetSegmentQuad(sx, sy, ex, ey, 3, 2);
      DrawParallel(g, pen, q, Side::k34);
      DrawParallel(g, pen, q, Side::k12);
      break;
    }
    default:
      break;
  }
  DrawArrowHeads(g, pen, sx, sy, ex, ey);
}

void vbdBaseLine::DrawArrowHeads(platform::Graphics& g, const platform::Pen& pen, float sx, float sy,
                                 float ex, float ey) const {
  const platform::SolidBrush brush{0xFF000000};
  // Worked for (0, 0) to (20, 0): the end head joins (12, -2), (20, 0) and (12, 2), the start head
  // (8, -2), (0, 0) and (8, 2).
  const SegmentQuad q = GetSegmentQuad(sx, sy, ex, ey, 2, 8);
  if (arrowEnd) {
    const std::vector<platform::PointF> head{{q[1], q[5]}, {ex, ey}, {q[3], q[7]}};
    g.DrawPolygon(pen, head);
    g.FillPolygon(brush, head);
  }
  if (arrowStart) {
    const std::vector<platform::PointF> head{{q[0], q[4]}, {sx, sy}, {q[2], q[6]}};
    g.DrawPolygon(pen, head);
    g.FillPolygon(brush, head);
  }
}

void vbdBaseLine::drawOn(platform::Canvas& canvas, platform::Surface& picDrawOn, float gX, float gY) const {
  DrawOffscreen(canvas, picDrawOn, [&](platform::Graphics& g) {
    DrawThis(g, platform::Pen{0xFF000000, 0.2f}, gX, gY);
  });
}

}  // namespace tarnwick::drawing
