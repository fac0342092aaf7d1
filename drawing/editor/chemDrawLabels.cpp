// The canvas's in-place label editor: a small panel over the label with a size list, lower,
// raise and clear buttons and the rich-text box typed into. A digit typed after a Latin letter is
// lowered as it is typed; Enter stores the text into the label.
#include <algorithm>
#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/BondLabels.h"
#include "drawing/editor/FigureScale.h"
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
  label_.picFontSize = &parts.Get<ui::PictureBox>(u"picFontSize");
  label_.cbFontSize = &parts.Get<ui::ComboBox>(u"cbFontSize");
  const auto button = [&](std::u16string_view name, int32_t direction) {
    ui::PictureBox& b = parts.Get<ui::PictureBox>(name);
    ResumeNext([&] { b.SetPicture(ToolIcon(env_.canvas, b.ToolTipText())); });
    // The format goes to the selection or to what is typed next, and the focus back to the box, so
    // the teacher types on ("Fe", 上标, "3+") without clicking into the box, which would move the
    // caret and lose the pending format.
    subs_ += b.events.Click.Subscribe([this, direction] {
      Shielded([&] { FormatSelection(direction); });
      Shielded([&] { label_.rShow->SetFocus(); });
    });
  };
  button(u"btnSub", -1);
  button(u"btnSup", 1);
  button(u"btnClear", 0);
  label_.rShow = &parts.Get<ui::RichTextBox>(u"rShow");
  label_.rBase = &parts.Get<ui::RichTextBox>(u"rBase");
  subs_ += label_.rShow->Change.Subscribe([this] { Shielded([&] { rShow_Change(); }); });
  subs_ += label_.rShow->events.KeyDown.Subscribe(
      [this](int16_t& code, int16_t& shift) { Shielded([&] { rShow_KeyDown(code, shift); }); });
  subs_ += label_.cbFontSize->ClickEvent.Subscribe([this] { Shielded([&] { cbFontSize_Click(); }); });
  subs_ += label_.cbFontSize->events.KeyDown.Subscribe([this](int16_t& code, int16_t&) {
    if (code == kEnter) Shielded([&] { cbFontSize_Click(); });
  });
}

void chemDraw::dbClickZORVAKBB(vbdObject& tOBJ, const std::u16string& sBaseName) {
  label_.newText = false;
  std::shared_ptr<vbdBaseText> label;
  ResumeNext([&] { label = tOBJ.TextObjFromName(sBaseName); });
  if (!label) return;
  label_.x = tOBJ.gX + label->mStartX() - 3;
  label_.y = tOBJ.gY + label->mStartY() - 3;
  ResumeNext([&] { PlaceEditPanel(label_.x, label_.y); });
  ResumeNext([&] { label_.rShow->SetTextRTF(label->RTF()); });
  label_.fontSize = label->gFontSize > 0 ? label->gFontSize : grbFontSize;
  ShowEditSize();
  label_.name = sBaseName;
  ResumeNext([&] { label_.picFontSize->SetVisible(true); });
  ResumeNext([&] { label_.rShow->SetSelStart(static_cast<int32_t>(label_.rShow->Text().size())); });
  // What is typed next stands on the base line at the label's size, whatever its last character
  // is: CH3 then "OH" gives CH3OH; the raise and lower buttons still format what follows.
  label_.inChange = true;
  Shielded([&] {
    label_.rShow->SetSelCharOffset(0);
    label_.rShow->SetSelFontSize(label_.fontSize);
  });
  label_.inChange = false;
  ResumeNext([&] { label_.rShow->SetFocus(); });
}

void chemDraw::ZORVAKBBDrawText(vbdObject& tOBJ, float X, float Y) {
  label_.newText = true;
  std::string rtf;
  ResumeNext([&] { rtf = FormulaToRTF(*label_.rBase, edit_->regx(), u"", u"0", u"0", grbFontSize); });
  std::shared_ptr<vbdBaseText> label;
  ResumeNext([&] { label = tOBJ.AddText(rtf, 100, 100, grbFontSize); });
  if (label) label_.name = label->mName;
  label_.x = X;
  label_.y = Y;
  ResumeNext([&] { PlaceEditPanel(X, Y); });
  ResumeNext([&] { label_.picFontSize->SetVisible(true); });
  ResumeNext([&] { label_.rShow->SetText(u""); });
  // What is typed starts at the size of new text.
  ResumeNext([&] {
    platform::Font font = label_.rShow->GetFont();
    font.size = grbFontSize;
    label_.rShow->SetFont(font);
  });
  ResumeNext([&] { label_.rShow->SetFocus(); });
  label_.fontSize = grbFontSize;
  ShowEditSize();
}

void chemDraw::PlaceEditPanel(float drawingX, float drawingY) {
  // At the label, but kept whole inside the canvas: near its right or lower edge (a shell number of
  // an atom diagram in the small figure dialog) the size list and buttons would be cut off.
  const float scale = edit_->objects().ViewScale();
  const float x = drawingX * scale, y = drawingY * scale;
  const float right = static_cast<float>(edit_->surfaces().dest->ScaleWidth() - label_.picFontSize->Width());
  const float bottom =
      static_cast<float>(edit_->surfaces().dest->ScaleHeight() - label_.picFontSize->Height());
  label_.picFontSize->Move(std::max(0.0f, std::min(x, right)), std::max(0.0f, std::min(y, bottom)));
}

void chemDraw::ShowEditSize() {
  // Showing the size is not choosing it: the list's Click must not apply it again.
  label_.inChange = true;
  Shielded([&] {
    for (int32_t i = 0; i < label_.cbFontSize->ListCount(); ++i) {
      if (label_.cbFontSize->List(i) == SizeText(label_.fontSize)) label_.cbFontSize->SetListIndex(i);
    }
    label_.cbFontSize->SetText(SizeText(label_.fontSize));
  });
  label_.inChange = false;
}

void chemDraw::rShow_Change() {
  if (label_.inChange) return;
  const int32_t c = label_.rShow->SelStart();
  if (c < 2) return;
  const std::u16string text = label_.rShow->Text();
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
    label_.rShow->SetSelStart(c - 1);
    label_.rShow->SetSelLength(1);
    raised = label_.rShow->SelCharOffset().value_or(0) > 0;
    label_.rShow->SetSelStart(c);
  });
  if (raised) return;
  label_.inChange = true;
  bool lower = counted;
  if (!counted) {
    Shielded([&] {
      label_.rShow->SetSelStart(c - 2);
      label_.rShow->SetSelLength(1);
      lower = label_.rShow->SelCharOffset().value_or(0) < 0;
      label_.rShow->SetSelStart(c);
      label_.rShow->SetSelLength(0);
    });
  }
  if (!lower) {
    label_.inChange = false;
    return;
  }
  Shielded([&] {
    label_.rShow->SetSelStart(c - 1);
    label_.rShow->SetSelLength(1);
    label_.rShow->SetSelCharOffset(-20);
    label_.rShow->SetSelFontSize(label_.fontSize * 0.9);
    label_.rShow->SetSelStart(c);
    label_.rShow->SetSelLength(0);
    label_.rShow->SetSelCharOffset(0);
    label_.rShow->SetSelFontSize(label_.fontSize);
  });
  label_.inChange = false;
}

void chemDraw::FormatSelection(int32_t direction) {
  label_.inChange = true;
  Shielded([&] {
    label_.rShow->SetSelCharOffset(direction * 40);
    label_.rShow->SetSelFontSize(direction == 0 ? label_.fontSize : label_.fontSize * 0.9);
  });
  label_.inChange = false;
}

namespace {
bool Blank(std::u16string_view text) {
  return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}
}  // namespace

void chemDraw::rShow_KeyDown(int16_t KeyCode, int16_t Shift) {
  if (KeyCode != kEnter || Shift == ui::kCtrlMask) return;
  // A new label with nothing typed is no label: Enter drops it as a tool change does.
  if (label_.newText && Blank(label_.rShow->Text())) {
    CloseLabelEditor();
    Shielded([&] { edit_->surfaces().dest->SetFocus(); });
    return;
  }
  const std::string rtf = CleanParagraphs(label_.rShow->TextRTF());
  std::shared_ptr<vbdBaseText> label;
  if (!label_.name.empty() && edit_->dict()->Exists(label_.name)) {
    if (const auto* t = std::get_if<std::shared_ptr<vbdBaseText>>(&edit_->dict()->Item(label_.name)))
      label = *t;
  }
  label_.picFontSize->SetVisible(false);
  // The keys go back to the canvas at once: Ctrl+Z and Delete act on the drawing.
  Shielded([&] { edit_->surfaces().dest->SetFocus(); });
  // The label went away while it was open (its object was deleted): nothing to store into.
  if (!label) return;
  const float before = label->mWidth;
  label->set_RTF(rtf);
  // An existing label that grew or shrank pushes the rest of its chain along.
  if (!label_.newText && label->mWidth != before)
    ResumeNext([&] { edit_->bonds().ShiftForWidth(*label, label->mWidth - before); });
  const std::shared_ptr<vbdObject> o = edit_->objects().GetObjByName(label->mPC);
  label->gFontSize = label_.fontSize;
  if (!o) return;
  o->CreateOBJ();
  if (label_.newText) {
    o->gX = label_.x;
    o->gY = label_.y;
    label_.newText = false;
    Shielded([&] { DrawOver(); });
  }
  o->bNotDraw = true;
  edit_->objects().RedrawAll(edit_->surfaces().temp->surface());
  edit_->objects().DrawOBJ(edit_->surfaces().temp->surface(), *o, true);
  o->bNotDraw = false;
  edit_->ShowComposed();
  CloneStart();
}

void chemDraw::CloseLabelEditor() {
  if (!label_.picFontSize || !label_.picFontSize->Visible()) return;
  std::u16string typed;
  Shielded([&] { typed = label_.rShow->Text(); });
  if (!Blank(typed)) {
    rShow_KeyDown(kEnter, 0);
    return;
  }
  label_.picFontSize->SetVisible(false);
  // Nothing typed: a new label goes away again (with its object when that holds nothing else);
  // a label opened for editing keeps what it had.
  if (!label_.newText) return;
  label_.newText = false;
  std::shared_ptr<vbdObject> o;
  Shielded([&] {
    if (label_.name.empty() || !edit_->dict()->Exists(label_.name)) return;
    const auto* t = std::get_if<std::shared_ptr<vbdBaseText>>(&edit_->dict()->Item(label_.name));
    if (!t) return;
    o = edit_->objects().GetObjByName((*t)->mPC);
    if (o) o->DelByName(label_.name);
  });
  if (o && o->LineCount() + o->TextCount() + o->ArcCount() == 0) {
    edit_->objects().DelObject(o);
    edit_->Prune();
  }
  edit_->RebuildBackground(ObjList(1));
  edit_->ShowBackground();
}

std::string chemDraw::ResizedRTF(const std::string& rtf, float size) {
  label_.rBase->SetTextRTF(CleanParagraphs(rtf));
  const auto n = static_cast<int32_t>(label_.rBase->Text().size());
  std::vector<int32_t> offsets(static_cast<size_t>(std::max(n, 0)), 0);
  for (int32_t i = 0; i < n; ++i) {
    label_.rBase->SetSelStart(i);
    label_.rBase->SetSelLength(1);
    offsets[static_cast<size_t>(i)] = label_.rBase->SelCharOffset().value_or(0);
  }
  label_.rBase->SetSelStart(0);
  label_.rBase->SetSelLength(n);
  label_.rBase->SetSelFontSize(size);
  label_.rBase->SetSelCharOffset(0);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t off = offsets[static_cast<size_t>(i)];
    if (off == 0) continue;
    label_.rBase->SetSelStart(i);
    label_.rBase->SetSelLength(1);
    label_.rBase->SetSelCharOffset(off < 0 ? -30 : 30);
    label_.rBase->SetSelFontSize(size * 0.9);
  }
  return CleanParagraphs(label_.rBase->TextRTF());
}

void chemDraw::cbFontSize_Click() {
  if (label_.inChange) return;
  const auto size = ParseFontSize(label_.cbFontSize->Text());
  if (!size) return;
  label_.fontSize = *size;
  const std::string rtf = ResizedRTF(label_.rShow->TextRTF(), label_.fontSize);
  label_.inChange = true;
  Shielded([&] {
    label_.rShow->SetTextRTF(rtf);
    label_.rShow->SetSelStart(static_cast<int32_t>(label_.rShow->Text().size()));
    label_.rShow->SetSelFontSize(label_.fontSize);
  });
  label_.inChange = false;
  ResumeNext([&] { label_.rShow->SetFocus(); });
}

void chemDraw::SetFontSize(float size) {
  if (!std::isfinite(size)) return;
  size = std::clamp(size, 1.f, 200.f);
  grbFontSize = size;
  if (edit_->selected().size() < 2) return;
  const auto resize = [&](vbdBaseText& label, float points) {
    ResumeNext([&] { label.set_RTF(ResizedRTF(label.RTF(), points)); });
    label.gFontSize = points;
  };
  const ObjList& sel = edit_->selected();
  // Labels of text alone, with nothing joining them, are no figure: each takes the size picked.
  if (sel.size() > 2 && IsFigure(sel)) {
    // Several objects picked together (a flow diagram, a molecule drawn with the tools, an
    // electron formula) are one figure: it grows whole, so arrows still reach their boxes, bonds
    // their labels and brackets enclose their symbol.
    ResumeNext([&] { ScaleFigure(sel, size, resize); });
  } else {
    for (size_t k = 1; k < sel.size(); ++k) {
      const auto& o = sel[k];
      if (!o || o->shpType != kShpText) continue;
      for (int32_t i = 1; i <= o->TextCount(); ++i) resize(*o->TextObjFromIndex(i), size);
      ResumeNext([&] { o->CreateOBJ(); });
    }
  }
  edit_->RebuildBackground(sel);
  edit_->ComposeSelection(true);
  edit_->ShowComposed();
  CloneStart();
}

}  // namespace tarnwick::drawing
