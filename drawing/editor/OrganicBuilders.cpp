/*
 * Builders that add lines and labels to a vbdObject from two box corners (benzene rings, polymer
 * and square brackets, the alkyl chain, with labels from FormulaToRTF through a LabelMaker), plus
 * text rules that reverse formula groups and change a label's hydrogen count.
 */
#include "drawing/editor/OrganicBuilders.h"

#include <algorithm>
#include <cmath>

#include "drawing/editor/LabelText.h"
#include "drawing/model/mGdip.h"
#include "services/clsRegx.h"

namespace tarnwick::drawing {

namespace {

// Length of each chain bond, also the shortest drag that gets a label and the least remainder that
// earns a final CH3.
constexpr float kBond = 12;

// Vertices of a ring in the box, V1 to V6.
struct Pt {
  float x, y;
};

}  // namespace

std::string LabelMaker::Formula(std::u16string_view text) const {
  return FormulaToRTF(box, regx, text, u"-1", u"0", fontSize);
}

vbdObject& CreateBenzene(vbdObject& tOBJ, float x1, float y1, float x2, float y2, bool upright) {
  // Quarter, three-quarter and half points of the box; for (0,0)-(100,100) the flat ring runs
  // (25,0), (75,0), (100,50), (75,100), (25,100), (0,50).
  const float qx = x1 + (x2 - x1) / 4, tqx = x1 + (x2 - x1) * 3 / 4, hx = x1 + (x2 - x1) / 2;
  const float qy = y1 + (y2 - y1) / 4, tqy = y1 + (y2 - y1) * 3 / 4, hy = y1 + (y2 - y1) / 2;
  Pt v[6];
  int32_t types[6];
  if (upright) {
    v[0] = {x1, qy}, v[1] = {hx, y1}, v[2] = {x2, qy}, v[3] = {x2, tqy}, v[4] = {hx, y2}, v[5] = {x1, tqy};
    // Sides with types 23 or 24 are double bonds (BondOrder 2), 10 single.
    const int32_t t[6] = {23, 10, 24, 10, 23, 10};
    std::copy(t, t + 6, types);
  } else {
    v[0] = {qx, y1}, v[1] = {tqx, y1}, v[2] = {x2, hy}, v[3] = {tqx, y2}, v[4] = {qx, y2}, v[5] = {x1, hy};
    const int32_t t[6] = {24, 10, 24, 10, 23, 10};
    std::copy(t, t + 6, types);
  }
  for (int32_t i = 0; i < 6; ++i) {
    const Pt a = v[i], b = v[(i + 1) % 6];
    tOBJ.AddLine(a.x, a.y, b.x, b.y)->set_LineType(types[i]);
  }
  return tOBJ;
}

namespace {

vbdObject& PolymerLines(vbdObject& tOBJ, float x1, float y1, float x2, float y2, bool right) {
  // Example: x1 0, x2 30 gives t 10, serifs from 10 to 20 and the stroke at 10 (left) or 20
  // (right); the middle bond spans the whole width.
  const float t = std::fabs(x2 - x1) / 3, ym = (y1 + y2) / 2;
  const float stroke = right ? x1 + 2 * t : x1 + t;
  tOBJ.AddLine(x1 + t, y1, x1 + 2 * t, y1);
  tOBJ.AddLine(stroke, y1, stroke, y2);
  tOBJ.AddLine(x1 + t, y2, x1 + 2 * t, y2);
  tOBJ.AddLine(x1, ym, x2, ym);
  return tOBJ;
}

}  // namespace

vbdObject& CreatePolymerLeft(vbdObject& tOBJ, float x1, float y1, float x2, float y2) {
  return PolymerLines(tOBJ, x1, y1, x2, y2, false);
}

vbdObject& CreatePolymerRight(vbdObject& tOBJ, float x1, float y1, float x2, float y2, const LabelMaker& mk) {
  PolymerLines(tOBJ, x1, y1, x2, y2, true);
  const std::string rtf = FormulaToRTF(mk.box, mk.regx, u"n", u"0", u"0", 13);
  const auto n = tOBJ.AddText(rtf, x1, y1, mk.fontSize);
  const float t = std::fabs(x2 - x1) / 3;
  // The label is moved from its first place to just right of the stroke, its bottom on the lower
  // edge, using its measured height.
  n->set_mStartX(x1 + 2 * t + 1);
  n->set_mStartY(y2 - n->mHeight);
  return tOBJ;
}

void PlacePolymerCount(vbdObject& tOBJ) {
  // Needs the "n" label and the third line, the lower serif; otherwise nothing moves.
  if (tOBJ.TextCount() < 1 || tOBJ.LineCount() < 3) return;
  const auto n = tOBJ.TextObjFromIndex(1);
  const auto serif = tOBJ.LineObjFromIndex(3);
  n->set_mStartX(serif->mEndx() + 2);
  n->set_mStartY(serif->mEndY() - n->mHeight);
}

vbdObject& CreateLeftBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2) {
  tOBJ.AddLine(x1, y1, x2, y1);
  tOBJ.AddLine(x1, y1, x1, y2);
  tOBJ.AddLine(x1, y2, x2, y2);
  return tOBJ;
}

vbdObject& CreateRightBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2) {
  tOBJ.AddLine(x1, y1, x2, y1);
  tOBJ.AddLine(x2, y1, x2, y2);
  tOBJ.AddLine(x1, y2, x2, y2);
  return tOBJ;
}

void CreateAlkyl(vbdObject& tOBJ, float x1, float y1, float x2, float y2, bool horizontal,
                 const LabelMaker& mk) {
  // Label texts are made before the object is cleared; every call rebuilds all lines and labels.
  const std::string ch2 = mk.Formula(u"CH2");
  const std::string ch3 = mk.Formula(u"CH3");
  tOBJ.DelAllBaseObject();
  const float L = horizontal ? std::fabs(x2 - x1) : std::fabs(y2 - y1);
  if (L <= kBond) {
    if (horizontal) {
      tOBJ.AddLine(x1, y1, x2, y1)->set_LineType(10);
    } else {
      tOBJ.AddLine(x1, y1, x1, y2)->set_LineType(10);
    }
    return;
  }
  // Direction as a sign along the axis.
  const float sgn = horizontal ? (x2 > x1 ? 1.f : -1.f) : (y2 > y1 ? 1.f : -1.f);
  // Unit length u and label sizes w, h, f are taken from the first label and reused for all later
  // units.
  float u = 0, w = 0, h = 0, f = 0;
  std::shared_ptr<vbdBaseText> prev;

  // Unit k (from 1): its bond, and its label unless bare.
  const auto addUnit = [&](int32_t k, bool bare) {
    // Unit k starts (k-1)*u along the axis; its bond is kBond long and its label sits beyond the
    // bond's end, on the far side for the direction.
    const float o = static_cast<float>(k - 1) * u;
    std::shared_ptr<vbdBaseLine> bond;
    float ex, ey;
    if (horizontal) {
      ex = x1 + sgn * (o + kBond), ey = y1;
      bond = tOBJ.AddLine(x1 + sgn * o, y1, ex, ey);
    } else {
      ex = x1, ey = y1 + sgn * (o + kBond);
      bond = tOBJ.AddLine(x1, y1 + sgn * o, ex, ey);
    }
    bond->set_LineType(10);
    if (bare) return;
    const auto label = tOBJ.AddText(ch2, ex, ey, mk.fontSize);
    if (k == 1) {
      w = label->mWidth, h = label->mHeight, f = label->mFirstCharPos;
      u = (horizontal ? w : h) + kBond;
    }
    if (horizontal) {
      label->set_mStartX(sgn > 0 ? ex : ex - w);
      label->set_mStartY(y1 - h / 2 + 1);
    } else {
      label->set_mStartX(x1 - f - 2);
      label->set_mStartY(sgn > 0 ? ey : ey - h - 1);
    }
    // Each bond runs from the previous label to its own, so the chain stays linked.
    if (prev) bond->set_StartTxtName(prev->mName);
    bond->EndTxtName = label->mName;
    prev = label;
  };

  addUnit(1, false);
  // Example: horizontal, L 100, first label 24 wide: u 36, m 2, r 28, so a third unit ends in CH3;
  // with L 80, r is 8 and the chain ends in a bare bond after two CH2; with L 30, m is 0 and the
  // first label becomes CH3.
  const auto n = static_cast<int64_t>(std::nearbyint(L));
  // At least 1, so the division holds when u rounds to 0.
  const auto v = std::max<int64_t>(static_cast<int64_t>(std::nearbyint(u)), 1);
  const int64_t m = n / v, r = n % v;
  for (int64_t k = 2; k <= m; ++k) addUnit(static_cast<int32_t>(k), false);
  if (m == 0) {
    prev->set_RTF(ch3);
  } else if (r >= static_cast<int64_t>(kBond)) {
    addUnit(static_cast<int32_t>(m + 1), false);
    prev->set_RTF(ch3);
  } else {
    addUnit(static_cast<int32_t>(m + 1), true);
  }
}

std::u16string ReverseFormula(std::u16string_view sText) {
  std::vector<std::u16string_view> groups;
  size_t i = 0;
  const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  while (i < sText.size()) {
    size_t j = i;
    // Leading digits with no letter before them form a group of their own.
    if (!digit(sText[j])) ++j;
    while (j < sText.size() && digit(sText[j])) ++j;
    // A group is one non-digit and the digits after it: "CH2CH3" splits into C, H2, C, H3 and
    // reverses to "H3CH2C".
    groups.push_back(sText.substr(i, j - i));
    i = j;
  }
  std::u16string out;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) out += *it;
  return out;
}

std::optional<std::u16string> AdjustHCountText(std::u16string_view text, int32_t lChange) {
  // One carbon or nitrogen with its hydrogens, written forwards (CH3) or reversed (H3C).
  if (text.empty()) return std::nullopt;
  // A lone "H" is not reversed and, not being C or N, gives nothing.
  const bool reversed = text.front() == u'H' && text.size() >= 2;
  const char16_t atom = reversed ? text.back() : text.front();
  if (atom != u'C' && atom != u'N') return std::nullopt;
  const std::u16string_view hs = reversed ? text.substr(0, text.size() - 1) : text.substr(1);
  int32_t count = 0;
  if (!hs.empty()) {
    // Hydrogens are "H" (one) or "H" with one digit; anything longer gives nothing.
    if (hs.front() != u'H' || hs.size() > 2) return std::nullopt;
    count = 1;
    if (hs.size() == 2) {
      if (hs[1] < u'0' || hs[1] > u'9') return std::nullopt;
      count = hs[1] - u'0';
    }
  }
  const int32_t most = atom == u'C' ? 3 : 2;
  if (count > most) return std::nullopt;
  // Example: "CH" with +1 gives "CH2", "H2N" with -1 gives "HN", "CH3" with +1 stays "CH3".
  const int32_t next = std::clamp(count + lChange, 0, most);
  std::u16string h;
  if (next >= 1) h = u"H";
  if (next >= 2) h += static_cast<char16_t>(u'0' + next);
  return reversed ? h + atom : std::u16string(1, atom) + h;
}

}  // namespace tarnwick::drawing
