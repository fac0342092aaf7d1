#include "drawing/editor/ChemFigures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text.h"
#include "drawing/editor/LabelText.h"
#include "drawing/model/AtomShells.h"
#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

namespace {

// Nearest whole number, halves to even.
float Round(float v) { return std::nearbyint(v); }

std::u16string ToU16(int32_t n) { return FromUtf8(std::to_string(n)); }

std::shared_ptr<vbdObject> NewObject(chemDraw& cd) {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(cd.objDict());
  return o;
}

std::shared_ptr<vbdBaseText> AddLabel(chemDraw& cd, vbdObject& o, std::u16string_view text,
                                      std::u16string_view sub, float size, float x, float y) {
  const std::string rtf = FormulaToRTF(*cd.rBase(), cd.regx(), text, sub, u"0", size);
  return o.AddText(rtf, x, y, size);
}

// One label alone in an object, its key points computed and the object in the drawing.
std::shared_ptr<vbdObject> LabelObject(chemDraw& cd, std::u16string_view text, std::u16string_view sub,
                                       float size) {
  auto o = NewObject(cd);
  AddLabel(cd, *o, text, sub, size, 100, 100);
  o->CreateOBJ();
  cd.objCol().AddObject(o);
  return o;
}

std::shared_ptr<vbdObject> CreateNucleus(chemDraw& cd, float x, float y, std::u16string_view label) {
  auto o = NewObject(cd);
  auto text = AddLabel(cd, *o, label, u"0", cd.grbFontSize, x, y);
  const float w = text->mWidth;
  auto circle = o->addArc(x, y, w + 5, w + 5, 0, 360, cd.picMs());
  text->set_mStartX(circle->mStartX + circle->mWidth / 2 - text->mWidth / 2);
  text->set_mStartY(y - text->mHeight / 2 - 1);
  circle->mStartY = y - circle->mHeight / 2;
  circle->CreatePos();
  cd.objCol().AddObject(o);
  o->CreateOBJ();
  return o;
}

std::shared_ptr<vbdObject> CreateShellArc(chemDraw& cd, float x, float y, std::u16string_view label,
                                          float angle, float width, float height) {
  auto o = NewObject(cd);
  auto text = AddLabel(cd, *o, label, u"0", cd.grbFontSize, x, y);
  auto arc = o->addArc(x, y, width, height, -angle, 2 * angle, cd.picMs());
  // The count hides the arc behind it.
  text->bBackColor = true;
  text->set_mStartX(arc->mStartX + arc->mWidth - text->mWidth / 2 - 1);
  text->set_mStartY(y - text->mHeight / 2);
  arc->mStartY = y - arc->mHeight / 2;
  arc->CreatePos();
  cd.objCol().AddObject(o);
  o->CreateOBJ();
  return o;
}

void Present(chemDraw& cd) {
  cd.objCol().RedrawAll(cd.picTemp().surface());
  cd.objCol().CopyTo(cd.picDest().surface(), cd.picTemp().surface());
  cd.picDest().Refresh();
}

void CreateReversibleArrow(chemDraw& cd, float x1, float y1, float x2, float gap, float head) {
  auto o = NewObject(cd);
  o->AddLine(x1, y1, x2, y1);
  o->AddLine(x1, y1 + gap, x2, y1 + gap);
  o->AddLine(x2, y1, x2 - head, y1 - head);
  o->AddLine(x2 - 1, y1, x2 - head, y1 - head);
  o->AddLine(x1, y1 + gap, x1 + head, y1 + gap + head);
  o->AddLine(x1 + 1, y1 + gap, x1 + head, y1 + gap + head);
  cd.objCol().AddObject(o);
  o->CreateOBJ();
}

}  // namespace

std::shared_ptr<vbdObject> CreateAtomic(chemDraw& cd, float x1, float y1, int32_t lAtomNum, int32_t lAngle) {
  const std::vector<int32_t> shells = AtomShells(lAtomNum);
  if (shells.empty()) return nullptr;
  std::shared_ptr<vbdObject> last;
  const bool made = cd.Generate([&] {
    cd.objCol().DelAll();
    last = CreateNucleus(cd, x1, y1, u"+" + ToU16(lAtomNum));
    float r = Round(last->gX + last->mWidth);
    const float c = Round(last->gY + last->mHeight / 2);
    // The shells' sizes and spacing are those of 10-point counts, grown with larger counts so
    // each count stays clear of the next shell.
    const float k10 = std::max(1.f, cd.grbFontSize / 10);
    for (size_t k = 0; k < shells.size(); ++k) {
      const float i = static_cast<float>(k + 1);
      const float d = Round((40 + 20 * (i - 1)) * k10);
      last = CreateShellArc(cd, x1, y1, ToU16(shells[k]), static_cast<float>(lAngle), d, d);
      last->gY = c - std::trunc((last->mHeight + 1) / 2);
      last->gX = r + Round((12 + 2 * i) * k10) - last->mWidth;
      r = Round(last->gX + last->mWidth);
    }
    Present(cd);
  });
  return made ? last : nullptr;
}

namespace {

std::shared_ptr<vbdObject> ReactionSign(chemDraw& cd, std::u16string_view upText,
                                        std::u16string_view downText, std::u16string_view sReaction,
                                        bool bAutoAlign) {
  cd.objCol().DelAll();
  auto up = LabelObject(cd, upText, u"-1", cd.grbFontSize);
  const float a = Round(up->mWidth);
  auto down = LabelObject(cd, downText, u"-1", cd.grbFontSize);
  const float b = Round(down->mWidth);
  const std::u16string kind = UCase(sReaction);
  const float e = std::max(a, b) + 108;
  float allowance = 0;
  std::shared_ptr<vbdObject> result = down;
  if (kind == u"DY") {
    auto o = NewObject(cd);
    o->AddLine(100, 100, e, 100);
    o->AddLine(100, 102, e, 102);
    o->CreateOBJ();
    cd.objCol().AddObject(o);
    result = o;
  } else if (kind == u"JT") {
    auto o = NewObject(cd);
    o->AddLine(100, 100, e, 100)->arrowEnd = true;
    o->CreateOBJ();
    cd.objCol().AddObject(o);
    result = o;
  } else if (kind == u"KN") {
    CreateReversibleArrow(cd, 100, 100, e, 3, 4);
    allowance = 2;
  }
  if (bAutoAlign && cd.objCol().objCount() >= 3) {
    auto s = cd.objCol().GetObjByIndex(2);
    const float g = Round(s->mWidth) / 2 + 100;
    up->gX = g - a / 2;
    down->gX = g - b / 2;
    up->gY = s->gY - up->mHeight - 3 + allowance;
    down->gY = s->gY + s->mHeight - allowance;
  }
  Present(cd);
  return result;
}

}  // namespace

std::shared_ptr<vbdObject> CreateReaction(chemDraw& cd, std::u16string_view upText,
                                          std::u16string_view downText, std::u16string_view sReaction,
                                          bool bAutoAlign) {
  std::shared_ptr<vbdObject> result;
  const bool made = cd.Generate([&] { result = ReactionSign(cd, upText, downText, sReaction, bAutoAlign); });
  return made ? result : nullptr;
}

void CreateHHJ(chemDraw& cd) {
  cd.Generate([&] {
    auto mg = LabelObject(cd, u"Mg", u"0", 16);
    const float a = Round(mg->gX + mg->mWidth / 2), b = Round(mg->gY);
    auto v = LabelObject(cd, u"+2", u"0", 10);
    v->gX = a - v->mWidth / 2;
    v->gY = b - v->mHeight;
    cd.RedrawAll();
  });
}

void CreateTWS(chemDraw& cd) {
  cd.Generate([&] {
    auto c = LabelObject(cd, u"C", u"0", 24);
    const float a = Round(c->gX), b = Round(c->gY), h = Round(c->mHeight);
    auto mass = LabelObject(cd, u"12", u"0", 10);
    mass->gX = a - mass->mWidth + 3;
    mass->gY = b + 4;
    auto number = LabelObject(cd, u"6", u"0", 10);
    number->gX = a - number->mWidth + 3;
    number->gY = b + h - number->mHeight + 4;
    cd.RedrawAll();
  });
}

}  // namespace tarnwick::drawing

namespace tarnwick::drawing {

std::shared_ptr<vbdObject> AddLabelObject(chemDraw& cd, std::u16string_view text, std::u16string_view sub,
                                          float size, float x, float y) {
  auto o = LabelObject(cd, text, sub, size);
  o->gX = x;
  o->gY = y;
  return o;
}

namespace {

constexpr char16_t kDotMark = u'·', kCrossMark = u'×';
// Sizes in points at which a dot and a cross read alike, and clearly, beside a 14-point symbol
// (a cross any smaller is a grey speck in the picture), and the layout around it in pixels: the
// gap to the symbol, the pitch of a pair, and how far a dot's glyph sits below its box's middle.
constexpr float kDotSize = 16, kCrossSize = 11;
constexpr float kMarkGap = 5, kTopGap = 7, kMarkPitch = 7, kDotLift = 5;
// Where a symbol's letters end and have their middle in its label box, as parts of its height.
constexpr float kInkMiddle = 0.55f, kInkBottom = 0.95f;

std::shared_ptr<vbdBaseText> AddMark(chemDraw& cd, vbdObject& obj, char16_t mark) {
  const float size = mark == kCrossMark ? kCrossSize : kDotSize;
  const std::string rtf = FormulaToRTF(*cd.rBase(), cd.regx(), std::u16string(1, mark), u"0", u"0", size);
  return obj.AddText(rtf, 100, 100, cd.grbFontSize);
}

// Puts a mark's box centre at (cx, cy): the glyphs of both marks sit about the middle of their
// boxes.
void CentreAt(vbdBaseText& m, float cx, float cy) {
  const bool dot = m.Text.size() == 1 && m.Text[0] == kDotMark;
  m.set_mStartX(Round(cx - m.mWidth / 2));
  m.set_mStartY(Round(cy - m.mHeight / 2 - (dot ? kDotLift : 0)));
}

bool IsMark(char16_t c) { return c == kDotMark || c == kCrossMark; }

}  // namespace

void AddElecMarkLR(chemDraw& cd, vbdObject& obj, std::u16string_view marks, bool left) {
  if (obj.TextCount() < 1 || marks.empty() || marks.size() > 3) return;
  auto atom = obj.TextObjFromIndex(1);
  const float x0 = atom->mStartX(), y0 = atom->mStartY(), w0 = atom->mWidth, h0 = atom->mHeight;
  const float cx = left ? x0 - kMarkGap : x0 + w0 + kMarkGap;
  // A column centred on the symbol's letters, which sit a little below the middle of its box.
  const float cy = y0 + h0 * kInkMiddle;
  const float n = static_cast<float>(marks.size());
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks.size() > 1 && !IsMark(marks[i])) continue;
    CentreAt(*AddMark(cd, obj, marks[i]), cx, cy + (static_cast<float>(i) - (n - 1) / 2) * kMarkPitch);
  }
}

void AddElecMarkTB(chemDraw& cd, vbdObject& obj, std::u16string_view marks, bool above) {
  if (obj.TextCount() < 1 || marks.empty()) return;
  auto atom = obj.TextObjFromIndex(1);
  const float x0 = atom->mStartX(), y0 = atom->mStartY(), w0 = atom->mWidth, h0 = atom->mHeight;
  const float cx = x0 + w0 / 2;
  const float cy = above ? y0 - kTopGap : y0 + h0 * kInkBottom + kMarkGap;
  if (marks.size() == 1) {
    CentreAt(*AddMark(cd, obj, marks[0]), cx, cy);
    return;
  }
  // A pair: the first and the last mark, the ones between left out.
  CentreAt(*AddMark(cd, obj, marks.front()), cx - kMarkPitch / 2, cy);
  CentreAt(*AddMark(cd, obj, marks.back()), cx + kMarkPitch / 2, cy);
}

}  // namespace tarnwick::drawing
