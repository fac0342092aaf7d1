/*
 * Implements a combo box user control built from a platform combo list, a text field that shows
 * and edits the current text, and a picture that serves as the drop button. The constructor places
 * the children from an embedded form description and forwards their key and mouse events through
 * box_. It also ties layout to property loading and resizing. With TagCode on, items are read as
 * code=text, and the item methods keep the list and a fixed table of kCodePlaces codes in step.
 * The list can be saved to and loaded from a text file in the ANSI code page. The quiet_ flag
 * stops list clicks from copying the list's text into the field while the code changes the list
 * itself.
 */
#include "controls/Combo.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "controls/ControlBitmaps.h"
#include "platform/forms/FormDescription.h"

TARNWICK_FORM_TEXT(Combo)

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

namespace {
// The default ForeColor is this system colour, stored untranslated.
constexpr platform::ColorRef kWindowText = platform::SystemColor(platform::kColorWindowText);

// Converts a floating index from the public methods to a whole one through RoundHalfEven.
int32_t WholeIndex(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }

// Scoped quiet flag.
struct Quiet {
  // Restores the old value rather than clearing the flag, so nested quiet scopes leave it set
  // until the outermost one ends.
  explicit Quiet(bool& f) : flag(f), old(f) { flag = true; }
  ~Quiet() { flag = old; }
  bool& flag;
  bool old;
};
}  // namespace

// The scale mode is set before the children are placed, so the layout numbers in LayoutCombo are
// twips.
Combo::Combo(ui::UserControl& frame, ControlEnv env, std::optional<ComboFiles> files)
    : frame_(frame), env_(env), box_(frame, env), files_(std::move(files)) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  frame_.SetBackColor(Rgb(236, 233, 216));
  static const forms::FormDescription layout = forms::LoadFormDescription(forms::embedded::Combo);
  const forms::PlacedControls parts = forms::PlaceChildren(frame_, layout, env.ws);
  jCombo_ = &parts.Get<ui::ComboBox>(u"JCombo");
  backMain_ = &parts.Get<ui::PictureBox>(u"BackMain");
  shapeBorder_ = &parts.Get<ui::Shape>(u"ShapeBorder");
  FlatBox::ShowEnabled(*shapeBorder_, true);
  jImgCbo_ = &parts.Get<ui::PictureBox>(u"JImgCbo");
  jTexto_ = &parts.Get<ui::TextField>(u"JTexto");
  jTexto_->ZOrder(0);
  backMain_->ZOrder(0);
  // ShowFace skips a face it already shows, so every later face change goes through it.
  ShowFace(0);

  box_.Relay(*jTexto_, true, true);
  subs_ += jTexto_->events.MouseMove.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { box_.RaiseMouse(u"MouseMove", b, s, x, y); });
  subs_ += jTexto_->events.MouseDown.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { OnTextMouseDown(b, s, x, y); });
  subs_ += jTexto_->events.KeyUp.Subscribe([this](int16_t& k, int16_t& s) { box_.RaiseKey(u"KeyUp", k, s); });
  subs_ += frame_.events.KeyPress.Subscribe([this](int16_t& a) { box_.RaiseKeyPress(a); });
  subs_ +=
      frame_.events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { box_.RaiseKey(u"KeyDown", k, s); });
  subs_ += frame_.events.KeyUp.Subscribe([this](int16_t& k, int16_t& s) { box_.RaiseKey(u"KeyUp", k, s); });
  subs_ += frame_.events.MouseMove.Subscribe(
      [this](int16_t b, int16_t s, float x, float y) { box_.RaiseMouse(u"MouseMove", b, s, x, y); });
  subs_ +=
      jImgCbo_->events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { box_.RaiseKey(u"KeyDown", k, s); });
  // Hovering over the button shows face 1 unless it shows face 3. ShowEnabled uses face 3 for the
  // disabled look, and ResetPic returns to face 0.
  subs_ += jImgCbo_->events.MouseMove.Subscribe([this](int16_t b, int16_t s, float x, float y) {
    if (face_ == 3) return;
    ShowFace(1);
    box_.RaiseMouse(u"MouseMove", b, s, x, y);
  });
  subs_ +=
      jImgCbo_->events.MouseDown.Subscribe([this](int16_t, int16_t, float, float) { OnButtonMouseDown(); });
  subs_ +=
      jCombo_->events.KeyDown.Subscribe([this](int16_t& k, int16_t& s) { box_.RaiseKey(u"KeyDown", k, s); });
  // A pick from the list copies its text into the field, except while Quiet holds quiet_ during
  // internal removals, clears and loads.
  subs_ += jCombo_->ClickEvent.Subscribe([this] {
    if (!quiet_) jTexto_->SetText(jCombo_->Text());
  });

  subs_ += frame_.InitProperties.Subscribe([this] { LayoutCombo(); });
  // After a load the control lays out again for the loaded font, and InputMode sets the text
  // field's pointer to match the loaded mode.
  subs_ += frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) {
    Properties().Read(*this, bag);
    LayoutCombo();
    InputMode();
  });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { Properties().Write(*this, bag); });
  subs_ += frame_.events.Resize.Subscribe([this] { LayoutCombo(); });
}

// Read and written in this order; the selection is written but never read back.
const PropertyTable<Combo>& Combo::Properties() {
  using C = Combo;
  using Text = std::u16string;
  // Built once. The hooks added with Then keep children in step: the backing picture takes the
  // field's back colour, the layout follows the font, the field's tag holds FieldName, and Enabled
  // updates the faces.
  static const PropertyTable<C> table =
      PropertyTable<C>()
          .Add<Text>(
              u"Text", u"0", [](const C& c) { return c.jTexto_->Text(); },
              [](C& c, const Text& v) { c.jTexto_->SetText(v); })
          .Add<int32_t>(
              u"BackColor", Rgb(255, 255, 255), [](const C& c) { return c.jTexto_->BackColor(); },
              [](C& c, int32_t v) { c.jTexto_->SetBackColor(v); })
          .Then([](C& c) { c.backMain_->SetBackColor(c.jTexto_->BackColor()); })
          .Add<platform::Font>(
              u"Font", [](const C& c) { return c.frame_.Ambient().font; },
              [](const C& c) { return c.jTexto_->GetFont(); },
              [](C& c, const platform::Font& v) { c.jTexto_->SetFont(v); })
          .Then([](C& c) { c.LayoutCombo(); })
          .Add<int32_t>(
              u"ForeColor", kWindowText, [](const C& c) { return c.jTexto_->ForeColor(); },
              [](C& c, int32_t v) { c.jTexto_->SetForeColor(v); })
          // A saved selection cannot apply to a list that holds no items yet.
          .Add<int32_t>(
              u"ListIndex", -1, [](const C& c) { return c.jCombo_->ListIndex(); },
              [](C& c, int32_t v) { ResumeNext([&] { c.jCombo_->SetListIndex(v); }); })
          .Add<bool>(
              u"Locked", false, [](const C& c) { return c.jTexto_->Locked(); },
              [](C& c, bool v) { c.jTexto_->SetLocked(v); })
          .Add<int32_t>(
              u"MaxLength", 0, [](const C& c) { return c.jTexto_->MaxLength(); },
              [](C& c, int32_t v) { c.jTexto_->SetMaxLength(v); })
          .Add<Text>(
              u"ToolTipText", Text(), [](const C& c) { return c.jTexto_->ToolTipText(); },
              [](C& c, const Text& v) { c.jTexto_->SetToolTipText(v); })
          .Add<Text>(
              u"FieldName", Text(), [](const C& c) { return c.fieldName_; },
              [](C& c, const Text& v) { c.fieldName_ = v; })
          .Then([](C& c) { c.jTexto_->SetTag(c.fieldName_); })
          .Add<bool>(
              u"Enabled", false, [](const C& c) { return c.enabled_; }, [](C& c, bool v) { c.enabled_ = v; })
          .Then([](C& c) { c.ShowEnabled(); })
          .ReportFirst()
          .Add<bool>(
              u"TagCode", false, [](const C& c) { return c.tagCode_; }, [](C& c, bool v) { c.tagCode_ = v; })
          .AddWriteOnly(u"SelStart", int32_t{0},
                        [](const C& c) { return ui::PropValue{c.jTexto_->SelStart()}; })
          .AddWriteOnly(u"SelLength", int32_t{0},
                        [](const C& c) { return ui::PropValue{c.jTexto_->SelLength()}; })
          .AddWriteOnly(u"SelText", Text(), [](const C& c) { return ui::PropValue{c.jTexto_->SelText()}; })
          .Add<Text>(
              u"FileName", Text(), [](const C& c) { return c.fileName_; },
              [](C& c, const Text& v) { c.fileName_ = v; })
          .Add<int32_t>(
              u"InputMode", 0, [](const C& c) { return c.inputMode_; },
              [](C& c, int32_t v) { c.inputMode_ = v; });
  return table;
}

// Each public property setter goes through the table by name, so a value set in code takes the
// same path as one read from a property bag.
void Combo::Set(std::u16string_view name, const ui::PropValue& value) {
  Properties().Set(*this, frame_, name, value);
}

// All values are twips. Example: W = 2000 puts the button at 1715 and makes the field 1625 wide.
// The control's height is fixed at 315.
void Combo::LayoutCombo() {
  box_.Layout([this](double W) {
    shapeBorder_->SetWidth(W);
    jImgCbo_->SetLeft(W - 285);
    backMain_->SetWidth(W);
    jCombo_->Move(0, 30, W);
    box_.SetHeight(315);
    // Below 375 twips the field gets width 0 instead of a negative width.
    jTexto_->SetWidth(std::max(0.0, W - 375));
    jTexto_->SetTop(FlatBox::FieldTop(60, *jTexto_));
  });
}

// The faces used are 0 at rest, 1 hot, 2 pressed and 3 disabled.
void Combo::ShowFace(int32_t face) {
  if (face_ == face) return;
  face_ = face;
  // Drawn at the screen's scale and shown pixel for pixel: it grows with the screen, as the box does.
  const int32_t dpi = env_.canvas.ScreenDpi();
  // The bitmap is fetched for the current screen DPI on every face change.
  jImgCbo_->SetPicture(platform::Picture::FromBitmap(ControlBitmaps::Get(dpi).ComboFace(face), dpi));
}

void Combo::ResetPic() { ShowFace(0); }

// Asks the list whether it is dropped down and sends the opposite state. It then pumps pending
// events so the change takes effect before the button returns to face 0.
void Combo::ToggleDropDown() {
  auto& wm = env_.ws.windows();
  intptr_t dropped = wm.SendMessage(jCombo_->hWnd(), ui::msg::kCbGetDroppedState, 0, 0);
  wm.SendMessage(jCombo_->hWnd(), ui::msg::kCbShowDropDown, dropped ? 0 : 1, 0);
  env_.ws.clock().DoEvents();
  ResetPic();
}

// InputMode also refreshes the pointer. Modes 0 and 3 forward the click. Mode 1 focuses the list
// and toggles the drop-down. Mode 2 focuses the list and raises ClickWithNoDown. Any other mode
// ignores the click.
void Combo::OnTextMouseDown(int16_t button, int16_t shift, float x, float y) {
  switch (InputMode()) {
    case 0:
    case 3:
      box_.RaiseMouse(u"MouseDown", button, shift, x, y);
      break;
    case 1:
      OwnerSetFocus();
      ToggleDropDown();
      break;
    case 2:
      OwnerSetFocus();
      frame_.RaiseEvent(u"ClickWithNoDown");
      break;
    default:
      break;
  }
}

// Ignored while disabled. Here modes 2 and above, including 3, raise ClickWithNoDown instead of
// toggling, unlike a click on the text field.
void Combo::OnButtonMouseDown() {
  if (face_ == 3) return;
  ShowFace(2);
  if (inputMode_ >= 2)
    frame_.RaiseEvent(u"ClickWithNoDown");
  else
    ToggleDropDown();
}

void Combo::OwnerSetFocus() { jCombo_->SetFocus(); }

// ---------------------------------------------------------------- properties

void Combo::SetText(std::u16string_view v) { Set(u"Text", std::u16string(v)); }
void Combo::SetFileName(std::u16string_view v) { Set(u"FileName", std::u16string(v)); }
void Combo::SetBackColor(platform::ColorRef v) { Set(u"BackColor", v); }
void Combo::SetFont(const platform::Font& f) { Set(u"Font", f); }
void Combo::SetForeColor(platform::ColorRef v) { Set(u"ForeColor", v); }
void Combo::SetLocked(bool v) { Set(u"Locked", v); }
void Combo::SetMaxLength(int32_t v) { Set(u"MaxLength", v); }
void Combo::SetToolTipText(std::u16string_view v) { Set(u"ToolTipText", std::u16string(v)); }
void Combo::SetFieldName(std::u16string_view v) { Set(u"FieldName", std::u16string(v)); }
void Combo::SetTagCode(bool v) { Set(u"TagCode", v); }
void Combo::SetInputMode(int32_t v) { Set(u"InputMode", v); }
void Combo::SetEnabled(bool v) { Set(u"Enabled", v); }

// Enabling returns the button to face 0, and disabling shows face 3, which hover and clicks then
// leave alone.
void Combo::ShowEnabled() {
  jTexto_->SetEnabled(enabled_);
  if (enabled_) {
    ResetPic();
  } else {
    ShowFace(3);
  }
  FlatBox::ShowEnabled(*shapeBorder_, enabled_);
}

// Doubles as a pointer refresh: any non-zero mode gives the field an arrow pointer.
int32_t Combo::InputMode() {
  jTexto_->SetMousePointer(inputMode_ != 0 ? ui::MousePointer::kArrow : ui::MousePointer::kDefault);
  return inputMode_;
}

// Only when a row ends up selected does the field take its text and splitCode_ change. With tag
// codes off it is cleared; at or beyond kCodePlaces it keeps its old value. PropertyChanged fires
// either way.
void Combo::SetListIndex(int16_t v) {
  jCombo_->SetListIndex(v);
  int32_t sel = jCombo_->ListIndex();
  if (sel >= 0) {
    CopyListText();
    if (tagCode_ && sel < kCodePlaces)
      splitCode_ = tagCodes_[sel];
    else if (!tagCode_)
      splitCode_.clear();
  }
  frame_.PropertyChanged(u"ListIndex");
}

void Combo::CopyListText() { jTexto_->SetText(jCombo_->Text()); }

// ---------------------------------------------------------------- items

bool Combo::SplitTagItem(std::u16string& item) {
  // Only the first '=' splits, and both halves are trimmed. " A = Apple " gives code A, text Apple
  // and true; "=X" and "X=" give X for both and false; "a=b=c" gives code a and text b=c. The
  // trimmed whole line is written back to item.
  std::u16string t(Trim(item));
  size_t eq = t.find(u'=');
  bool split = false;
  if (eq == 0) {
    t = std::u16string(Trim(std::u16string_view(t).substr(1)));
  } else if (eq != std::u16string::npos && eq == t.size() - 1) {
    t = std::u16string(Trim(std::u16string_view(t).substr(0, eq)));
  } else if (eq != std::u16string::npos) {
    splitCode_ = std::u16string(Trim(std::u16string_view(t).substr(0, eq)));
    splitText_ = std::u16string(Trim(std::u16string_view(t).substr(eq + 1)));
    split = true;
  }
  if (!split) splitCode_ = splitText_ = t;
  item = t;
  return split;
}

// Without tag codes an empty item is dropped and the item is added as given. With tag codes the
// trimmed item is checked instead.
void Combo::AddItemCore(std::u16string_view itemIn, std::optional<int32_t> index) {
  if (!tagCode_) {
    if (itemIn.empty()) return;
    jCombo_->AddItem(itemIn, index);
  } else {
    std::u16string item(itemIn);
    SplitTagItem(item);
    if (item.empty()) return;
    if (!index) {
      jCombo_->AddItem(splitText_);
      // Only the first kCodePlaces items get a code; later ones are added with none.
      int32_t i = jCombo_->ListCount() - 1;
      if (i < kCodePlaces) {
        tagCodes_[i] = splitCode_;
        lastCodeIndex_ = i;
      }
    } else {
      jCombo_->AddItem(splitText_, *index);
      // Codes from p to lastCodeIndex_ move up one place, and any pushed past the table's end is
      // dropped. Example: lastCodeIndex_ = 3 and insert at 1 move codes 3, 2 and 1 to 4, 3 and 2,
      // store the new code at 1 and set lastCodeIndex_ to 4.
      int32_t p = std::clamp(*index, 0, lastCodeIndex_);
      for (int32_t q = lastCodeIndex_; q >= p; --q)
        if (q + 1 < kCodePlaces) tagCodes_[q + 1] = tagCodes_[q];
      tagCodes_[p] = splitCode_;
      ++lastCodeIndex_;
    }
    lastCodeIndex_ = std::min(lastCodeIndex_, kCodePlaces - 1);
  }
  // Records where the item went so that AddItem can select it.
  addedIndex_ = index ? *index : jCombo_->ListCount() - 1;
}

// The index is rounded and negative values become 0; one past the last item or beyond appends. For
// example, with three items Index 2.6 rounds to 3 and appends.
void Combo::AddItem(std::u16string_view Item, std::optional<double> Index) {
  std::optional<int32_t> idx;
  if (Index) {
    int32_t i = std::max(0, WholeIndex(*Index));
    if (i <= jCombo_->ListCount() - 1) idx = i;
  }
  AddItemCore(Item, idx);
  jCombo_->SetListIndex(addedIndex_);
  CopyListText();
  frame_.RaiseEvent(u"Change");
}

void Combo::UpdateItem(std::u16string_view Item, double Index) {
  // An index outside the list is ignored without error.
  int32_t idx = WholeIndex(Index);
  if (idx < 0 || idx > jCombo_->ListCount() - 1) return;
  std::u16string text(Item);
  // The code is replaced only in tag mode and only for a place the table already tracks.
  if (tagCode_ && idx <= lastCodeIndex_ && idx < kCodePlaces) {
    std::u16string item(Item);
    SplitTagItem(item);
    text = splitText_;
    addedIndex_ = idx;
    tagCodes_[idx] = splitCode_;
  }
  {
    // The platform list has no replace: remove and insert, keeping the selection.
    Quiet q(quiet_);
    int32_t sel = jCombo_->ListIndex();
    jCombo_->RemoveItem(idx);
    jCombo_->AddItem(text, idx);
    if (sel >= 0) jCombo_->SetListIndex(sel);
  }
  // The field then shows the text of the selected item.
  CopyListText();
  frame_.RaiseEvent(u"Change");
}

// With no index the last item is used, and an empty list gives "". In tag mode the code is
// prefixed, for example "A=Apple", even for an index past the end, whose text is empty.
std::u16string Combo::GetItem(std::optional<double> Index) const {
  int32_t count = jCombo_->ListCount();
  int32_t idx;
  if (!Index) {
    if (count == 0) return u"";
    idx = count - 1;
  } else {
    idx = std::max(0, WholeIndex(*Index));
  }
  std::u16string text = idx < count ? jCombo_->List(idx) : u"";
  if (tagCode_ && idx < kCodePlaces) return tagCodes_[idx] + u"=" + text;
  return text;
}

// With no index the last item is removed; an empty list does nothing. A negative index becomes 0.
void Combo::RemoveItem(std::optional<double> Index) {
  int32_t count = jCombo_->ListCount();
  int32_t idx;
  if (!Index) {
    if (count == 0) return;
    idx = count - 1;
  } else {
    idx = std::max(0, WholeIndex(*Index));
  }
  // Refuse before the codes move, so a failed removal changes nothing.
  if (idx >= count) throw PlatformError(kErrInvalidArgument, "Invalid procedure call: no item at that index");
  // Codes after the removed item move down one place to stay beside their items.
  if (tagCode_)
    for (int32_t p = idx; p < lastCodeIndex_ && p + 1 < kCodePlaces; ++p) tagCodes_[p] = tagCodes_[p + 1];
  {
    Quiet q(quiet_);
    jCombo_->RemoveItem(idx);
  }
  frame_.RaiseEvent(u"Change");
}

// Resets lastCodeIndex_ but leaves the code table's entries as they are.
void Combo::Clear() {
  Quiet q(quiet_);
  jCombo_->Clear();
  lastCodeIndex_ = 0;
}

// Leaves the result in splitCode_ as well; it is empty when nothing is selected, tag codes are off
// or the selection is past the table.
std::u16string Combo::GetTagCode() {
  splitCode_.clear();
  int32_t sel = jCombo_->ListIndex();
  if (sel >= 0 && tagCode_ && sel < kCodePlaces) splitCode_ = tagCodes_[sel];
  return splitCode_;
}

// The match ignores case and surrounding spaces and looks only at the first kCodePlaces items; an
// empty code never matches. On a match, StartingFromIndex moves to the next place and wraps to 0
// after the last. For example, last 4 and a match at 2 give 3, and a match at 4 gives 0. On no
// match the selection and text are cleared and StartingFromIndex is unchanged. Change is raised in
// both cases.
bool Combo::SetTagCode(std::u16string_view TgCode, int32_t& StartingFromIndex) {
  splitCode_ = UCase(Trim(TgCode));
  const int32_t last = std::min(jCombo_->ListCount() - 1, kCodePlaces - 1);
  int32_t found = -1;
  if (!splitCode_.empty()) {
    // A start before the table searches from its first place.
    int32_t from = StartingFromIndex > last || StartingFromIndex < 0 ? 0 : StartingFromIndex;
    for (int32_t i = from; i <= last; ++i)
      if (UCase(tagCodes_[i]) == splitCode_) {
        found = i;
        break;
      }
  }
  if (found >= 0) {
    jCombo_->SetListIndex(found);
    CopyListText();
    StartingFromIndex = found == last ? 0 : found + 1;
  } else {
    jCombo_->SetListIndex(-1);
    jTexto_->SetText(u"");
  }
  frame_.RaiseEvent(u"Change");
  return found >= 0;
}

// ---------------------------------------------------------------- list file

std::u16string Combo::ListFilePath() const {
  // FileName wins when it is not blank. Otherwise the file sits in the library folder, or with no
  // files_ the path is just the bare name.
  std::u16string name(Trim(fileName_));
  if (!name.empty()) return name;
  return (files_ ? files_->libraryFolder : std::u16string()) + u"\\Combo.Txt";
}

// Writes one code=text or text line per item, each ending CRLF. It returns false without writing
// when FirstUnmappable reports a character the ANSI code page cannot hold, and otherwise returns
// what ResumeNext reports for the write.
bool Combo::SaveToFile() {
  if (!files_) return false;
  std::u16string text;
  const int32_t count = jCombo_->ListCount();
  for (int32_t i = 0; i < count; ++i) {
    if (tagCode_ && i < kCodePlaces) text += tagCodes_[i] + u"=";
    text += jCombo_->List(i) + u"\r\n";
  }
  const platform::CodePage& cp = files_->codePage;
  if (platform::FirstUnmappable(cp, text, cp.AnsiCodePage())) return false;
  return ResumeNext([&] { platform::ReplaceFileBytes(files_->fs, ListFilePath(), cp.ToAnsi(text)); });
}

// Removing every LF leaves CR as the only line break, and a CR is appended so the last line is
// ended too. For example "a\r\nb" becomes "a\rb\r", which gives the lines a and b.
std::vector<std::u16string> Combo::ReadListLines(std::string bytes, const platform::CodePage& cp) {
  std::erase(bytes, '\n');
  if (bytes.empty() || bytes.back() != '\r') bytes.push_back('\r');
  // Lines are decoded one by one in the ANSI code page; a line whose bytes are no text of that
  // code page is damaged and left out, and the rest of the file still loads.
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', start)) {
    std::string_view raw(bytes.data() + start, cr - start);
    start = cr + 1;
    std::u16string line = cp.FromAnsi(raw);
    // A line holding a NUL, or one that does not convert back to the same bytes, is dropped.
    if (raw.find('\0') != std::string_view::npos || cp.ToAnsi(line) != raw) continue;
    // Any line starting with ';' is reduced to ";", which the loader later skips.
    if (!line.empty() && line[0] == u';') line = u";";
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Returns false and leaves the list untouched when there are no files, the read fails, the file is
// empty, or no line has at least two characters. Only then does it clear the list and load.
bool Combo::LoadedFromFile() {
  if (!files_) return false;
  std::string bytes;
  if (!ResumeNext([&] { bytes = files_->fs.ReadBytes(ListFilePath()); })) return false;
  if (bytes.empty()) return false;
  std::vector<std::u16string> lines = ReadListLines(std::move(bytes), files_->codePage);
  size_t first = 0;
  while (first < lines.size() && lines[first].size() < 2) ++first;
  if (first == lines.size()) return false;

  Clear();
  // Held for the whole load, so filling the list never copies text into the field.
  Quiet q(quiet_);
  std::u16string head = lines[first];
  // The first line of two or more characters decides tag mode for the whole file: a line that
  // splits on '=' turns it on.
  tagCode_ = SplitTagItem(head);
  AddItemCore(head, std::nullopt);
  for (size_t i = first + 1; i < lines.size(); ++i) {
    const std::u16string& line = lines[i];
    // After the first line, ";" comment lines and blank lines are skipped.
    if (line == u";" || Trim(line).empty()) continue;
    AddItemCore(line, std::nullopt);
  }
  return true;
}

}  // namespace tarnwick::controls
