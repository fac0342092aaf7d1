#include "drawing/editor/ElecGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/text.h"

namespace tarnwick::drawing {

namespace {

constexpr char16_t kDot = u'·', kCross = u'×';

float Round(float v) { return std::nearbyint(v); }

void AddCell(chemDraw& cd, vbdObject& obj, float x, float y, float r, bool cross) {
  if (cross) {
    obj.AddLine(x - r / 2, y - r, x + 1.5f * r, y + r);
    obj.AddLine(x - r / 2, y + r, x + 1.5f * r, y - r);
  } else if (r <= 1) {
    obj.AddLine(x, y, x + r, y);
    obj.AddLine(x, y + r, x + r, y + r);
  } else {
    auto arc = obj.addArc(x, y, r, r, 0, 360, cd.picMs());
    arc->bFill = true;
  }
}

std::vector<std::u16string> Rows(const std::u16string& s) { return Split(s, u"@"); }

}  // namespace

bool CreateElecGrid(chemDraw& cd, vbdObject& obj, float x1, float y1, float x2, float y2) {
  obj.DelAllBaseObject();
  const float r = static_cast<float>(cd.lElecRad), d = static_cast<float>(cd.lElecDiff);
  const float p = 2 * r + d;
  if (p <= 0) return false;
  const int32_t rows = std::min(3, static_cast<int32_t>(std::trunc(Round(std::fabs(y2 - y1 + d)) / p)));
  const int32_t cols = std::min(2, static_cast<int32_t>(std::trunc(Round(std::fabs(x2 - x1 + d)) / p)));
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

void ChangeElecStr(chemDraw& cd, vbdObject& tOBJ, float clickX, float clickY) {
  if (tOBJ.shpType != kShpElecGrid || tOBJ.sElecString.empty()) return;
  std::vector<std::u16string> rows = Rows(tOBJ.sElecString);
  const int32_t n = static_cast<int32_t>(rows.size());
  const int32_t m = static_cast<int32_t>(rows[0].size());
  const float rowH = Round(tOBJ.mHeight / static_cast<float>(n));
  const float colW = Round(tOBJ.mWidth / static_cast<float>(m));
  // A grid squeezed to nothing has no cell to click.
  if (m == 0 || rowH <= 0 || colW <= 0) return;
  const int32_t row = std::clamp(static_cast<int32_t>(std::trunc(Round(clickY - tOBJ.gY) / rowH)) + 1, 1, n);
  const int32_t col = std::clamp(static_cast<int32_t>(std::trunc(Round(clickX - tOBJ.gX) / colW)) + 1, 1, m);
  char16_t& cell = rows[static_cast<size_t>(row - 1)][static_cast<size_t>(
      std::min<int32_t>(col - 1, static_cast<int32_t>(rows[static_cast<size_t>(row - 1)].size()) - 1))];
  cell = cell == kDot ? kCross : kDot;
  std::u16string s;
  for (size_t i = 0; i < rows.size(); ++i) s += (i ? u"@" : u"") + rows[i];
  tOBJ.sElecString = s;
  reSizeElec(cd, static_cast<float>(cd.lElecRad), static_cast<float>(cd.lElecDiff));
}

void reSizeElec(chemDraw& cd, float lRad, float lDiff) {
  const ObjList& sel = cd.selOBJS();
  if (sel.size() <= 1) return;
  const float p = 2 * lRad + lDiff;
  for (size_t i = 1; i < sel.size(); ++i) {
    vbdObject& o = *sel[i];
    // A grid without cells (finished before any was made) has nothing to rebuild.
    if (o.shpType != kShpElecGrid || o.sElecString.empty()) continue;
    const std::vector<std::u16string> rows = Rows(o.sElecString);
    o.DelAllBaseObject();
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        AddCell(cd, o, static_cast<float>(c) * p, static_cast<float>(r) * p, lRad, rows[r][c] != kDot);
    o.CreateOBJ();
  }
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = true;
  cd.objCol().RedrawAll(cd.PicClone().surface());
  cd.objCol().CopyTo(cd.picTemp().surface(), cd.PicClone().surface());
  cd.objCol().DrawOBJS(cd.picTemp().surface(), sel, true);
  cd.objCol().CopyTo(cd.picDest().surface(), cd.picTemp().surface());
  for (size_t i = 1; i < sel.size(); ++i) sel[i]->bNotDraw = false;
  cd.picDest().Refresh();
}

}  // namespace tarnwick::drawing
