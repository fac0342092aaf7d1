// The labels at bond ends: key points a bond starts from and the hydrogen bookkeeping.
#include "drawing/editor/BondLabels.h"

#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/DrawingEdit.h"
#include "drawing/editor/EditMode.h"
#include "drawing/editor/LabelText.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/model/mGdip.h"
#include "platform/ui/RichTextBox.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

// An empty name, a name the dictionary lacks, or an entry that holds something other than a text
// shape all give null, so callers only need to test for null.
std::shared_ptr<vbdBaseText> BondLabels::LabelIn(const ShapeDict& dict, std::u16string_view name) {
  if (name.empty() || !dict.Exists(name)) return nullptr;
  const auto* t = std::get_if<std::shared_ptr<vbdBaseText>>(&dict.Item(name));
  return t ? *t : nullptr;
}

// Only ASCII a to z are raised, by subtracting 32, so "text7" and "Text7" both pass, while any
// name shorter than four characters fails.
bool BondLabels::IsLabelName(std::u16string_view name) {
  if (name.size() < 4) return false;
  std::u16string head(name.substr(0, 4));
  for (auto& c : head) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  return head == u"TEXT";
}

// A label that cannot be made leaves the tool as it was; the host never sees the failure.
void BondLabels::SetAddString(const std::u16string& sStr, bool bRever) {
  Shielded([&] {
    const LabelMaker mk = edit_.Labels();
    sAddStr_ = sStr;
    sAddRTF_ = mk.Formula(sStr);
    // Without bRever the left-side form is the same rich text as the right-side one, so
    // MoveAddString then shows no reversed formula.
    sAddRTFRev_ = bRever ? mk.Formula(ReverseFormula(sStr)) : sAddRTF_;
  });
}

std::u16string BondLabels::LabelUnder(float X, float Y, std::u16string_view notInObjName) const {
  return edit_.objects().GetLabelByPt(X, Y, notInObjName);
}

bool BondLabels::StartAtLabelKeyPoint(std::u16string_view labelName, float towardX, float towardY,
                                      int32_t axis) {
  // The name must look like a label, resolve to a label, and have an owning object (mPC) that can
  // be found; any failure returns false before the press point moves.
  const auto label = IsLabelName(labelName) ? LabelIn(*edit_.dict(), labelName) : nullptr;
  const auto owner = label ? edit_.objects().GetObjByName(label->mPC) : nullptr;
  if (!owner) return false;
  // The key points as CreateOBJ places them: left middle, right middle, top, bottom.
  const float x = owner->gX + label->mStartX(), y = owner->gY + label->mStartY();
  const float w = label->mWidth, h = label->mHeight, f = label->mFirstCharPos;
  // Keys 0 and 1 are the left and right middles, 2 and 3 the top and bottom, so k / 2 is the axis
  // a key belongs to.
  const float keys[4][2] = {{x, y + h / 2}, {x + w + 1, y + h / 2}, {x + f + 2, y}, {x + f + 2, y + h}};
  int32_t best = -1;
  float bestD = 0;
  for (int32_t k = 0; k < 4; ++k) {
    // Axis 0 compares only keys 0 and 1, axis 1 only keys 2 and 3, and a negative axis compares
    // all four. Example: a box at (50, 20), 30 wide and 10 high, with the pointer at (100, 25)
    // picks key 1 at (81, 25), at squared distance 361.
    if (axis >= 0 && k / 2 != axis) continue;
    const float dx = keys[k][0] - towardX, dy = keys[k][1] - towardY, d = dx * dx + dy * dy;
    // Squared distances are enough because only their order matters; the strict < keeps the
    // earlier key on a tie, so left beats right and top beats bottom.
    if (best < 0 || d < bestD) best = k, bestD = d;
  }
  // The press point moves to the chosen key, which is why callers read press() again after this
  // returns true.
  edit_.MovePress(keys[best][0], keys[best][1]);
  return true;
}

bool BondLabels::TypedLabel(const vbdBaseText& label) const {
  const auto owner = edit_.objects().GetObjByName(label.mPC);
  return owner && owner->shpType == kShpText && owner->LineCount() == 0;
}

void BondLabels::MoveAddString(vbdObject& tOBJ, float x0, float y0, float X, float Y) {
  // The group's bond and label are the first line and the first text of the object, and both must
  // exist.
  if (tOBJ.LineCount() < 1 || tOBJ.TextCount() < 1) return;
  const auto line = tOBJ.LineObjFromIndex(1);
  const auto label = tOBJ.TextObjFromIndex(1);
  line->set_mEndx(X);
  line->set_mEndY(Y);
  // At or right of the press, the label's left edge sits on the end; to the left, the reversed
  // form is used and its right edge sits 2 pixels short of the end.
  const bool right = X >= x0;
  const std::string& want = right ? sAddRTF_ : sAddRTFRev_;
  // Re-measuring is dear: the text changes only when the pointer crosses the press point.
  if (label->RTF() != want) label->set_RTF(want);
  label->set_mStartX(right ? X : X - label->mWidth - 2);
  label->set_mStartY(Y - label->mHeight / 2);

  // The bond snaps within 15 degrees of an axis. From (0, 0) to (10, 2) the slope is 0.2, below
  // tan 15 (about 0.268), so the end's Y returns to the start's.
  static const float tan75 = TanOf(static_cast<float>(5 * 3.14159265 / 12));
  static const float tan15 = TanOf(static_cast<float>(3.14159265 / 12));
  enum { kVertical, kHorizontal, kFree } cls = kFree;
  // X equal to x0 is treated as vertical here, so the slope below never divides by zero.
  if (X == x0) {
    cls = kVertical;
  } else {
    const float s = std::fabs((y0 - Y) / (x0 - X));
    if (s > tan75)
      cls = kVertical;
    else if (s < tan15)
      cls = kHorizontal;
  }
  if (cls == kVertical) {
    line->set_mEndx(line->mStartX());
    label->set_mStartX(right ? line->mStartX() - label->mFirstCharPos - 2
                             : line->mStartX() - label->mWidth + label->mFirstCharPos + 2);
    // The label's top moves to the end when the bond runs down, and its bottom moves to the end
    // when the bond runs up, so the label clears the bond.
    label->set_mStartY(label->mStartY() + (Y >= y0 ? label->mHeight / 2 : -label->mHeight / 2));
  } else if (cls == kHorizontal) {
    line->set_mEndY(line->mStartY());
    label->set_mStartY(line->mStartY() - label->mHeight / 2 + 1);
  }
  // The end label is named on every move, so the hydrogen bookkeeping can find it through
  // EndTxtName.
  line->EndTxtName = label->mName;
}

// Only one bond is watched at a time: the previous bond's handlers are cleared; the same bond
// simply gets its handlers again, and null stops watching.
void BondLabels::WatchLine(const std::shared_ptr<vbdBaseLine>& line) {
  if (LineEvent_ && LineEvent_ != line) {
    LineEvent_->LineTypeChange = nullptr;
    LineEvent_->SetStartText = nullptr;
  }
  LineEvent_ = line;
  if (!line) return;
  // The bond keeps its new form even when a label could not be rewritten.
  line->LineTypeChange = [this](int32_t from, int32_t to) { Shielded([&] { OnLineTypeChange(from, to); }); };
  line->SetStartText = [this](const std::u16string& name) { Shielded([&] { OnSetStartText(name); }); };
}

float BondLabels::AdjustLabelH(const std::shared_ptr<vbdBaseText>& label, int32_t lChange) {
  // A label the teacher typed says what the teacher wrote: CH2 between two bonds stays CH2.
  if (!label || lChange == 0 || TypedLabel(*label)) return 0;
  const auto next = AdjustHCountText(label->Text, lChange);
  // No new text, or text equal to the old, leaves the label alone and reports zero width gained.
  if (!next || *next == label->Text) return 0;
  const float before = label->mWidth;
  label->set_RTF(RewriteHydrogens(*label, *next));
  // The gain is read after set_RTF has changed the width; it is negative when the label narrows.
  const float gained = label->mWidth - before;
  if (gained != 0) ShiftForWidth(*label, gained);
  return gained;
}

std::string BondLabels::RewriteHydrogens(const vbdBaseText& label, const std::u16string& next) {
  ui::RichTextBox& box = *edit_.surfaces().work;
  box.SetTextRTF(label.RTF());
  const std::u16string old = box.Text();
  // A text of two or more characters that starts with H (HO, H3C) is taken as reversed, so the
  // atom's format is read from its last character instead of its first.
  const bool reversed = !old.empty() && old.front() == u'H' && old.size() >= 2;
  const auto n = static_cast<int32_t>(old.size());
  // The letters' format is the atom's, a count's that of the count it replaces (lowered, a
  // little smaller, as the formula tools write it when there was none).
  const auto select = [&](int32_t at) {
    box.SetSelStart(at);
    box.SetSelLength(1);
  };
  select(reversed ? n - 1 : 0);
  // A format the box cannot report falls back: the canvas font size, no font, not bold, or colour
  // 0. An empty font or colour 0 is then not written back.
  const double atomSize = box.SelFontSize().value_or(edit_.settings().fontSize);
  const std::u16string atomFont = box.SelFontName().value_or(u"");
  const bool atomBold = box.SelBold().value_or(false);
  const platform::ColorRef atomColor = box.SelColor().value_or(0);
  // With no digit in the label, a new count gets offset -10 and 90% of the atom's size; otherwise
  // the first digit found supplies both.
  int32_t countOffset = -10;
  double countSize = 0.9 * atomSize;
  for (int32_t i = 0; i < n; ++i) {
    if (old[static_cast<size_t>(i)] < u'0' || old[static_cast<size_t>(i)] > u'9') continue;
    select(i);
    countOffset = box.SelCharOffset().value_or(countOffset);
    countSize = box.SelFontSize().value_or(countSize);
    break;
  }
  // Only what differs is replaced: "CH3" to "CH2" rewrites the digit, "C" to "CH" adds the H.
  size_t p = 0;
  while (p < old.size() && p < next.size() && old[p] == next[p]) ++p;
  size_t q = 0;
  while (q < old.size() - p && q < next.size() - p && old[old.size() - 1 - q] == next[next.size() - 1 - q])
    ++q;
  box.SetSelStart(static_cast<int32_t>(p));
  box.SetSelLength(static_cast<int32_t>(old.size() - p - q));
  box.SetSelText(next.substr(p, next.size() - p - q));
  // Every inserted character is formatted anew: digits get the count's size and offset, letters
  // get the atom's size on the baseline.
  for (size_t i = p; i < next.size() - q; ++i) {
    const bool digit = next[i] >= u'0' && next[i] <= u'9';
    select(static_cast<int32_t>(i));
    if (!atomFont.empty()) box.SetSelFontName(atomFont);
    if (atomBold) box.SetSelBold(true);
    if (atomColor != 0) box.SetSelColor(atomColor);
    box.SetSelFontSize(digit ? countSize : atomSize);
    box.SetSelCharOffset(digit ? countOffset : 0);
  }
  return CleanParagraphs(box.TextRTF());
}

void BondLabels::ShiftForWidth(const vbdBaseText& label, float w) {
  const std::shared_ptr<vbdObject> o = edit_.objects().GetObjByName(label.mPC);
  if (!o || o->LineCount() < 1) return;
  // k is the label's index among the object's texts; a label the object does not list (index below
  // 1) moves nothing.
  const int32_t k = o->GetTextIndex(label.mName);
  if (k < 1) return;
  const int32_t texts = o->TextCount(), lines = o->LineCount();
  const auto moveLines = [&](int32_t from, float dx) {
    for (int32_t i = from; i <= lines; ++i) {
      const auto l = o->LineObjFromIndex(i);
      l->set_mStartX(l->mStartX() + dx);
      l->CancelEndXY = true;
      l->set_mEndx(l->mEndx() + dx);
      l->CancelEndXY = false;
    }
  };
  const auto moveTexts = [&](int32_t from, float dx) {
    for (int32_t i = from; i <= texts; ++i) {
      const auto t = o->TextObjFromIndex(i);
      t->set_mStartX(t->mStartX() + dx);
    }
  };
  // The last text, or the label of a one-bond object, has nothing after it to push.
  if (k == texts || lines == 1) {
    // A label at the end of a bond drawn leftwards keeps its right edge on the bond.
    if (k <= lines) {
      const auto l = o->LineObjFromIndex(k);
      if (l->mEndx() < l->mStartX()) {
        const auto t = o->TextObjFromIndex(k);
        t->set_mStartX(t->mStartX() - w);
      }
    }
  } else if (o->LineObjFromIndex(1)->mStartX() >= o->LineObjFromIndex(lines)->mStartX()) {
    moveTexts(k, -w);
    moveLines(k + 1, -w);
  } else {
    moveTexts(k + 1, w);
    moveLines(k + 1, w);
  }
  // After the move, CreateOBJ recomputes the object, and the background is composed while the
  // object is skipped (bNotDraw), so the background holds everything but it.
  ResumeNext([&] { o->CreateOBJ(); });
  o->bNotDraw = true;
  edit_.objects().RedrawAll(edit_.composed());
  edit_.objects().CopyTo(edit_.background(), edit_.composed());
  o->bNotDraw = false;
  edit_.objects().CopyTo(edit_.view(), edit_.composed());
  edit_.RefreshView();
}

void BondLabels::OnLineTypeChange(int32_t ltFrom, int32_t ltTo) {
  const auto line = LineEvent_;
  if (!line) return;
  // The change is the old order minus the new, so a bond that gains order takes hydrogens from its
  // labels and one that loses order gives them back, matching OnSetStartText's signs.
  const int32_t change = BondOrder(ltFrom) - BondOrder(ltTo);
  if (!line->StartTxtName().empty()) {
    if (auto label = LabelIn(*edit_.dict(), line->StartTxtName())) {
      const float orgW = label->mWidth;
      const auto labelObj = edit_.objects().GetObjByName(label->mPC);
      const auto lineObj = edit_.objects().GetObjByName(line->mPC);
      const float gained = AdjustLabelH(label, change);
      // A bond that leaves the label's right-middle point keeps to it as the label widens.
      if (gained != 0 && labelObj && lineObj &&
          orgW + label->mStartX() + labelObj->gX + 1 == line->mStartX() + lineObj->gX) {
        lineObj->gX += gained;
      }
    } else {
      // A start name no longer in the dictionary is cleared, so later changes skip it.
      line->set_StartTxtName(u"");
    }
  }
  // The end label is adjusted whatever happened at the start; an empty or stale name gives null,
  // which AdjustLabelH ignores.
  AdjustLabelH(LabelIn(*edit_.dict(), line->EndTxtName), change);
}

void BondLabels::OnSetStartText(const std::u16string& sTextName) {
  const auto line = LineEvent_;
  if (!line || sTextName.empty()) return;
  // The old start name is read from the line and the new one from the argument: the old label gets
  // the order's hydrogens back and the new label loses them.
  const int32_t order = BondOrder(line->LineType());
  AdjustLabelH(LabelIn(*edit_.dict(), line->StartTxtName()), order);
  AdjustLabelH(LabelIn(*edit_.dict(), sTextName), -order);
}

}  // namespace tarnwick::drawing
