// The canvas's organic tools: rings, brackets, the alkyl chain and the group tool with its
// hydrogen bookkeeping, and the double-click that steps a bond through its forms.
#include <cmath>
#include <utility>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/LabelText.h"
#include "drawing/editor/OrganicBuilders.h"
#include "drawing/editor/ShapeBuilders.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/mGdip.h"
#include "platform/ui/RichTextBox.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

std::shared_ptr<vbdBaseText> chemDraw::LabelIn(const ShapeDict& dict, std::u16string_view name) {
  if (name.empty() || !dict.Exists(name)) return nullptr;
  const auto* t = std::get_if<std::shared_ptr<vbdBaseText>>(&dict.Item(name));
  return t ? *t : nullptr;
}

bool chemDraw::IsLabelName(std::u16string_view name) {
  if (name.size() < 4) return false;
  std::u16string head(name.substr(0, 4));
  for (auto& c : head) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  return head == u"TEXT";
}

namespace {

// The form a double-click gives a bond, by its form now.
int32_t NextBondForm(const vbdBaseLine& line) {
  static constexpr std::pair<int32_t, int32_t> kNext[] = {{20, 21}, {21, 30}, {30, 22}, {22, 31},
                                                          {31, 10}, {23, 24}, {24, 31}};
  const int32_t type = line.LineType();
  if (type == 10) return (!line.StartTxtName().empty() || !line.EndTxtName.empty()) ? 22 : 20;
  for (const auto& [from, to] : kNext) {
    if (from == type) return to;
  }
  return type;
}

}  // namespace

// A label that cannot be made leaves the tool as it was; the host never sees the failure.
void chemDraw::SetAddString(const std::u16string& sStr, bool bRever) {
  Shielded([&] {
    const LabelMaker mk{*rBase_, *myRegx_, picMs(), grbFontSize};
    sAddStr_ = sStr;
    sAddRTF_ = mk.Formula(sStr);
    sAddRTFRev_ = bRever ? mk.Formula(ReverseFormula(sStr)) : sAddRTF_;
  });
}

std::u16string chemDraw::LabelUnder(float X, float Y, std::u16string_view notInObjName) const {
  return objCol_->GetLabelByPt(X, Y, notInObjName);
}

bool chemDraw::StartAtLabelKeyPoint(std::u16string_view labelName, float towardX, float towardY,
                                    int32_t axis) {
  const auto label = IsLabelName(labelName) ? LabelIn(*objDict_, labelName) : nullptr;
  const auto owner = label ? objCol_->GetObjByName(label->mPC) : nullptr;
  if (!owner) return false;
  // The key points as CreateOBJ places them: left middle, right middle, top, bottom.
  const float x = owner->gX + label->mStartX(), y = owner->gY + label->mStartY();
  const float w = label->mWidth, h = label->mHeight, f = label->mFirstCharPos;
  const float keys[4][2] = {{x, y + h / 2}, {x + w + 1, y + h / 2}, {x + f + 2, y}, {x + f + 2, y + h}};
  int32_t best = -1;
  float bestD = 0;
  for (int32_t k = 0; k < 4; ++k) {
    if (axis >= 0 && k / 2 != axis) continue;
    const float dx = keys[k][0] - towardX, dy = keys[k][1] - towardY, d = dx * dx + dy * dy;
    if (best < 0 || d < bestD) best = k, bestD = d;
  }
  downX_ = keys[best][0];
  downY_ = keys[best][1];
  return true;
}

bool chemDraw::TypedLabel(const vbdBaseText& label) const {
  const auto owner = objCol_->GetObjByName(label.mPC);
  return owner && owner->shpType == kShpText && owner->LineCount() == 0;
}

void chemDraw::MoveAddString(vbdObject& tOBJ, float x0, float y0, float X, float Y) {
  if (tOBJ.LineCount() < 1 || tOBJ.TextCount() < 1) return;
  const auto line = tOBJ.LineObjFromIndex(1);
  const auto label = tOBJ.TextObjFromIndex(1);
  line->set_mEndx(X);
  line->set_mEndY(Y);
  const bool right = X >= x0;
  const std::string& want = right ? sAddRTF_ : sAddRTFRev_;
  // Re-measuring is dear: the text changes only when the pointer crosses the press point.
  if (label->RTF() != want) label->set_RTF(want);
  label->set_mStartX(right ? X : X - label->mWidth - 2);
  label->set_mStartY(Y - label->mHeight / 2);

  static const float tan75 = TanOf(static_cast<float>(5 * 3.14159265 / 12));
  static const float tan15 = TanOf(static_cast<float>(3.14159265 / 12));
  enum { kVertical, kHorizontal, kFree } cls = kFree;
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
    label->set_mStartY(label->mStartY() + (Y >= y0 ? label->mHeight / 2 : -label->mHeight / 2));
  } else if (cls == kHorizontal) {
    line->set_mEndY(line->mStartY());
    label->set_mStartY(line->mStartY() - label->mHeight / 2 + 1);
  }
  line->EndTxtName = label->mName;
}

void chemDraw::WatchLine(const std::shared_ptr<vbdBaseLine>& line) {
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

float chemDraw::AdjustLabelH(const std::shared_ptr<vbdBaseText>& label, int32_t lChange) {
  // A label the teacher typed says what the teacher wrote: CH2 between two bonds stays CH2.
  if (!label || lChange == 0 || TypedLabel(*label)) return 0;
  const auto next = AdjustHCountText(label->Text, lChange);
  if (!next || *next == label->Text) return 0;
  const float before = label->mWidth;
  label->set_RTF(RewriteHydrogens(*label, *next));
  const float gained = label->mWidth - before;
  if (gained != 0) ShiftForWidth(*label, gained);
  return gained;
}

std::string chemDraw::RewriteHydrogens(const vbdBaseText& label, const std::u16string& next) {
  ui::RichTextBox& box = *rBase_;
  box.SetTextRTF(label.RTF());
  const std::u16string old = box.Text();
  const bool reversed = !old.empty() && old.front() == u'H' && old.size() >= 2;
  const auto n = static_cast<int32_t>(old.size());
  // The letters' format is the atom's, a count's that of the count it replaces (lowered, a
  // little smaller, as the formula tools write it when there was none).
  const auto select = [&](int32_t at) {
    box.SetSelStart(at);
    box.SetSelLength(1);
  };
  select(reversed ? n - 1 : 0);
  const double atomSize = box.SelFontSize().value_or(grbFontSize);
  const std::u16string atomFont = box.SelFontName().value_or(u"");
  const bool atomBold = box.SelBold().value_or(false);
  const platform::ColorRef atomColor = box.SelColor().value_or(0);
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

void chemDraw::ShiftForWidth(const vbdBaseText& label, float w) {
  const std::shared_ptr<vbdObject> o = objCol_->GetObjByName(label.mPC);
  if (!o || o->LineCount() < 1) return;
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
  ResumeNext([&] { o->CreateOBJ(); });
  o->bNotDraw = true;
  objCol_->RedrawAll(picTemp_->surface());
  objCol_->CopyTo(PicClone_->surface(), picTemp_->surface());
  o->bNotDraw = false;
  objCol_->CopyTo(picDest_->surface(), picTemp_->surface());
  picDest_->Refresh();
}

void chemDraw::OnLineTypeChange(int32_t ltFrom, int32_t ltTo) {
  const auto line = LineEvent_;
  if (!line) return;
  const int32_t change = BondOrder(ltFrom) - BondOrder(ltTo);
  if (!line->StartTxtName().empty()) {
    if (auto label = LabelIn(*objDict_, line->StartTxtName())) {
      const float orgW = label->mWidth;
      const auto labelObj = objCol_->GetObjByName(label->mPC);
      const auto lineObj = objCol_->GetObjByName(line->mPC);
      const float gained = AdjustLabelH(label, change);
      // A bond that leaves the label's right-middle point keeps to it as the label widens.
      if (gained != 0 && labelObj && lineObj &&
          orgW + label->mStartX() + labelObj->gX + 1 == line->mStartX() + lineObj->gX) {
        lineObj->gX += gained;
      }
    } else {
      line->set_StartTxtName(u"");
    }
  }
  AdjustLabelH(LabelIn(*objDict_, line->EndTxtName), change);
}

void chemDraw::OnSetStartText(const std::u16string& sTextName) {
  const auto line = LineEvent_;
  if (!line || sTextName.empty()) return;
  const int32_t order = BondOrder(line->LineType());
  AdjustLabelH(LabelIn(*objDict_, line->StartTxtName()), order);
  AdjustLabelH(LabelIn(*objDict_, sTextName), -order);
}

// A double-click that fails changes what it reached so far; the host never sees it.
void chemDraw::picDest_DblClick() {
  if (!usable_) return;
  Shielded([&] {
    const ObjList hit = objCol_->GetObjByPt(downX_, downY_);
    if (hit.size() < 2 || !hit[1]) return;
    const std::shared_ptr<vbdObject> o = hit[1];
    const std::u16string name = objCol_->GetBaseObjByPt(downX_, downY_);
    if (IsLabelName(name)) {
      dbClickZORVAKBB(*o, name);
    } else if (name.rfind(u"Line", 0) == 0 && o->shpType != kShpElecGrid) {
      const auto line = o->LineObjFromName(name);
      WatchLine(line);
      line->set_LineType(NextBondForm(*line));
      ResumeNext([&] { o->CreateOBJ(); });
      // The labels at its ends may belong to other objects, drawn in the background.
      RebuildBackground(ObjList{nullptr, o});
    } else if (o->shpType == kShpElecGrid) {
      ChangeElecStr(*this, *o, downX_, downY_);
    } else {
      return;
    }
    ShowObject(*o, true);
  });
}

}  // namespace tarnwick::drawing
