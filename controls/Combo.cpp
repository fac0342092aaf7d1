#include "controls/Combo.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

namespace {
constexpr platform::ColorRef kOutline = Rgb(127, 157, 185);
constexpr platform::ColorRef kOutlineDisabled = Rgb(192, 192, 192);
constexpr platform::ColorRef kWindowText = platform::SystemColor(platform::kColorWindowText);

int32_t WholeIndex(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }

// Scoped quiet flag.
struct Quiet {
  explicit Quiet(bool& f) : flag(f), old(f) { flag = true; }
  ~Quiet() { flag = old; }
  bool& flag;
  bool old;
};
}  // namespace

Combo::Combo(ui::UserControl& frame, ControlEnv env, std::optional<ComboFiles> files)
    : frame_(frame), env_(env), files_(std::move(files)) {
  frame_.SetScaleMode(ui::ScaleMode::kTwips);
  frame_.SetBackColor(Rgb(236, 233, 216));
  ui::Form& form = frame_.ParentForm();
  jCombo_ = &form.AddComboBox(u"JCombo", &frame_);
  jCombo_->Move(0, 510, 2295, 300);
  jCombo_->SetTabIndex(2);
  backMain_ = &form.AddPictureBox(u"BackMain", &frame_);
  backMain_->SetBorderStyle(ui::BorderStyle::kNone);
  backMain_->SetBackColor(Rgb(255, 255, 255));
  backMain_->SetForeColor(kWindowText);
  backMain_->Move(0, 0, 2445, 465);
  backMain_->SetTabIndex(0);
  shapeBorder_ = &form.AddShape(u"ShapeBorder", backMain_);
  shapeBorder_->SetBorderColor(kOutline);
  shapeBorder_->SetFillStyle(1);
  shapeBorder_->Move(0, 0, 1125, 315);
  jImgCbo_ = &form.AddPictureBox(u"JImgCbo", backMain_);
  jImgCbo_->SetBorderStyle(ui::BorderStyle::kNone);
  jImgCbo_->SetBackColor(platform::SystemColor(platform::kColorWindow));
  jImgCbo_->SetAutoSize(true);
  jImgCbo_->Move(840, 30, 255, 255);
  jImgCbo_->SetTabIndex(3);
  jTexto_ = &form.AddTextField(u"JTexto", false, backMain_);
  jTexto_->SetBackColor(Rgb(255, 255, 255));
  jTexto_->SetForeColor(kWindowText);
  jTexto_->SetHasBorder(false);
  jTexto_->SetText(u"0");
  jTexto_->Move(75, 60, 720, 195);
  jTexto_->SetTabIndex(1);
  jTexto_->ZOrder(0);
  backMain_->ZOrder(0);
  ShowFace(0);

  jTexto_->Change = [this] { frame_.RaiseEvent(u"Change"); };
  jTexto_->events.Click = [this] { frame_.RaiseEvent(u"Click"); };
  jTexto_->events.MouseMove = [this](int16_t b, int16_t s, float x, float y) {
    RaiseMouse(u"MouseMove", b, s, x, y);
  };
  jTexto_->events.MouseDown = [this](int16_t b, int16_t s, float x, float y) { OnTextMouseDown(b, s, x, y); };
  jTexto_->events.KeyDown = [this](int16_t& k, int16_t& s) { RaiseKey(u"KeyDown", k, s); };
  jTexto_->events.KeyUp = [this](int16_t& k, int16_t& s) { RaiseKey(u"KeyUp", k, s); };
  auto keyPress = [this](int16_t& a) {
    std::vector<ui::PropValue> args{int32_t{a}};
    frame_.RaiseEvent(u"KeyPress", args);
    a = static_cast<int16_t>(std::get<int32_t>(args[0]));
  };
  jTexto_->events.KeyPress = keyPress;
  frame_.events.KeyPress = keyPress;
  frame_.events.KeyDown = [this](int16_t& k, int16_t& s) { RaiseKey(u"KeyDown", k, s); };
  frame_.events.KeyUp = [this](int16_t& k, int16_t& s) { RaiseKey(u"KeyUp", k, s); };
  frame_.events.MouseMove = [this](int16_t b, int16_t s, float x, float y) {
    RaiseMouse(u"MouseMove", b, s, x, y);
  };
  jImgCbo_->events.KeyDown = [this](int16_t& k, int16_t& s) { RaiseKey(u"KeyDown", k, s); };
  jImgCbo_->events.MouseMove = [this](int16_t b, int16_t s, float x, float y) {
    if (face_ == 3) return;
    ShowFace(1);
    RaiseMouse(u"MouseMove", b, s, x, y);
  };
  jImgCbo_->events.MouseDown = [this](int16_t, int16_t, float, float) { OnButtonMouseDown(); };
  jCombo_->events.KeyDown = [this](int16_t& k, int16_t& s) { RaiseKey(u"KeyDown", k, s); };
  jCombo_->ClickEvent = [this] {
    if (!quiet_) jTexto_->SetText(jCombo_->Text());
  };

  frame_.InitProperties = [this] { LayoutCombo(); };
  frame_.ReadProperties = [this](const ui::PropertyBag& bag) {
    jTexto_->SetText(bag.Read<std::u16string>(u"Text", u"0"));
    jTexto_->SetBackColor(bag.Read<int32_t>(u"BackColor", Rgb(255, 255, 255)));
    jTexto_->SetFont(bag.Read<platform::Font>(u"Font", frame_.Ambient().font));
    jTexto_->SetForeColor(bag.Read<int32_t>(u"ForeColor", kWindowText));
    // A saved selection cannot apply to a list that holds no items yet.
    int32_t listIndex = bag.Read<int32_t>(u"ListIndex", -1);
    ResumeNext([&] { jCombo_->SetListIndex(listIndex); });
    jTexto_->SetLocked(bag.Read<bool>(u"Locked", false));
    jTexto_->SetMaxLength(bag.Read<int32_t>(u"MaxLength", 0));
    jTexto_->SetToolTipText(bag.Read<std::u16string>(u"ToolTipText", u""));
    fieldName_ = bag.Read<std::u16string>(u"FieldName", u"");
    LayoutCombo();
    enabled_ = bag.Read<bool>(u"Enabled", false);
    tagCode_ = bag.Read<bool>(u"TagCode", false);
    fileName_ = bag.Read<std::u16string>(u"FileName", u"");
    inputMode_ = bag.Read<int32_t>(u"InputMode", 0);
    InputMode();
  };
  frame_.WriteProperties = [this](ui::PropertyBag& bag) {
    bag.WriteProperty(u"Text", jTexto_->Text(), std::u16string(u"0"));
    bag.WriteProperty(u"BackColor", jTexto_->BackColor(), Rgb(255, 255, 255));
    bag.WriteProperty(u"Font", jTexto_->GetFont(), frame_.Ambient().font);
    bag.WriteProperty(u"ForeColor", jTexto_->ForeColor(), kWindowText);
    bag.WriteProperty(u"ListIndex", jCombo_->ListIndex(), -1);
    bag.WriteProperty(u"Locked", jTexto_->Locked(), false);
    bag.WriteProperty(u"MaxLength", jTexto_->MaxLength(), 0);
    bag.WriteProperty(u"ToolTipText", jTexto_->ToolTipText(), std::u16string());
    bag.WriteProperty(u"FieldName", fieldName_, std::u16string());
    bag.WriteProperty(u"Enabled", enabled_, false);
    bag.WriteProperty(u"TagCode", tagCode_, false);
    bag.WriteProperty(u"SelStart", jTexto_->SelStart(), 0);
    bag.WriteProperty(u"SelLength", jTexto_->SelLength(), 0);
    bag.WriteProperty(u"SelText", jTexto_->SelText(), std::u16string());
    bag.WriteProperty(u"FileName", fileName_, std::u16string());
    bag.WriteProperty(u"InputMode", inputMode_, 0);
  };
  frame_.events.Resize = [this] { LayoutCombo(); };
}

Combo::~Combo() {
  frame_.InitProperties = nullptr;
  frame_.ReadProperties = nullptr;
  frame_.WriteProperties = nullptr;
  frame_.events = {};
  jTexto_->events = {};
  jTexto_->Change = nullptr;
  jImgCbo_->events = {};
  jCombo_->events = {};
  jCombo_->ClickEvent = nullptr;
}

double Combo::ToTwips(double units, bool vertical) const {
  return FromContainerUnits(frame_, env_.ws, units, vertical);
}
double Combo::ToUnits(double twips, bool vertical) const {
  return ToContainerUnits(frame_, env_.ws, twips, vertical);
}

void Combo::LayoutCombo() {
  if (layingOut_) return;
  layingOut_ = true;
  double W = ToTwips(frame_.Width(), false);
  if (W < 400) {
    frame_.SetWidth(ToUnits(400, false));
    W = ToTwips(frame_.Width(), false);
  }
  shapeBorder_->SetWidth(W);
  jImgCbo_->SetLeft(W - 285);
  backMain_->SetWidth(W);
  jCombo_->Move(0, 30, W);
  frame_.SetHeight(ToUnits(315, true));
  jTexto_->SetWidth(std::max(0.0, W - 375));
  jTexto_->SetTop(60 - FontLift(jTexto_->GetFont().size));
  layingOut_ = false;
}

void Combo::ShowFace(int32_t face) {
  if (face_ == face) return;
  face_ = face;
  jImgCbo_->SetPicture(
      platform::Picture::FromBitmap(ControlBitmaps::Get().ComboFace(face), env_.canvas.ScreenDpi()));
}

void Combo::ResetPic() { ShowFace(0); }

void Combo::ToggleDropDown() {
  auto& wm = env_.ws.windows();
  intptr_t dropped = wm.SendMessage(jCombo_->hWnd(), ui::msg::kCbGetDroppedState, 0, 0);
  wm.SendMessage(jCombo_->hWnd(), ui::msg::kCbShowDropDown, dropped ? 0 : 1, 0);
  env_.ws.clock().DoEvents();
  ResetPic();
}

void Combo::RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y) {
  std::vector<ui::PropValue> args{int32_t{button}, int32_t{shift}, double{x}, double{y}};
  frame_.RaiseEvent(name, args);
}

void Combo::RaiseKey(std::u16string_view name, int16_t& k, int16_t& s) {
  std::vector<ui::PropValue> args{int32_t{k}, int32_t{s}};
  frame_.RaiseEvent(name, args);
  k = static_cast<int16_t>(std::get<int32_t>(args[0]));
  s = static_cast<int16_t>(std::get<int32_t>(args[1]));
}

void Combo::OnTextMouseDown(int16_t button, int16_t shift, float x, float y) {
  switch (InputMode()) {
    case 0:
    case 3:
      RaiseMouse(u"MouseDown", button, shift, x, y);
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

void Combo::SetText(std::u16string_view v) {
  jTexto_->SetText(v);
  frame_.PropertyChanged(u"Text");
}

void Combo::SetFileName(std::u16string_view v) {
  fileName_ = v;
  frame_.PropertyChanged(u"FileName");
}

void Combo::SetBackColor(platform::ColorRef v) {
  jTexto_->SetBackColor(v);
  backMain_->SetBackColor(v);
  frame_.PropertyChanged(u"BackColor");
}

void Combo::SetFont(const platform::Font& f) {
  jTexto_->SetFont(f);
  LayoutCombo();
  frame_.PropertyChanged(u"Font");
}

void Combo::SetForeColor(platform::ColorRef v) {
  jTexto_->SetForeColor(v);
  frame_.PropertyChanged(u"ForeColor");
}

void Combo::SetLocked(bool v) {
  jTexto_->SetLocked(v);
  frame_.PropertyChanged(u"Locked");
}

void Combo::SetMaxLength(int32_t v) {
  jTexto_->SetMaxLength(v);
  frame_.PropertyChanged(u"MaxLength");
}

void Combo::SetToolTipText(std::u16string_view v) {
  jTexto_->SetToolTipText(v);
  frame_.PropertyChanged(u"ToolTipText");
}

void Combo::SetFieldName(std::u16string_view v) {
  fieldName_ = v;
  jTexto_->SetTag(v);
  frame_.PropertyChanged(u"FieldName");
}

void Combo::SetTagCode(bool v) {
  tagCode_ = v;
  frame_.PropertyChanged(u"TagCode");
}

int32_t Combo::InputMode() {
  jTexto_->SetMousePointer(inputMode_ != 0 ? ui::MousePointer::kArrow : ui::MousePointer::kDefault);
  return inputMode_;
}

void Combo::SetInputMode(int32_t v) {
  inputMode_ = v;
  frame_.PropertyChanged(u"InputMode");
}

void Combo::SetEnabled(bool v) {
  enabled_ = v;
  frame_.PropertyChanged(u"Enabled");
  jTexto_->SetEnabled(v);
  if (v) {
    ResetPic();
    shapeBorder_->SetBorderColor(kOutline);
  } else {
    ShowFace(3);
    shapeBorder_->SetBorderColor(kOutlineDisabled);
  }
}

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
      int32_t i = jCombo_->ListCount() - 1;
      if (i < kCodePlaces) {
        tagCodes_[i] = splitCode_;
        lastCodeIndex_ = i;
      }
    } else {
      jCombo_->AddItem(splitText_, *index);
      int32_t p = std::clamp(*index, 0, lastCodeIndex_);
      for (int32_t q = lastCodeIndex_; q >= p; --q)
        if (q + 1 < kCodePlaces) tagCodes_[q + 1] = tagCodes_[q];
      tagCodes_[p] = splitCode_;
      ++lastCodeIndex_;
    }
    lastCodeIndex_ = std::min(lastCodeIndex_, kCodePlaces - 1);
  }
  addedIndex_ = index ? *index : jCombo_->ListCount() - 1;
}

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
  int32_t idx = WholeIndex(Index);
  if (idx < 0 || idx > jCombo_->ListCount() - 1) return;
  std::u16string text(Item);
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
  CopyListText();
  frame_.RaiseEvent(u"Change");
}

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
  if (tagCode_)
    for (int32_t p = idx; p < lastCodeIndex_ && p + 1 < kCodePlaces; ++p) tagCodes_[p] = tagCodes_[p + 1];
  {
    Quiet q(quiet_);
    jCombo_->RemoveItem(idx);
  }
  frame_.RaiseEvent(u"Change");
}

void Combo::Clear() {
  Quiet q(quiet_);
  jCombo_->Clear();
  lastCodeIndex_ = 0;
}

std::u16string Combo::GetTagCode() {
  splitCode_.clear();
  int32_t sel = jCombo_->ListIndex();
  if (sel >= 0 && tagCode_ && sel < kCodePlaces) splitCode_ = tagCodes_[sel];
  return splitCode_;
}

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
  std::u16string name(Trim(fileName_));
  if (!name.empty()) return name;
  return (files_ ? files_->libraryFolder : std::u16string()) + u"\\Combo.Txt";
}

void Combo::SaveToFile() {
  if (!files_) return;
  std::u16string text;
  const int32_t count = jCombo_->ListCount();
  for (int32_t i = 0; i < count; ++i) {
    if (tagCode_ && i < kCodePlaces) text += tagCodes_[i] + u"=";
    text += jCombo_->List(i) + u"\r\n";
  }
  ResumeNext([&] { WriteAnsiText(files_->fs, files_->codePage, ListFilePath(), text); });
}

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
    if (raw.find('\0') != std::string_view::npos || cp.ToAnsi(line) != raw) continue;
    if (!line.empty() && line[0] == u';') line = u";";
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    lines.push_back(std::move(line));
  }
  return lines;
}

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
  Quiet q(quiet_);
  std::u16string head = lines[first];
  tagCode_ = SplitTagItem(head);
  AddItemCore(head, std::nullopt);
  for (size_t i = first + 1; i < lines.size(); ++i) {
    const std::u16string& line = lines[i];
    if (line == u";" || Trim(line).empty()) continue;
    AddItemCore(line, std::nullopt);
  }
  return true;
}

}  // namespace tarnwick::controls
