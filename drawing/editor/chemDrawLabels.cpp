// The canvas's in-place label editor: a small panel over the label with a size list, lower,
// raise and clear buttons and the rich-text box typed into. A digit typed after a Latin letter is
// lowered as it is typed; Enter stores the text into the label.
#include <algorithm>
#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/LabelText.h"
#include "drawing/editor/ToolIcons.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/mGdip.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Input.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr int16_t kEnter = 13;

bool LatinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string SizeText(float size) {
  const double r = std::round(size * 100) / 100;
  std::string s = std::to_string(r);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return std::u16string(s.begin(), s.end());
}

}  // namespace

void chemDraw::WireLabelEditor(const forms::PlacedControls& parts) {
  picFontSize_ = &parts.Get<ui::PictureBox>(u"picFontSize");
  cbFontSize_ = &parts.Get<ui::ComboBox>(u"cbFontSize");
  const auto button = [&](std::u16string_view name, int32_t direction) {
    ui::PictureBox& b = parts.Get<ui::PictureBox>(name);
    ResumeNext([&] { b.SetPicture(ToolIcon(env_.canvas, b.ToolTipText())); });
    // The format goes to the selection or to what is typed next, and the focus back to the box, so
    // the teacher types on ("Fe", 上标, "3+") without clicking into the box, which would move the
    // caret and lose the pending format.
    subs_ += b.events.Click.Subscribe([this, direction] {
      Shielded([&] { FormatSelection(direction); });
      Shielded([&] { rShow_->SetFocus(); });
    });
  };
  button(u"btnSub", -1);
  button(u"btnSup", 1);
  button(u"btnClear", 0);
  rShow_ = &parts.Get<ui::RichTextBox>(u"rShow");
  rBase_ = &parts.Get<ui::RichTextBox>(u"rBase");
  subs_ += rShow_->Change.Subscribe([this] { Shielded([&] { rShow_Change(); }); });
  subs_ += rShow_->events.KeyDown.Subscribe(
      [this](int16_t& code, int16_t& shift) { Shielded([&] { rShow_KeyDown(code, shift); }); });
  subs_ += cbFontSize_->ClickEvent.Subscribe([this] { Shielded([&] { cbFontSize_Click(); }); });
  subs_ += cbFontSize_->events.KeyDown.Subscribe([this](int16_t& code, int16_t&) {
    if (code == kEnter) Shielded([&] { cbFontSize_Click(); });
  });
}

void chemDraw::dbClickZORVAKBB(vbdObject& tOBJ, const std::u16string& sBaseName) {
  bNewText_ = false;
  std::shared_ptr<vbdBaseText> label;
  ResumeNext([&] { label = tOBJ.TextObjFromName(sBaseName); });
  if (!label) return;
  editX_ = tOBJ.gX + label->mStartX() - 3;
  editY_ = tOBJ.gY + label->mStartY() - 3;
  ResumeNext([&] { PlaceEditPanel(editX_, editY_); });
  ResumeNext([&] { rShow_->SetTextRTF(label->RTF()); });
  editFontSize_ = label->gFontSize > 0 ? label->gFontSize : grbFontSize;
  ShowEditSize();
  editName_ = sBaseName;
  ResumeNext([&] { picFontSize_->SetVisible(true); });
  ResumeNext([&] { rShow_->SetSelStart(static_cast<int32_t>(rShow_->Text().size())); });
  // What is typed next stands on the base line at the label's size, whatever its last character
  // is: CH3 then "OH" gives CH3OH; the raise and lower buttons still format what follows.
  inChange_ = true;
  Shielded([&] {
    rShow_->SetSelCharOffset(0);
    rShow_->SetSelFontSize(editFontSize_);
  });
  inChange_ = false;
  ResumeNext([&] { rShow_->SetFocus(); });
}

void chemDraw::ZORVAKBBDrawText(vbdObject& tOBJ, float X, float Y) {
  bNewText_ = true;
  std::string rtf;
  ResumeNext([&] { rtf = FormulaToRTF(*rBase_, *myRegx_, u"", u"0", u"0", grbFontSize); });
  std::shared_ptr<vbdBaseText> label;
  ResumeNext([&] { label = tOBJ.AddText(rtf, 100, 100, grbFontSize); });
  if (label) editName_ = label->mName;
  editX_ = X;
  editY_ = Y;
  ResumeNext([&] { PlaceEditPanel(X, Y); });
  ResumeNext([&] { picFontSize_->SetVisible(true); });
  ResumeNext([&] { rShow_->SetText(u""); });
  // What is typed starts at the size of new text.
  ResumeNext([&] {
    platform::Font font = rShow_->GetFont();
    font.size = grbFontSize;
    rShow_->SetFont(font);
  });
  ResumeNext([&] { rShow_->SetFocus(); });
  editFontSize_ = grbFontSize;
  ShowEditSize();
}

void chemDraw::PlaceEditPanel(float x, float y) {
  // At the label, but kept whole inside the canvas: near its right or lower edge (a shell number of
  // an atom diagram in the small figure dialog) the size list and buttons would be cut off.
  const float right = static_cast<float>(picDest_->ScaleWidth() - picFontSize_->Width());
  const float bottom = static_cast<float>(picDest_->ScaleHeight() - picFontSize_->Height());
  picFontSize_->Move(std::max(0.0f, std::min(x, right)), std::max(0.0f, std::min(y, bottom)));
}

void chemDraw::ShowEditSize() {
  // Showing the size is not choosing it: the list's Click must not apply it again.
  inChange_ = true;
  Shielded([&] {
    for (int32_t i = 0; i < cbFontSize_->ListCount(); ++i) {
      if (cbFontSize_->List(i) == SizeText(editFontSize_)) cbFontSize_->SetListIndex(i);
    }
    cbFontSize_->SetText(SizeText(editFontSize_));
  });
  inChange_ = false;
}

void chemDraw::rShow_Change() {
  if (inChange_) return;
  const int32_t c = rShow_->SelStart();
  if (c < 2) return;
  const std::u16string text = rShow_->Text();
  if (static_cast<size_t>(c) > text.size()) return;
  const char16_t before = text[static_cast<size_t>(c - 2)];
  if (!Digit(text[static_cast<size_t>(c - 1)])) return;
  // A count follows an element, a closing bracket (Al(OH)3) or the lowered digits of the same
  // count (C6H12O6).
  const bool counted = LatinLetter(before) || before == u')' || before == u'\uFF09';
  if (!counted && !Digit(before)) return;
  // A digit the teacher raised (a charge: Fe³⁺) stays as typed.
  bool raised = false;
  Shielded([&] {
    rShow_->SetSelStart(c - 1);
    rShow_->SetSelLength(1);
    raised = rShow_->SelCharOffset().value_or(0) > 0;
    rShow_->SetSelStart(c);
  });
  if (raised) return;
  inChange_ = true;
  bool lower = counted;
  if (!counted) {
    Shielded([&] {
      rShow_->SetSelStart(c - 2);
      rShow_->SetSelLength(1);
      lower = rShow_->SelCharOffset().value_or(0) < 0;
      rShow_->SetSelStart(c);
      rShow_->SetSelLength(0);
    });
  }
  if (!lower) {
    inChange_ = false;
    return;
  }
  Shielded([&] {
    rShow_->SetSelStart(c - 1);
    rShow_->SetSelLength(1);
    rShow_->SetSelCharOffset(-20);
    rShow_->SetSelFontSize(editFontSize_ * 0.9);
    rShow_->SetSelStart(c);
    rShow_->SetSelLength(0);
    rShow_->SetSelCharOffset(0);
    rShow_->SetSelFontSize(editFontSize_);
  });
  inChange_ = false;
}

void chemDraw::FormatSelection(int32_t direction) {
  inChange_ = true;
  Shielded([&] {
    rShow_->SetSelCharOffset(direction * 40);
    rShow_->SetSelFontSize(direction == 0 ? editFontSize_ : editFontSize_ * 0.9);
  });
  inChange_ = false;
}

namespace {
bool Blank(std::u16string_view text) {
  return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}
}  // namespace

void chemDraw::rShow_KeyDown(int16_t KeyCode, int16_t Shift) {
  if (KeyCode != kEnter || Shift == ui::kCtrlMask) return;
  // A new label with nothing typed is no label: Enter drops it as a tool change does.
  if (bNewText_ && Blank(rShow_->Text())) {
    CloseLabelEditor();
    Shielded([&] { picDest_->SetFocus(); });
    return;
  }
  const std::string rtf = CleanParagraphs(rShow_->TextRTF());
  std::shared_ptr<vbdBaseText> label;
  if (!editName_.empty() && objDict_->Exists(editName_)) {
    if (const auto* t = std::get_if<std::shared_ptr<vbdBaseText>>(&objDict_->Item(editName_))) label = *t;
  }
  picFontSize_->SetVisible(false);
  // The keys go back to the canvas at once: Ctrl+Z and Delete act on the drawing.
  Shielded([&] { picDest_->SetFocus(); });
  // The label went away while it was open (its object was deleted): nothing to store into.
  if (!label) return;
  const float before = label->mWidth;
  label->set_RTF(rtf);
  // An existing label that grew or shrank pushes the rest of its chain along.
  if (!bNewText_ && label->mWidth != before)
    ResumeNext([&] { ShiftForWidth(*label, label->mWidth - before); });
  const std::shared_ptr<vbdObject> o = objCol_->GetObjByName(label->mPC);
  label->gFontSize = editFontSize_;
  if (!o) return;
  o->CreateOBJ();
  if (bNewText_) {
    o->gX = editX_;
    o->gY = editY_;
    bNewText_ = false;
    Shielded([&] { DrawOver(); });
  }
  o->bNotDraw = true;
  objCol_->RedrawAll(picTemp_->surface());
  objCol_->DrawOBJ(picTemp_->surface(), *o, true);
  o->bNotDraw = false;
  Present(*picTemp_);
  CloneStart();
}

void chemDraw::CloseLabelEditor() {
  if (!picFontSize_ || !picFontSize_->Visible()) return;
  std::u16string typed;
  Shielded([&] { typed = rShow_->Text(); });
  if (!Blank(typed)) {
    rShow_KeyDown(kEnter, 0);
    return;
  }
  picFontSize_->SetVisible(false);
  // Nothing typed: a new label goes away again (with its object when that holds nothing else);
  // a label opened for editing keeps what it had.
  if (!bNewText_) return;
  bNewText_ = false;
  std::shared_ptr<vbdObject> o;
  Shielded([&] {
    if (editName_.empty() || !objDict_->Exists(editName_)) return;
    const auto* t = std::get_if<std::shared_ptr<vbdBaseText>>(&objDict_->Item(editName_));
    if (!t) return;
    o = objCol_->GetObjByName((*t)->mPC);
    if (o) o->DelByName(editName_);
  });
  if (o && o->LineCount() + o->TextCount() + o->ArcCount() == 0) {
    objCol_->DelObject(o);
    PruneSelection();
  }
  RebuildBackground(ObjList(1));
  Present(*PicClone_);
}

std::string chemDraw::ResizedRTF(const std::string& rtf, float size) {
  rBase_->SetTextRTF(CleanParagraphs(rtf));
  const auto n = static_cast<int32_t>(rBase_->Text().size());
  std::vector<int32_t> offsets(static_cast<size_t>(std::max(n, 0)), 0);
  for (int32_t i = 0; i < n; ++i) {
    rBase_->SetSelStart(i);
    rBase_->SetSelLength(1);
    offsets[static_cast<size_t>(i)] = rBase_->SelCharOffset().value_or(0);
  }
  rBase_->SetSelStart(0);
  rBase_->SetSelLength(n);
  rBase_->SetSelFontSize(size);
  rBase_->SetSelCharOffset(0);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t off = offsets[static_cast<size_t>(i)];
    if (off == 0) continue;
    rBase_->SetSelStart(i);
    rBase_->SetSelLength(1);
    rBase_->SetSelCharOffset(off < 0 ? -30 : 30);
    rBase_->SetSelFontSize(size * 0.9);
  }
  return CleanParagraphs(rBase_->TextRTF());
}

void chemDraw::cbFontSize_Click() {
  if (inChange_) return;
  const auto size = ParseFontSize(cbFontSize_->Text());
  if (!size) return;
  editFontSize_ = *size;
  const std::string rtf = ResizedRTF(rShow_->TextRTF(), editFontSize_);
  inChange_ = true;
  Shielded([&] {
    rShow_->SetTextRTF(rtf);
    rShow_->SetSelStart(static_cast<int32_t>(rShow_->Text().size()));
    rShow_->SetSelFontSize(editFontSize_);
  });
  inChange_ = false;
  ResumeNext([&] { rShow_->SetFocus(); });
}

void chemDraw::ScaleSelectionPlaces(float size) {
  float old = 0;
  for (size_t k = 1; k < selOBJS_.size() && old <= 0; ++k) {
    const auto& o = selOBJS_[k];
    if (!o || o->shpType != kShpText || o->TextCount() < 1) continue;
    const auto label = o->TextObjFromIndex(1);
    old = label->gFontSize;
    // A label read from a stored drawing may not say its size: that of its first letters.
    if (old <= 0 && !label->Runs().empty()) old = label->Runs().front().fontSize;
  }
  if (old <= 0 || old == size) return;
  float left = 0, top = 0;
  bool first = true;
  for (size_t k = 1; k < selOBJS_.size(); ++k) {
    if (!selOBJS_[k]) continue;
    left = first ? selOBJS_[k]->gX : std::min(left, selOBJS_[k]->gX);
    top = first ? selOBJS_[k]->gY : std::min(top, selOBJS_[k]->gY);
    first = false;
  }
  const float k = size / old;
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    if (!selOBJS_[i]) continue;
    selOBJS_[i]->gX = left + (selOBJS_[i]->gX - left) * k;
    selOBJS_[i]->gY = top + (selOBJS_[i]->gY - top) * k;
  }
}

void chemDraw::SetFontSize(float size) {
  if (!std::isfinite(size)) return;
  size = std::clamp(size, 1.f, 200.f);
  grbFontSize = size;
  if (selOBJS_.size() < 2) return;
  // Several objects picked together (an electron formula's symbols, dots and charges) grow as
  // one figure: their places scale with the first label's size about the selection's top left,
  // so dots and signs keep their places beside the symbols.
  if (selOBJS_.size() > 2) ResumeNext([&] { ScaleSelectionPlaces(size); });
  for (size_t k = 1; k < selOBJS_.size(); ++k) {
    const auto& o = selOBJS_[k];
    if (!o || o->shpType != kShpText) continue;
    for (int32_t i = 1; i <= o->TextCount(); ++i) {
      const auto label = o->TextObjFromIndex(i);
      ResumeNext([&] { label->set_RTF(ResizedRTF(label->RTF(), size)); });
      label->gFontSize = size;
    }
    ResumeNext([&] { o->CreateOBJ(); });
  }
  RebuildBackground(selOBJS_);
  ComposeSelection(true);
  Present(*picTemp_);
  CloneStart();
}

}  // namespace tarnwick::drawing
