/*
 * Paints drawing objects onto a surface through one offscreen frame that is kept between paints.
 * Every public method passes a drawing callback to Frame. Frame sizes the frame to the target,
 * optionally copies the current picture into it, draws at scale 1 or through MappedGraphics, and
 * copies the result back. DrawObjects, DrawObject and DrawSnaps draw over what is already shown.
 * Redraw starts from a cleared frame, at the canvas scale_ for RedrawAll or at 1 for RenderAll.
 * Objects with bNotDraw set are skipped once by Redraw, and any object drawn by DrawObjects has
 * its bNotDraw cleared.
 */
#include "drawing/model/DrawingPainter.h"

#include <algorithm>

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/model/mGdip.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MappedGraphics.h"

namespace tarnwick::drawing {

namespace {

constexpr platform::Argb kBlack = 0xFF000000;
constexpr platform::Argb kRed = 0xFFFF0000;
constexpr platform::Argb kGreen = 0xFF00FF00;
constexpr platform::Argb kSnapGreen = 0xFF00F000;

// Draws a filled, outlined circle in a square of side size. Its top-left corner is rounded to
// whole pixels, so handles stay sharp at fractional positions.
void Disc(platform::Graphics& g, const platform::Pen& pen, const platform::SolidBrush& brush, double left,
          double top, float size) {
  const platform::RectF box{static_cast<float>(ToInt32(left)), static_cast<float>(ToInt32(top)), size, size};
  g.FillEllipse(brush, box);
  g.DrawEllipse(pen, box);
}

}  // namespace

template <class Draw>
void DrawingPainter::Frame(platform::Surface& picDrawOn, bool copy_current, float scale, Draw draw) {
  const int32_t w = picDrawOn.Width(), h = picDrawOn.Height();
  // One frame is kept between paints: making a surface of the canvas's size each time cost more
  // than drawing a large drawing on it. Every pixel of it is set before it is drawn on.
  if (!frame_) {
    // The frame can be created only from the canvas; painting before a canvas is set is an error.
    if (canvas_ == nullptr) throw PlatformError(kErrObjectNotSet, "The drawing has no canvas to paint with");
    frame_ = canvas_->CreateSurface(w, h);
  } else {
    // A reused frame is resized to the target's current size each time. It is cleared only when
    // the picture is not copied in first.
    frame_->SetBackColor(0xFFFFFF);
    frame_->Resize(w, h);
    if (!copy_current) frame_->Cls();
  }
  platform::Surface* off = frame_.get();
  if (copy_current) off->BitBlt(0, 0, w, h, picDrawOn, 0, 0);
  {
    // g lives only in this block, so it is gone before the frame is copied back to picDrawOn.
    auto g = off->CreateGraphics();
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    const platform::Pen pen{kBlack, 0.6f};
    // Any scale other than 1 draws through MappedGraphics with scale as its argument; 1 passes the
    // frame's graphics straight to the callback.
    if (scale == 1) {
      draw(*g, pen);
    } else {
      platform::MappedGraphics shown(*g, scale);
      draw(shown, pen);
    }
  }
  picDrawOn.BitBlt(0, 0, w, h, *off, 0, 0);
}

namespace {

void SelectionHandles(platform::Graphics& g, const platform::Pen& pen, const vbdObject& o) {
  const std::vector<float> kx = o.KeyX(), ky = o.KeyY();
  // The key arrays start at element 1, so fewer than two entries means there is no key point.
  if (kx.size() < 2) return;  // no key point, no handle
  const platform::SolidBrush red{kRed};
  float left = ArrayMin(kx, 1), right = ArrayMax(kx, 1), top = ArrayMin(ky, 1), bottom = ArrayMax(ky, 1);
  // Handles of shape type 16 sit 6 pixels outside its key-point box.
  if (o.shpType == 16) {
    left -= 6;
    top -= 6;
    right += 6;
    bottom += 6;
  }
  // Each handle is a 6-pixel red disc centred on the point. Example: key points x 10 and 30, y 5
  // and 25 with gX 100 and gY 50 give corner centres (110,55), (110,75), (130,55) and (130,75).
  const auto handle = [&](double cx, double cy) { Disc(g, pen, red, cx - 3, cy - 3, 6); };
  if (o.shpType == 1) {
    // A line whose ends coincide has one key point and shows one handle.
    for (size_t k = 1; k <= 2 && k < kx.size(); ++k) handle(o.gX + kx[k], o.gY + ky[k]);
    return;
  }
  handle(o.gX + left, o.gY + top);
  handle(o.gX + left, o.gY + bottom);
  handle(o.gX + right, o.gY + top);
  handle(o.gX + right, o.gY + bottom);
}

void MemberHandles(platform::Graphics& g, const platform::Pen& pen, const vbdObject& o) {
  const std::u16string& name = o.selBaseObjName;
  // The first four characters of the member's name choose the handles. Names of other kinds get
  // none.
  const std::u16string_view kind = std::u16string_view(name).substr(0, 4);
  const platform::SolidBrush green{kGreen};
  // Member handles are 3-pixel green discs centred on the point, smaller than the 6-pixel red
  // selection handles.
  const auto handle = [&](double cx, double cy) { Disc(g, pen, green, cx - 1.5, cy - 1.5, 3); };
  if (kind == u"Line") {
    const auto l = o.LineObjFromName(name);
    handle(o.gX + l->mStartX(), o.gY + l->mStartY());
    handle(o.gX + l->mEndx(), o.gY + l->mEndY());
  } else if (kind == u"Text") {
    const auto t = o.TextObjFromName(name);
    const double x = o.gX + t->mStartX(), y = o.gY + t->mStartY();
    handle(x, y);
    handle(x + t->mWidth, y);
    handle(x, y + t->mHeight);
    handle(x + t->mWidth, y + t->mHeight);
  }
}

}  // namespace

void DrawingPainter::DrawObjects(platform::Surface& picDrawOn,
                                 const std::vector<std::shared_ptr<vbdObject>>& tObjs, bool bShowSel) {
  Frame(picDrawOn, true, scale_, [&](platform::Graphics& g, const platform::Pen& pen) {
    // Element 0 of tObjs is skipped and null entries are passed over.
    for (size_t i = 1; i < tObjs.size(); ++i) {
      if (!tObjs[i]) continue;
      tObjs[i]->DrawThis(g, pen);
      if (bShowSel) SelectionHandles(g, pen, *tObjs[i]);
      tObjs[i]->bNotDraw = false;
    }
  });
}

void DrawingPainter::DrawObject(platform::Surface& picDrawOn, vbdObject& tOBJ, bool bShowSel) {
  Frame(picDrawOn, true, scale_, [&](platform::Graphics& g, const platform::Pen& pen) {
    tOBJ.DrawThis(g, pen);
    if (!bShowSel) return;
    SelectionHandles(g, pen, tOBJ);
    if (!tOBJ.selBaseObjName.empty()) MemberHandles(g, pen, tOBJ);
  });
}

void DrawingPainter::RedrawAll(platform::Surface& picDrawOn,
                               std::span<const std::shared_ptr<vbdObject>> objects) {
  Redraw(picDrawOn, objects, scale_);
}

void DrawingPainter::RenderAll(platform::Surface& picDrawOn,
                               std::span<const std::shared_ptr<vbdObject>> objects) {
  Redraw(picDrawOn, objects, 1);
}

void DrawingPainter::Redraw(platform::Surface& picDrawOn, std::span<const std::shared_ptr<vbdObject>> objects,
                            float scale) {
  Frame(picDrawOn, false, scale, [&](platform::Graphics& g, const platform::Pen& pen) {
    for (const auto& o : objects) {
      // A flagged object is left out of this one redraw. Its flag is cleared, so it is drawn again
      // the next time.
      if (o->bNotDraw) {
        o->bNotDraw = false;
        continue;
      }
      o->DrawThis(g, pen);
    }
  });
}

void DrawingPainter::DrawSnaps(platform::Surface& picDrawOn, const std::vector<float>& allX,
                               const std::vector<float>& allY, const std::vector<float>& tX,
                               const std::vector<float>& tY) {
  Frame(picDrawOn, true, scale_, [&](platform::Graphics& g, const platform::Pen& pen) {
    const platform::SolidBrush green{kSnapGreen};
    // Only pairs present in both coordinate arrays are used. Snap points start at element 1,
    // moving points at element 0.
    const size_t snaps = std::min(allX.size(), allY.size()), moving = std::min(tX.size(), tY.size());
    for (size_t i = 1; i < snaps; ++i) {
      for (size_t j = 0; j < moving; ++j) {
        const float ddy = allY[i] - tY[j], ddx = allX[i] - tX[j];
        const float d = ddy * ddy + ddx * ddx;
        // d is the squared distance, so the bound 16 means within 4 pixels. Example: snap (50,50)
        // and moving point (52,53) give 4 + 9 = 13, and an 8-pixel disc is drawn at 46,46.
        if (d <= 16) Disc(g, pen, green, allX[i] - 4.0, allY[i] - 4.0, 8);
      }
    }
  });
}

}  // namespace tarnwick::drawing
