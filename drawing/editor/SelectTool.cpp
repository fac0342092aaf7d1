#include "drawing/editor/SelectTool.h"

#include "base/Shielded.h"
#include "base/error.h"
#include "base/vbnum.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

bool chemDraw::SelectTool::Press(const PointerEvent& e) {
  if (c.PressGrab(e.x, e.y)) return false;
  // A press while a band is still drawn (its release never came) only takes the grab tests.
  if (c.mode_ == EditMode::kBanding) return true;
  const bool inSelection = c.mode_ == EditMode::kSelected;
  const bool done = ResumeNext([&] {
    if (inSelection) {
      PressInSelection(e.x, e.y);
    } else {
      PressFromIdle(e.x, e.y);
    }
  });
  return done && c.mode_ != EditMode::kBanding;
}

void chemDraw::SelectTool::StartBand() {
  c.SetMode(EditMode::kBanding);
  c.selOBJS_.assign(1, nullptr);
  c.RebuildBackground(ObjList(1));
  c.Present(*c.PicClone_);
}

void chemDraw::SelectTool::PressFromIdle(float X, float Y) {
  const ObjList hit = c.objCol_->GetObjByPt(X, Y);
  if (hit.size() < 2) return StartBand();
  c.SetMode(EditMode::kSelected);
  c.selOBJS_ = {nullptr, hit[1]};
  hit[1]->orggX = hit[1]->gX;
  hit[1]->orggY = hit[1]->gY;
  c.RebuildBackground(c.selOBJS_);
}

void chemDraw::SelectTool::PressInSelection(float X, float Y) {
  const ObjList hit = c.objCol_->GetObjByPt(X, Y);
  if (hit.size() < 2) return StartBand();
  ObjList& sel = c.selOBJS_;
  if (!c.IsSelected(*hit[1])) sel = {nullptr, hit[1]};
  for (size_t i = 1; i < sel.size(); ++i) {
    sel[i]->orggX = sel[i]->gX;
    sel[i]->orggY = sel[i]->gY;
  }
  c.RebuildBackground(sel);
  c.ComposeSelection(true);
  c.Present(*c.picTemp_);
}

void chemDraw::SelectTool::Move(const PointerEvent& e) {
  if (e.button != ui::kLeftButton) {
    ResumeNext([&] { c.HoverPass(e.x, e.y); });
    return;
  }
  if (c.mode_ == EditMode::kBanding) {
    MoveBand(e.x, e.y);
  } else if (c.mode_ == EditMode::kSelected) {
    MoveSelection(e.x, e.y);
  }
}

void chemDraw::SelectTool::MoveBand(float X, float Y) {
  ObjList& sel = c.selOBJS_;
  sel = c.objCol_->GetObjByRect(c.downX_, c.downY_, X, Y);
  sel[0] = nullptr;
  for (size_t i = 1; i < sel.size(); ++i) {
    sel[i]->bNotDraw = true;
    sel[i]->orggX = sel[i]->gX;
    sel[i]->orggY = sel[i]->gY;
  }
  c.objCol_->RedrawAll(c.PicClone_->surface());
  c.ComposeSelection(true);
  c.objCol_->CopyTo(c.picDest_->surface(), c.picTemp_->surface());
  // The band goes on the visible canvas only; the next move or the release copies it away.
  const int32_t x1 = ToInt32(c.downX_), y1 = ToInt32(c.downY_), x2 = ToInt32(X), y2 = ToInt32(Y);
  platform::Surface& s = c.picDest_->surface();
  s.Line(x1, y1, x2, y1, 0, platform::PenStyle::kDot);
  s.Line(x2, y1, x2, y2, 0, platform::PenStyle::kDot);
  s.Line(x2, y2, x1, y2, 0, platform::PenStyle::kDot);
  s.Line(x1, y2, x1, y1, 0, platform::PenStyle::kDot);
  c.picDest_->Refresh();
}

void chemDraw::SelectTool::MoveSelection(float X, float Y) {
  const ObjList& sel = c.selOBJS_;
  if (sel.size() < 2) return;
  const float dx = X - c.downX_, dy = Y - c.downY_;
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->MoveTo(sel[i]->orggX + dx, sel[i]->orggY + dy);
  c.objCol_->CopyTo(c.picTemp_->surface(), c.PicClone_->surface());
  if (!c.bNotAotoAdSorb && sel.size() == 2) {
    const vbdObject& o = *sel[1];
    const std::vector<float> kx = o.KeyX(), ky = o.KeyY();
    // Only the key points move; the list's element 0 is no point.
    std::vector<float> mx, my;
    for (size_t k = 1; k < kx.size() && k < ky.size(); ++k) {
      mx.push_back(kx[k] + o.orggX + dx);
      my.push_back(ky[k] + o.orggY + dy);
    }
    c.objCol_->DrawCircle(c.picTemp_->surface(), c.snapKeyX_, c.snapKeyY_, mx, my);
  }
  c.objCol_->DrawOBJS(c.picTemp_->surface(), sel, false);
  c.Present(*c.picTemp_);
}

void chemDraw::SelectTool::Release(const PointerEvent&) {
  if (c.mode_ == EditMode::kBanding) {
    // The band's last composition, or with nothing caught the whole drawing.
    const bool caught = c.selOBJS_.size() > 1;
    c.Present(caught ? *c.picTemp_ : *c.PicClone_);
    c.SetMode(caught ? EditMode::kSelected : EditMode::kIdle);
  } else if (c.mode_ == EditMode::kSelected) {
    ReleaseSelection();
    c.CloneStart();
  }
}

void chemDraw::SelectTool::ReleaseSelection() {
  const ObjList& sel = c.selOBJS_;
  if (!c.bNotAotoAdSorb && sel.size() == 2) ResumeNext([&] { SnapSingle(*sel[1]); });
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = true;
  c.objCol_->RedrawAll(c.picTemp_->surface());
  c.objCol_->DrawOBJS(c.picTemp_->surface(), sel, true);
  c.Present(*c.picTemp_);
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = false;
}

void chemDraw::SelectTool::SnapSingle(vbdObject& o) {
  const std::vector<float> keyX = o.KeyX(), keyY = o.KeyY();
  const std::vector<float>&tx = c.snapKeyX_, &ty = c.snapKeyY_;
  for (size_t i = 1; i < tx.size() && i < ty.size(); ++i) {
    for (size_t j = 1; j < keyX.size() && j < keyY.size(); ++j) {
      const float ex = tx[i] - keyX[j] - o.gX, ey = ty[i] - keyY[j] - o.gY;
      if (ex * ex + ey * ey <= 16) {
        o.gX = tx[i] - keyX[j];
        o.gY = ty[i] - keyY[j];
        break;
      }
    }
  }
}

}  // namespace tarnwick::drawing
