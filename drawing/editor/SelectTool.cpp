/*
 * Carries out the select tool's press, move and release against the canvas's DrawingEdit, with the
 * mode carried on each event telling which phase applies. A press grabs a handle, selects what
 * lies under it, or drops the selection and starts a band. Moves then either recompute what the
 * band catches or shift the selection from positions recorded at the press. The release turns a
 * band into a selection, or snaps, redraws and commits a move. Every object list here leaves
 * element 0 unused, so a list holds something only from size 2 up.
 */
#include "drawing/editor/SelectTool.h"

#include <optional>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/GrabTool.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

PressResult SelectTool::Press(const PointerEvent& e) {
  // Handle grabs are tested first in every mode; a grab reports done false, so the snap targets
  // stay as they were.
  if (const std::optional<EditMode> grabbed = PressGrab(edit_, e.mode, e.x, e.y)) return {*grabbed, false};
  // A press while a band is still drawn (its release never came) only takes the grab tests.
  if (e.mode == EditMode::kBanding) return {e.mode};
  const bool inSelection = e.mode == EditMode::kSelected;
  EditMode mode = e.mode;
  const bool done = ResumeNext([&] {
    if (inSelection) {
      PressInSelection(e.x, e.y, mode);
    } else {
      PressFromIdle(e.x, e.y, mode);
    }
  });
  // A body that stopped short, or a press that started a band, reports not done and keeps the snap
  // targets.
  return {mode, done && mode != EditMode::kBanding};
}

void SelectTool::StartBand(EditMode& mode) {
  mode = EditMode::kBanding;
  edit_.Clear();
  // ObjList(1) holds only the unused element 0, so the background is rebuilt with nothing lifted
  // out of it.
  edit_.RebuildBackground(ObjList(1));
  edit_.ShowBackground();
}

void SelectTool::PressFromIdle(float X, float Y, EditMode& mode) {
  const ObjList hit = edit_.objects().GetObjByPt(X, Y);
  // The first hit, element 1, is the one taken; an empty point gives a list of size 1 and starts a
  // band.
  if (hit.size() < 2) return StartBand(mode);
  mode = EditMode::kSelected;
  edit_.Select(hit[1]);
  // The press position is recorded so every later move offsets from it, not from the previous
  // move.
  hit[1]->orggX = hit[1]->gX;
  hit[1]->orggY = hit[1]->gY;
  edit_.RebuildBackground(edit_.selected());
}

void SelectTool::PressInSelection(float X, float Y, EditMode& mode) {
  const ObjList hit = edit_.objects().GetObjByPt(X, Y);
  if (hit.size() < 2) return StartBand(mode);
  // Pressing an object already selected keeps the whole group; pressing any other object replaces
  // the selection with it.
  if (!edit_.IsSelected(*hit[1])) edit_.Select(hit[1]);
  const ObjList& sel = edit_.selected();
  for (size_t i = 1; i < sel.size(); ++i) {
    sel[i]->orggX = sel[i]->gX;
    sel[i]->orggY = sel[i]->gY;
  }
  edit_.RebuildBackground(sel);
  edit_.ShowSelection(true);
}

void SelectTool::Move(const PointerEvent& e) {
  if (e.button != ui::kLeftButton) {
    ResumeNext([&] { ShowGrabHover(edit_, e.x, e.y); });
    return;
  }
  if (e.mode == EditMode::kBanding) {
    MoveBand(e.x, e.y);
  } else if (e.mode == EditMode::kSelected) {
    MoveSelection(e.x, e.y);
  }
}

void SelectTool::MoveBand(float X, float Y) {
  // The catch is recomputed from the press corner to the current point on each move, so shrinking
  // the band lets objects go again.
  edit_.Select(edit_.objects().GetObjByRect(edit_.press().x, edit_.press().y, X, Y));
  const ObjList& sel = edit_.selected();
  for (size_t i = 1; i < sel.size(); ++i) {
    sel[i]->bNotDraw = true;
    sel[i]->orggX = sel[i]->gX;
    sel[i]->orggY = sel[i]->gY;
  }
  edit_.objects().RedrawAll(edit_.background());
  edit_.ComposeSelection(true);
  edit_.objects().CopyTo(edit_.view(), edit_.composed());
  // The band goes on the visible canvas only, in its pixels; the next move or the release copies
  // it away.
  const float k = edit_.objects().ViewScale();
  // Example: at a view scale of 1.5 a press at (10, 20) puts the band's corner at pixel (15, 30).
  const int32_t x1 = ToInt32(edit_.press().x * k), y1 = ToInt32(edit_.press().y * k), x2 = ToInt32(X * k),
                y2 = ToInt32(Y * k);
  platform::Surface& s = edit_.view();
  s.Line(x1, y1, x2, y1, 0, platform::PenStyle::kDot);
  s.Line(x2, y1, x2, y2, 0, platform::PenStyle::kDot);
  s.Line(x2, y2, x1, y2, 0, platform::PenStyle::kDot);
  s.Line(x1, y2, x1, y1, 0, platform::PenStyle::kDot);
  edit_.RefreshView();
}

void SelectTool::MoveSelection(float X, float Y) {
  const ObjList& sel = edit_.selected();
  if (sel.size() < 2) return;
  // A press at (10, 10) and a move to (30, 40) put an object recorded at (5, 5) at (25, 35),
  // however many moves came between.
  const float dx = X - edit_.press().x, dy = Y - edit_.press().y;
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->MoveTo(sel[i]->orggX + dx, sel[i]->orggY + dy);
  // The background is copied over the composition first, wiping the previous frame.
  edit_.objects().CopyTo(edit_.composed(), edit_.background());
  if (!edit_.settings().noSnap && sel.size() == 2) {
    const vbdObject& o = *sel[1];
    const std::vector<float> kx = o.KeyX(), ky = o.KeyY();
    // Only the key points move; the list's element 0 is no point.
    std::vector<float> mx, my;
    for (size_t k = 1; k < kx.size() && k < ky.size(); ++k) {
      // Key points are relative to the object, so each is placed at the recorded origin plus the
      // drag offset.
      mx.push_back(kx[k] + o.orggX + dx);
      my.push_back(ky[k] + o.orggY + dy);
    }
    edit_.objects().DrawCircle(edit_.composed(), edit_.snapX(), edit_.snapY(), mx, my);
  }
  edit_.objects().DrawOBJS(edit_.composed(), sel, false);
  edit_.ShowComposed();
}

EditMode SelectTool::Release(const PointerEvent& e) {
  if (e.mode == EditMode::kBanding) {
    // The band's last composition, or with nothing caught the whole drawing.
    const bool caught = edit_.selected().size() > 1;
    if (caught) {
      edit_.ShowComposed();
    } else {
      edit_.ShowBackground();
    }
    return caught ? EditMode::kSelected : EditMode::kIdle;
  }
  if (e.mode == EditMode::kSelected) {
    ReleaseSelection();
    edit_.Commit();
  }
  return e.mode;
}

void SelectTool::ReleaseSelection() {
  const ObjList& sel = edit_.selected();
  // The single moved object snaps before the final draw, so Commit sees the snapped position.
  if (!edit_.settings().noSnap && sel.size() == 2) ResumeNext([&] { SnapSingle(*sel[1]); });
  // Selected objects are hidden while the rest is redrawn, drawn once on top, then shown again for
  // later redraws.
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = true;
  edit_.objects().RedrawAll(edit_.composed());
  edit_.objects().DrawOBJS(edit_.composed(), sel, true);
  edit_.ShowComposed();
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = false;
}

void SelectTool::SnapSingle(vbdObject& o) {
  const std::vector<float> keyX = o.KeyX(), keyY = o.KeyY();
  const std::vector<float>&tx = edit_.snapX(), &ty = edit_.snapY();
  for (size_t i = 1; i < tx.size() && i < ty.size(); ++i) {
    for (size_t j = 1; j < keyX.size() && j < keyY.size(); ++j) {
      // Example: target (100, 50), key point (10, 5), origin (88, 46): the gap is (2, -1), squared
      // 5, within 16, so the origin becomes (90, 45).
      const float ex = tx[i] - keyX[j] - o.gX, ey = ty[i] - keyY[j] - o.gY;
      if (ex * ex + ey * ey <= 16) {
        o.gX = tx[i] - keyX[j];
        o.gY = ty[i] - keyY[j];
        // Only the key-point loop stops; later targets are still tried against the moved origin
        // and can move it again.
        break;
      }
    }
  }
}

}  // namespace tarnwick::drawing
