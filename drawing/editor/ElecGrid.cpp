#include "drawing/editor/ElecGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/text.h"

namespace tarnwick::drawing {

namespace {

constexpr char16_t kDot = u'·', kCross = u'×';

float RoundGrid(float v) { return std::nearbyint(v); }

void AddCell(DrawingEdit& cd, vbdObject& obj, float x, float y, float r, bool cross) {
  if (cross) {
    obj.AddLine(x - r / 2, y - r, x + 1.5f * r, y + r);
    obj.AddLine(x - r / 2, y + r, x + 1.5f * r, y - r);
  } else if (r <= 1) {
    obj.AddLine(x, y, x + r, y);
    obj.AddLine(x, y + r, x + r, y + r);
  } else {
    auto arc = obj.addArc(x, y, r, r, 0, 360, cd.measure());
    arc->bFill = true;
  }
}

std::vector<std::u16string> Rows(const std::u16string& s) { return Split(s, u"@"); }

}  // namespace

bool CreateElecGrid(DrawingEdit& cd, vbdObject& obj, float x1, float y1, float x2, float y2) {
  obj.DelAllBaseObject();
  const float r = static_cast<float>(cd.settings().elecRad), d = static_cast<float>(cd.settings().elecDiff);
  const float p = 2 * r + d;
  if (p <= 0) return false;
  const int32_t rows = std::min(3, static_cast<int32_t>(std::trunc(RoundGrid(std::fabs(y2 - y1 + d)) / p)));
  const int32_t cols = std::min(2, static_cast<int32_t>(std::trunc(RoundGrid(std::fabs(x2 - x1 + d)) / p)));
  if (rows == 0 || cols == 0) return false;
  std::u16string s;
  for (int32_t row = 1; row <= rows; ++row) {
    for (int32_t c = 1; c <= cols; ++c) {
      AddCell(cd, obj, x1 + (c - 1) * p, y1 + (row - 1) * p, r, false);
      s += kDot;
    }
    s += u'@';
  }
  s.pop_back();
  obj.sElecString = s;
  return true;
}

namespace {

struct Origin {
  float x = 0, y = 0;
};

// Where each cell of a grid was placed (the point AddCell was given), in row order, read back
// from its shapes: a cross is two lines, a dot an arc or (one pixel small) two lines. The grid is
// rebuilt from its first cell's place, so toggling or resizing never moves it (its origin, the
// top left of its shapes, lies where a round dot or a cross overhangs), and a click finds the
// cell it is on whatever dot size the grid was drawn at.
std::vector<Origin> CellOrigins(const vbdObject& o) {
  std::vector<Origin> out;
  const bool arcDots = o.ArcCount() > 0;
  int32_t line = 1, arc = 1;
  for (char16_t c : o.sElecString) {
    if (c != kDot && c != kCross) continue;
    if (c == kDot && arcDots) {
      if (arc > o.ArcCount()) break;
      const auto a = o.ArcObjFromIndex(arc++);
      out.push_back({o.gX + a->mStartX, o.gY + a->mStartY + a->mHeight / 2});
      continue;
    }
    if (line > o.LineCount()) break;
    const auto l = o.LineObjFromIndex(line);
    line += 2;
    if (c == kDot) {
      out.push_back({o.gX + l->mStartX(), o.gY + l->mStartY()});
    } else {
      // A cross runs from (x - r/2, y - r) to (x + 3r/2, y + r).
      const float r = (l->mEndx() - l->mStartX()) / 2;
      out.push_back({o.gX + l->mStartX() + r / 2, o.gY + l->mStartY() + r});
    }
  }
  return out;
}

// The dot size and gap a grid was drawn at, read from its shapes, so a grid grown with its figure
// keeps its size when a cell is toggled; the canvas's settings where the shapes do not tell.
struct Metrics {
  float rad, diff;
};
Metrics GridMetrics(const vbdObject& o, const std::vector<Origin>& cells, Metrics fallback) {
  float rad = 0;
  if (o.ArcCount() > 0) {
    rad = o.ArcObjFromIndex(1)->mWidth;
  } else if (o.LineCount() > 0) {
    const auto l = o.LineObjFromIndex(1);
    const float w = l->mEndx() - l->mStartX();
    // A cross is two r wide and as tall; a small dot is two level strokes r long.
    rad = l->mEndY() != l->mStartY() ? w / 2 : w;
  }
  if (rad <= 0) return fallback;
  const float pitch =
      cells.size() > 1 ? std::max(std::fabs(cells[1].x - cells[0].x), std::fabs(cells[1].y - cells[0].y)) : 0;
  return {rad, pitch > 2 * rad ? pitch - 2 * rad : fallback.diff};
}

// Rebuilds one grid from its cells at a dot size and gap, its first cell at `at`: where it was,
// read from the shapes as they stand before its string changes.
void RebuildGrid(DrawingEdit& cd, vbdObject& o, float lRad, float lDiff, Origin at) {
  const float p = 2 * lRad + lDiff;
  const std::vector<std::u16string> rows = Rows(o.sElecString);
  o.DelAllBaseObject();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      AddCell(cd, o, static_cast<float>(c) * p, static_cast<float>(r) * p, lRad, rows[r][c] != kDot);
  o.gX = at.x;
  o.gY = at.y;
  o.CreateOBJ();
}

void Show(DrawingEdit& cd, const ObjList& sel) {
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = true;
  cd.objects().RedrawAll(cd.background());
  cd.objects().CopyTo(cd.composed(), cd.background());
  cd.objects().DrawOBJS(cd.composed(), sel, true);
  cd.objects().CopyTo(cd.view(), cd.composed());
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = false;
  cd.RefreshView();
}

}  // namespace

void ChangeElecStr(DrawingEdit& cd, vbdObject& tOBJ, float clickX, float clickY) {
  if (tOBJ.shpType != kShpElecGrid || tOBJ.sElecString.empty()) return;
  const std::vector<Origin> cells = CellOrigins(tOBJ);
  if (cells.empty()) return;
  const Metrics m = GridMetrics(
      tOBJ, cells, {static_cast<float>(cd.settings().elecRad), static_cast<float>(cd.settings().elecDiff)});
  // The cell whose middle is nearest the pointer; a cell's middle is about half a dot right of
  // its place.
  const float half = m.rad / 2;
  size_t hit = 0;
  float best = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const float dx = cells[i].x + half - clickX, dy = cells[i].y - clickY, d = dx * dx + dy * dy;
    if (i == 0 || d < best) hit = i, best = d;
  }
  std::u16string s = tOBJ.sElecString;
  for (size_t i = 0, n = 0; i < s.size(); ++i) {
    if (s[i] != kDot && s[i] != kCross) continue;
    if (n++ == hit) {
      s[i] = s[i] == kDot ? kCross : kDot;
      break;
    }
  }
  tOBJ.sElecString = s;
  RebuildGrid(cd, tOBJ, m.rad, m.diff, cells.front());
  Show(cd, cd.selected());
}

void reSizeElec(DrawingEdit& cd, float lRad, float lDiff) {
  const ObjList& sel = cd.selected();
  if (sel.size() <= 1) return;
  for (size_t i = 1; i < sel.size(); ++i) {
    vbdObject& o = *sel[i];
    // A grid without cells (finished before any was made) has nothing to rebuild.
    if (o.shpType != kShpElecGrid || o.sElecString.empty()) continue;
    const std::vector<Origin> cells = CellOrigins(o);
    RebuildGrid(cd, o, lRad, lDiff, cells.empty() ? Origin{o.gX, o.gY} : cells.front());
  }
  Show(cd, sel);
}

}  // namespace tarnwick::drawing
