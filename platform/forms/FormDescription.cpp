// The text of a window's description, one line per control:
//
//   # a comment (a line whose first character past the indentation is '#'); blank lines are skipped
//   Form frmSetting 7185,4110 Caption="设置窗口" BorderStyle=1 BackColor=#FFFFFF
//   Quillon.ucContainer ctDB 0,1560,7095,3615 style=1
//     Frame Frame1 120,120,3375,3375 Caption="题库设置" Font="宋体",9
//       Label Label(0) 120,360 AutoSize=True Caption="数据库地址"
//
// The first line names the form, its client size in twips and its own properties. Units=Pixels on
// that line makes every number of the description (the form's size too) count screen pixels;
// Units=ScaledPixels makes them count pixels of a 96-dpi screen, each edge scaled to the screen's
// dpi, so the window and its text grow alike. Every other line
// is a control: its type (a control of the forms engine, or a user control's class name, which has a
// dot), its name with the index of a control array in brackets, where it goes in twips (left,top and
// optionally width,height; a Line's x1,y1,x2,y2) and its properties as Key=Value. A user control's
// @Key=Value is read as its saved layout when it loads; its other properties are set after, in
// order, as code would set them. Overhang=True marks a control that is larger than its container,
// or past its edge, on purpose; Floating=True one that the window's code shows over the controls
// beside it (a panel opened over a grid); neither is a property of the window. Two spaces of
// indentation per level put a control in the nearest control above with one level less; controls
// without indentation belong to the form. Controls are created in the order of the lines.
//
//   ...slots
//
// A line of three dots and a name marks where the window's code makes controls of its own, placed
// by computation (from the screen's scale, the window's data): its indentation gives their
// container, its place among the lines when they are made, so they stack and take the focus in
// the order of the lines around them. Such a line holds nothing; the lines under it belong to the
// controls above it.
//
//   UserControl ucText 1125,330
//
// In place of the form's line, this makes the description that of the children a user control
// makes in its frame: the controls without indentation go into the frame, and the size is the one
// the control is designed at (its host gives it its size; its own properties are set by its code).
//
// Values: a number (123, -4, 8.25), True or False, text in double quotes (\" and \\ inside), a colour
// as #RRGGBB or as a raw &H value (&H80000010 for a system colour), a font as "family",size followed
// by any of ,bold ,italic ,underline and ,gb2312 (the Chinese character set).
#include "platform/forms/FormDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/forms/FormsForm.h"
#include "platform/ui/Frame.h"

namespace tarnwick::forms {

namespace ui = platform::ui;
using ui::PropValue;

namespace {

// The properties of the engine's own controls and of the form, with how each is set.
struct IntrinsicProp {
  std::u16string_view type;  // empty: every window
  PropDef def;
  void (*set)(ui::Window&, const PropValue&);
};

template <class T>
T& As(ui::Window& w) {
  return dynamic_cast<T&>(w);
}
bool Bool(const PropValue& v) { return std::get<bool>(v); }
int32_t Int(const PropValue& v) { return std::get<int32_t>(v); }
int16_t Short(const PropValue& v) { return static_cast<int16_t>(std::get<int32_t>(v)); }
const std::u16string& Text(const PropValue& v) { return std::get<std::u16string>(v); }

using K = PropKind;
const IntrinsicProp kIntrinsic[] = {
    {u"", {u"Visible", K::kBool}, [](ui::Window& w, const PropValue& v) { w.SetVisible(Bool(v)); }},
    {u"", {u"Enabled", K::kBool}, [](ui::Window& w, const PropValue& v) { w.SetEnabled(Bool(v)); }},
    {u"", {u"TabIndex", K::kInt}, [](ui::Window& w, const PropValue& v) { w.SetTabIndex(Int(v)); }},
    {u"", {u"TabStop", K::kBool}, [](ui::Window& w, const PropValue& v) { w.SetTabStop(Bool(v)); }},
    {u"", {u"BackColor", K::kColour}, [](ui::Window& w, const PropValue& v) { w.SetBackColor(Int(v)); }},
    {u"", {u"ForeColor", K::kColour}, [](ui::Window& w, const PropValue& v) { w.SetForeColor(Int(v)); }},
    {u"",
     {u"Font", K::kFont},
     [](ui::Window& w, const PropValue& v) { w.SetFont(std::get<platform::Font>(v)); }},
    {u"",
     {u"ScaleMode", K::kInt},
     [](ui::Window& w, const PropValue& v) { w.SetScaleMode(static_cast<ui::ScaleMode>(Short(v))); }},
    {u"",
     {u"MousePointer", K::kInt},
     [](ui::Window& w, const PropValue& v) { w.SetMousePointer(static_cast<ui::MousePointer>(Short(v))); }},
    {u"", {u"Tag", K::kText}, [](ui::Window& w, const PropValue& v) { w.SetTag(Text(v)); }},
    {u"", {u"ToolTipText", K::kText}, [](ui::Window& w, const PropValue& v) { w.SetToolTipText(Text(v)); }},
    {u"Form",
     {u"Caption", K::kText},
     [](ui::Window& w, const PropValue& v) { As<ui::Form>(w).SetCaption(Text(v)); }},
    {u"Form",
     {u"BorderStyle", K::kInt},
     [](ui::Window& w, const PropValue& v) {
       As<ui::Form>(w).SetBorderStyle(static_cast<ui::BorderStyle>(Short(v)));
     }},
    {u"Form",
     {u"StartUpPosition", K::kInt},
     [](ui::Window& w, const PropValue& v) {
       As<ui::Form>(w).SetStartUpPosition(static_cast<ui::StartUpPosition>(Short(v)));
     }},
    {u"Form",
     {u"ShowInTaskbar", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::Form>(w).SetShowInTaskbar(Bool(v)); }},
    {u"Form",
     {u"KeyPreview", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::Form>(w).SetKeyPreview(Bool(v)); }},
    {u"Label",
     {u"Caption", K::kText},
     [](ui::Window& w, const PropValue& v) { As<ui::Label>(w).SetCaption(Text(v)); }},
    {u"Label",
     {u"AutoSize", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::Label>(w).SetAutoSize(Bool(v)); }},
    {u"Label",
     {u"Transparent", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::Label>(w).SetTransparent(Bool(v)); }},
    {u"Label",
     {u"Alignment", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::Label>(w).SetAlignment(Short(v)); }},
    {u"Label",
     {u"WordWrap", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::Label>(w).SetWordWrap(Bool(v)); }},
    {u"Frame",
     {u"Caption", K::kText},
     [](ui::Window& w, const PropValue& v) { As<ui::Frame>(w).SetCaption(Text(v)); }},
    {u"Shape",
     {u"Shape", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::Shape>(w).SetKind(Short(v)); }},
    {u"Shape",
     {u"BorderColor", K::kColour},
     [](ui::Window& w, const PropValue& v) { As<ui::Shape>(w).SetBorderColor(Int(v)); }},
    {u"Shape",
     {u"BorderStyle", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::Shape>(w).SetBorderStyleValue(Short(v)); }},
    {u"Shape",
     {u"BorderWidth", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::Shape>(w).SetBorderWidth(Short(v)); }},
    {u"Shape",
     {u"FillStyle", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::Shape>(w).SetFillStyle(Short(v)); }},
    {u"Shape",
     {u"FillColor", K::kColour},
     [](ui::Window& w, const PropValue& v) { As<ui::Shape>(w).SetFillColor(Int(v)); }},
    {u"Line",
     {u"BorderColor", K::kColour},
     [](ui::Window& w, const PropValue& v) { As<ui::Line>(w).SetBorderColor(Int(v)); }},
    {u"Line",
     {u"BorderWidth", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::Line>(w).SetBorderWidth(Short(v)); }},
    {u"PictureBox",
     {u"AutoRedraw", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::PictureBox>(w).SetAutoRedraw(Bool(v)); }},
    {u"PictureBox",
     {u"AutoSize", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::PictureBox>(w).SetAutoSize(Bool(v)); }},
    {u"PictureBox",
     {u"BorderStyle", K::kInt},
     [](ui::Window& w, const PropValue& v) {
       As<ui::PictureBox>(w).SetBorderStyle(static_cast<ui::BorderStyle>(Short(v)));
     }},
    {u"Image",
     {u"Stretch", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::ImageBox>(w).SetStretch(Bool(v)); }},
    // Set when the field is created: a field is single-line or multi-line for its life.
    {u"TextField", {u"MultiLine", K::kBool}, [](ui::Window&, const PropValue&) {}},
    {u"TextField",
     {u"Text", K::kText},
     [](ui::Window& w, const PropValue& v) { As<ui::TextField>(w).SetText(Text(v)); }},
    {u"TextField",
     {u"Locked", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::TextField>(w).SetLocked(Bool(v)); }},
    {u"TextField",
     {u"MaxLength", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::TextField>(w).SetMaxLength(Int(v)); }},
    {u"TextField",
     {u"HasBorder", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::TextField>(w).SetHasBorder(Bool(v)); }},
    {u"RichTextBox",
     {u"HasBorder", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::RichTextBox>(w).SetHasBorder(Bool(v)); }},
    {u"RichTextBox",
     {u"ScrollBars", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::RichTextBox>(w).SetScrollBars(Bool(v)); }},
    {u"RichTextBox",
     {u"Locked", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::RichTextBox>(w).SetLocked(Bool(v)); }},
    {u"TreeView",
     {u"HasBorder", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::TreeView>(w).SetHasBorder(Bool(v)); }},
    {u"ListBox",
     {u"List", K::kText},
     [](ui::Window& w, const PropValue& v) {
       for (const std::u16string& item : Split(Text(v), u"|")) As<ui::ListBox>(w).AddItem(item);
     }},
    {u"ComboBox",
     {u"Editable", K::kBool},
     [](ui::Window& w, const PropValue& v) { As<ui::ComboBox>(w).SetEditable(Bool(v)); }},
    {u"ComboBox",
     {u"Text", K::kText},
     [](ui::Window& w, const PropValue& v) { As<ui::ComboBox>(w).SetText(Text(v)); }},
    {u"ComboBox",
     {u"List", K::kText},
     [](ui::Window& w, const PropValue& v) {
       for (const std::u16string& item : Split(Text(v), u"|")) As<ui::ComboBox>(w).AddItem(item);
     }},
    {u"ComboBox",
     {u"ListIndex", K::kInt},
     [](ui::Window& w, const PropValue& v) { As<ui::ComboBox>(w).SetListIndex(Int(v)); }},
};

constexpr std::u16string_view kIntrinsicTypes[] = {u"Label",      u"Frame",   u"Shape",     u"Line",
                                                   u"PictureBox", u"Image",   u"TextField", u"RichTextBox",
                                                   u"ComboBox",   u"ListBox", u"TreeView"};

const IntrinsicProp* FindIntrinsic(std::u16string_view type, std::u16string_view name) {
  for (const IntrinsicProp& p : kIntrinsic)
    if ((p.type.empty() || p.type == type) && EqualsNoCase(p.def.name, name)) return &p;
  return nullptr;
}

std::u16string_view ShortClassName(std::u16string_view className) {
  const size_t dot = className.rfind(u'.');
  return dot == std::u16string_view::npos ? className : className.substr(dot + 1);
}

class LineReader {
 public:
  LineReader(std::u16string_view text, int32_t line) : s_(text), line_(line) {}

  [[noreturn]] void Fail(const std::string& what) const { throw FormDescriptionError(line_, what); }
  bool AtEnd() {
    SkipSpaces();
    return pos_ >= s_.size();
  }
  // A word: up to a space, '=', '(' or ','.
  std::u16string Word() {
    SkipSpaces();
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != u' ' && s_[pos_] != u'=' && s_[pos_] != u'(' && s_[pos_] != u',')
      ++pos_;
    if (pos_ == start) Fail("a name is missing");
    return std::u16string(s_.substr(start, pos_ - start));
  }
  bool Peek(char16_t c) const { return pos_ < s_.size() && s_[pos_] == c; }
  void Expect(char16_t c, const char* what) {
    if (!Peek(c)) Fail(std::string("expected ") + what);
    ++pos_;
  }
  bool NextIsNumber() {
    SkipSpaces();
    return pos_ < s_.size() && (s_[pos_] == u'-' || (s_[pos_] >= u'0' && s_[pos_] <= u'9'));
  }
  double Number() {
    const size_t start = pos_;
    if (Peek(u'-')) ++pos_;
    while (pos_ < s_.size() && ((s_[pos_] >= u'0' && s_[pos_] <= u'9') || s_[pos_] == u'.')) ++pos_;
    // A number runs to a separator: "12x" is no number, not 12 and a stray "x".
    while (pos_ < s_.size() && s_[pos_] != u' ' && s_[pos_] != u',' && s_[pos_] != u')') ++pos_;
    const std::string digits = ToUtf8(s_.substr(start, pos_ - start));
    char* end = nullptr;
    const double v = digits.empty() ? 0 : std::strtod(digits.c_str(), &end);
    if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(v) || std::abs(v) > 2e9)
      Fail("bad number \"" + ToUtf8(s_.substr(start, std::max<size_t>(pos_ - start, 1))) + "\"");
    return v;
  }
  int32_t Integer() {
    const double v = Number();
    if (v != std::floor(v)) Fail("a whole number is needed");
    return static_cast<int32_t>(v);
  }
  std::u16string Quoted() {
    Expect(u'"', "text in double quotes");
    std::u16string out;
    while (pos_ < s_.size() && s_[pos_] != u'"') {
      if (s_[pos_] == u'\\' && pos_ + 1 < s_.size()) ++pos_;
      out += s_[pos_++];
    }
    Expect(u'"', "a closing quote");
    return out;
  }
  // The rest of a value, up to the next space.
  std::u16string Token() {
    const size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != u' ') ++pos_;
    return std::u16string(s_.substr(start, pos_ - start));
  }
  void EndOfValue() {
    if (pos_ < s_.size() && s_[pos_] != u' ') Fail("unexpected \"" + ToUtf8(Token()) + "\" after a value");
  }

 private:
  void SkipSpaces() {
    while (pos_ < s_.size() && s_[pos_] == u' ') ++pos_;
  }
  std::u16string_view s_;
  int32_t line_;
  size_t pos_ = 0;
};

PropValue ReadValue(LineReader& r, PropKind kind) {
  PropValue out;
  switch (kind) {
    case PropKind::kText:
      out = r.Quoted();
      break;
    case PropKind::kInt:
      if (!r.NextIsNumber()) r.Fail("a number is needed");
      out = r.Integer();
      break;
    case PropKind::kNumber:
      if (!r.NextIsNumber()) r.Fail("a number is needed");
      out = r.Number();
      break;
    case PropKind::kBool: {
      const std::u16string w = r.Token();
      if (EqualsNoCase(w, u"True"))
        out = true;
      else if (EqualsNoCase(w, u"False"))
        out = false;
      else
        r.Fail("True or False is needed, not \"" + ToUtf8(w) + "\"");
      break;
    }
    case PropKind::kColour: {
      const std::u16string w = r.Token();
      const bool rgb = w.size() == 7 && w[0] == u'#';
      const bool raw = w.size() > 2 && w.size() <= 10 && w[0] == u'&' && (w[1] == u'H' || w[1] == u'h');
      const std::u16string_view hex = std::u16string_view(w).substr(rgb ? 1 : std::min<size_t>(w.size(), 2));
      const bool digits = std::all_of(hex.begin(), hex.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
      });
      if (!(rgb || raw) || !digits)
        r.Fail("a colour (#RRGGBB or &H...) is needed, not \"" + ToUtf8(w) + "\"");
      const unsigned long v = std::strtoul(ToUtf8(hex).c_str(), nullptr, 16);
      const auto u = static_cast<uint32_t>(v);
      out = static_cast<int32_t>(rgb ? ((u >> 16) & 0xFF) | (u & 0xFF00) | ((u & 0xFF) << 16) : u);
      break;
    }
    case PropKind::kFont: {
      platform::Font f;
      f.family = r.Quoted();
      r.Expect(u',', "a font size after the family");
      f.size = static_cast<float>(r.Number());
      while (r.Peek(u',')) {
        r.Expect(u',', "");
        const std::u16string style = r.Word();
        if (style == u"bold")
          f.bold = true;
        else if (style == u"italic")
          f.italic = true;
        else if (style == u"underline")
          f.underline = true;
        else if (style == u"gb2312")
          f.charset = 134;
        else
          r.Fail("unknown font style \"" + ToUtf8(style) + "\"");
      }
      out = f;
      break;
    }
  }
  r.EndOfValue();
  return out;
}

// The properties of a line, each checked against what its type knows.
// `units` is given for the form's line only, where Units= may stand.
std::vector<std::pair<std::u16string, PropValue>> ReadProps(LineReader& r, std::u16string_view type,
                                                            const UserControlType* user,
                                                            Units* units = nullptr,
                                                            ControlDescription* control = nullptr) {
  std::vector<std::pair<std::u16string, PropValue>> props;
  while (!r.AtEnd()) {
    const bool saved = r.Peek(u'@');
    if (saved) r.Expect(u'@', "");
    std::u16string key = r.Word();
    r.Expect(u'=', "Key=Value");
    if (control && !saved && (EqualsNoCase(key, u"Overhang") || EqualsNoCase(key, u"Floating"))) {
      const bool on = std::get<bool>(ReadValue(r, PropKind::kBool));
      (EqualsNoCase(key, u"Overhang") ? control->overhang : control->floating) = on;
      continue;
    }
    if (units && !saved && EqualsNoCase(key, u"Units")) {
      const std::u16string w = r.Token();
      if (EqualsNoCase(w, u"Twips"))
        *units = Units::kTwips;
      else if (EqualsNoCase(w, u"Pixels"))
        *units = Units::kPixels;
      else if (EqualsNoCase(w, u"ScaledPixels"))
        *units = Units::kScaledPixels;
      else
        r.Fail("Units=Twips, Units=Pixels or Units=ScaledPixels is needed, not \"" + ToUtf8(w) + "\"");
      continue;
    }
    std::optional<PropKind> kind;
    if (user) {
      for (const PropDef& p : user->props)
        if (EqualsNoCase(p.name, key)) kind = p.kind;
    }
    if (saved) {
      if (!user || !kind) r.Fail("\"@" + ToUtf8(key) + "\" is no saved property of " + ToUtf8(type));
      props.emplace_back(u"@" + key, ReadValue(r, *kind));
      continue;
    }
    if (!kind)
      if (const IntrinsicProp* p = FindIntrinsic(user ? std::u16string_view(u"*") : type, key))
        kind = p->def.kind;
    if (!kind) r.Fail("unknown property \"" + ToUtf8(key) + "\" of " + ToUtf8(type));
    props.emplace_back(std::move(key), ReadValue(r, *kind));
  }
  return props;
}

// A number of the description in the scale of w's container.
double InContainer(ui::Window& w, ui::WindowSystem& ws, Units units, double v, bool vertical) {
  const ui::Window* c = w.Container();
  const bool pixelScale = c != nullptr && c->GetScaleMode() == ui::ScaleMode::kPixels;
  const double tpp = vertical ? ws.TwipsPerPixelY() : ws.TwipsPerPixelX();
  if (units == Units::kPixels) return pixelScale ? v : v * tpp;
  if (units == Units::kScaledPixels) {
    const double px = ScaledPixels(v, ToInt32(1440.0 / tpp));
    return pixelScale ? px : px * tpp;
  }
  return pixelScale ? v / tpp : v;
}

void SetIntrinsic(ui::Window& w, std::u16string_view type, const std::u16string& key, const PropValue& v) {
  FindIntrinsic(type, key)->set(w, v);
}

}  // namespace

int32_t ScaledPixels(double pixels96, int32_t dpi) { return ToInt32(pixels96 * dpi / 96.0); }

FormDescriptionError::FormDescriptionError(int32_t line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}

const ControlDescription* FormDescription::Find(std::u16string_view controlName, int32_t index) const {
  for (const ControlDescription& c : controls)
    if (EqualsNoCase(c.name, controlName) && c.index == index) return &c;
  return nullptr;
}

FormDescription LoadFormDescription(std::string_view text, const std::vector<UserControlType>& userTypes) {
  FormDescription out;
  bool haveForm = false;
  std::vector<int32_t> open;  // the last control at each level of indentation
  std::u16string all = FromUtf8(text);
  // An editor's byte-order mark is no part of the first line.
  if (!all.empty() && all[0] == u'\uFEFF') all.erase(0, 1);
  const std::vector<std::u16string> lines = Split(all, u"\n");
  int32_t lineNo = 0;
  for (const std::u16string& whole : lines) {
    ++lineNo;
    std::u16string_view line = whole;
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    size_t indent = 0;
    while (indent < line.size() && line[indent] == u' ') ++indent;
    if (indent == line.size() || line[indent] == u'#') continue;
    LineReader r(line.substr(indent), lineNo);
    if (line[indent] == u'\t') r.Fail("indent with spaces, not tabs");
    if (indent % 2 != 0) r.Fail("indent by two spaces a level");
    const size_t level = indent / 2;
    if (haveForm && line.substr(indent).starts_with(u"...")) {
      LineReader dots(line.substr(indent + 3), lineNo);
      ComputedControls c;
      c.name = dots.Word();
      c.line = lineNo;
      if (!dots.AtEnd()) dots.Fail("a line of three dots holds only a name");
      for (const ComputedControls& other : out.computed)
        if (EqualsNoCase(other.name, c.name)) dots.Fail("a second \"..." + ToUtf8(c.name) + "\"");
      if (level > open.size()) dots.Fail("indented with no control above to hold it");
      c.parent = level == 0 ? -1 : open[level - 1];
      if (c.parent >= 0) {
        const ControlDescription& holder = out.controls[static_cast<size_t>(c.parent)];
        if (!holder.IsUserControl() && holder.type != u"Frame" && holder.type != u"PictureBox")
          dots.Fail("a " + ToUtf8(holder.type) + " holds no controls");
      }
      c.before = out.controls.size();
      out.computed.push_back(std::move(c));
      continue;
    }
    const std::u16string type = r.Word();
    if (!haveForm) {
      if (type != u"Form" && type != u"UserControl")
        r.Fail("the first line is the form: Form <name> <width>,<height> ... (or UserControl <name> ...)");
      if (indent != 0) r.Fail("the form's line is not indented");
      out.userControl = type == u"UserControl";
      out.name = r.Word();
      if (r.NextIsNumber()) {
        out.clientWidth = r.Number();
        r.Expect(u',', "the form's width,height");
        out.clientHeight = r.Number();
      }
      out.props = ReadProps(r, type, nullptr, &out.units);
      if (out.userControl && !out.props.empty())
        r.Fail("a user control's own properties are set by its code");
      haveForm = true;
      continue;
    }
    ControlDescription c;
    c.type = type;
    c.line = lineNo;
    const UserControlType* user = nullptr;
    if (c.IsUserControl()) {
      for (const UserControlType& u : userTypes)
        if (u.name == ShortClassName(type)) user = &u;
      if (!user) r.Fail("unknown control \"" + ToUtf8(type) + "\"");
    } else if (std::find(std::begin(kIntrinsicTypes), std::end(kIntrinsicTypes), type) ==
               std::end(kIntrinsicTypes)) {
      r.Fail("unknown control \"" + ToUtf8(type) + "\"");
    }
    c.name = r.Word();
    if (r.Peek(u'(')) {
      r.Expect(u'(', "");
      c.index = r.Integer();
      r.Expect(u')', "a closing bracket after the index");
      if (c.index < 0) r.Fail("an index is 0 or more");
    }
    if (r.NextIsNumber()) {
      c.placed = true;
      c.left = r.Number();
      r.Expect(u',', "left,top");
      c.top = r.Number();
      if (r.Peek(u',')) {
        r.Expect(u',', "");
        c.width = r.Number();
        r.Expect(u',', "width,height");
        c.height = r.Number();
        c.sized = true;
      }
      r.EndOfValue();
    }
    if (type == u"Line" && c.placed && !c.sized) r.Fail("a line is placed by its two ends: x1,y1,x2,y2");
    c.props = ReadProps(r, type, user, nullptr, &c);
    if (level > open.size()) r.Fail("indented with no control above to hold it");
    open.resize(level);
    c.parent = level == 0 ? -1 : open.back();
    if (c.parent >= 0) {
      const ControlDescription& holder = out.controls[static_cast<size_t>(c.parent)];
      if (!holder.IsUserControl() && holder.type != u"Frame" && holder.type != u"PictureBox")
        r.Fail("a " + ToUtf8(holder.type) + " holds no controls");
    }
    open.push_back(static_cast<int32_t>(out.controls.size()));
    out.controls.push_back(std::move(c));
  }
  if (!haveForm) throw FormDescriptionError(lineNo, "the description names no form");
  return out;
}

void SetClientSize(ui::Form& form, double width, double height) {
  const ui::ScaleMode mode = form.GetScaleMode();
  form.SetScaleMode(ui::ScaleMode::kTwips);
  form.Move(form.Left(), form.Top(), width, height);
  form.Move(form.Left(), form.Top(), 2 * width - form.ScaleWidth(), 2 * height - form.ScaleHeight());
  form.SetScaleMode(mode);
}

void SetUpForm(ui::Form& form, const FormDescription& description, const ui::WindowSystem* ws) {
  for (const auto& [key, value] : description.props) SetIntrinsic(form, u"Form", key, value);
  if (description.clientWidth <= 0 || description.clientHeight <= 0) return;
  if (description.units == Units::kTwips) {
    SetClientSize(form, description.clientWidth, description.clientHeight);
    return;
  }
  if (ws == nullptr)
    throw PlatformError(kErrInvalidArgument,
                        "a size in pixels needs the screen's scale: " + ToUtf8(description.name));
  double width = description.clientWidth, height = description.clientHeight;
  if (description.units == Units::kScaledPixels) {
    width = ScaledPixels(width, ToInt32(1440.0 / ws->TwipsPerPixelX()));
    height = ScaledPixels(height, ToInt32(1440.0 / ws->TwipsPerPixelY()));
  }
  SetClientSize(form, width * ws->TwipsPerPixelX(), height * ws->TwipsPerPixelY());
}

namespace {

void MarkFloating(ui::Window& w, const ControlDescription& c) {
  if (auto* node = dynamic_cast<FormsNode*>(&w)) node->floating = c.floating;
}

}  // namespace

PlacedControls PlaceControls(ui::Form& form, const FormDescription& description, ui::WindowSystem& ws,
                             const MakeUserControl& make, const PlaceOptions& options) {
  if (description.userControl != (options.container != nullptr))
    throw PlatformError(kErrInvalidArgument,
                        description.userControl
                            ? "a user control's children need its frame: " + ToUtf8(description.name)
                            : "a window's description goes on its form: " + ToUtf8(description.name));
  // Null for a control not made, so that what it would hold is not made either.
  std::vector<ui::Window*> made(description.controls.size(), nullptr);
  size_t nextComputed = 0;
  const auto makeComputed = [&](size_t before) {
    for (; nextComputed < description.computed.size() && description.computed[nextComputed].before == before;
         ++nextComputed) {
      const ComputedControls& c = description.computed[nextComputed];
      if (!options.computed)
        throw PlatformError(kErrInvalidArgument, "the window's code makes no \"..." + ToUtf8(c.name) + "\"");
      ui::Window* in = c.parent < 0 ? options.container : made[static_cast<size_t>(c.parent)];
      if (c.parent < 0 || in != nullptr) options.computed(c.name, in);
    }
  };
  for (size_t k = 0; k < description.controls.size(); ++k) {
    makeComputed(k);
    const ControlDescription& c = description.controls[k];
    ui::Window* in = c.parent < 0 ? options.container : made[static_cast<size_t>(c.parent)];
    if ((c.parent >= 0 && in == nullptr) || (options.wanted && !options.wanted(c))) continue;
    const std::u16string_view t = c.type;
    auto place = [&](ui::Window& w) {
      if (!c.placed) return;
      const auto at = [&](double v, bool vertical) {
        return InContainer(w, ws, description.units, v, vertical);
      };
      if (t == u"Line") {
        dynamic_cast<ui::Line&>(w).SetEnds(at(c.left, false), at(c.top, true), at(c.width, false),
                                           at(c.height, true));
      } else if (!c.sized) {
        w.Move(at(c.left, false), at(c.top, true));
      } else if (description.units == Units::kScaledPixels) {
        // Each edge scaled on its own, so controls that touch at 96 dpi touch at any scale.
        const double left = at(c.left, false), top = at(c.top, true);
        w.Move(left, top, at(c.left + c.width, false) - left, at(c.top + c.height, true) - top);
      } else {
        w.Move(at(c.left, false), at(c.top, true), at(c.width, false), at(c.height, true));
      }
    };
    // A window's own controls are named in its scope, also those it places inside a user control.
    if (auto* forms = dynamic_cast<FormsForm*>(&form); forms && !description.userControl)
      forms->NameNextInFormScope();
    if (c.IsUserControl()) {
      ui::UserControl& frame = form.AddUserControl(c.name, c.type, in, c.index);
      MarkFloating(frame, c);
      place(frame);
      make(frame, c);
      made[k] = &frame;
      continue;
    }
    ui::Window* w = nullptr;
    if (t == u"Label") w = &form.AddLabel(c.name, in, c.index);
    if (t == u"Frame") w = &form.AddFrame(c.name, in, c.index);
    if (t == u"Shape") w = &form.AddShape(c.name, in, c.index);
    if (t == u"Line") w = &form.AddLine(c.name, in, c.index);
    if (t == u"PictureBox") w = &form.AddPictureBox(c.name, in, c.index);
    if (t == u"Image") w = &form.AddImage(c.name, in, c.index);
    if (t == u"RichTextBox") w = &form.AddRichTextBox(c.name, in, c.index);
    if (t == u"ComboBox") w = &form.AddComboBox(c.name, in, c.index);
    if (t == u"ListBox") w = &form.AddListBox(c.name, in, c.index);
    if (t == u"TreeView") w = &form.AddTreeView(c.name, in, c.index);
    if (t == u"TextField") {
      bool multiLine = false;
      for (const auto& [key, value] : c.props)
        if (EqualsNoCase(key, u"MultiLine")) multiLine = std::get<bool>(value);
      w = &form.AddTextField(c.name, multiLine, in, c.index);
    }
    if (w == nullptr) throw PlatformError(kErrInvalidArgument, "not a control type: " + ToUtf8(c.type));
    for (const auto& [key, value] : c.props) SetIntrinsic(*w, t, key, value);
    MarkFloating(*w, c);
    place(*w);
    made[k] = w;
  }
  makeComputed(description.controls.size());
  return PlacedControls(description, std::move(made));
}

PlacedControls PlaceChildren(ui::UserControl& frame, const FormDescription& description,
                             ui::WindowSystem& ws) {
  PlaceOptions options;
  options.container = &frame;
  return PlaceControls(frame.ParentForm(), description, ws, {}, options);
}

void SetWindowProperty(ui::Window& w, std::u16string_view key, const PropValue& value) {
  const IntrinsicProp* p = FindIntrinsic(u"*", key);
  if (p == nullptr) throw PlatformError(kErrInvalidArgument, "not a window property: " + ToUtf8(key));
  p->set(w, value);
}

ui::Window& PlacedControls::Get(std::u16string_view name, int32_t index) const {
  if (description_ != nullptr)
    for (size_t k = 0; k < windows_.size(); ++k) {
      const ControlDescription& c = description_->controls[k];
      if (windows_[k] != nullptr && EqualsNoCase(c.name, name) && c.index == index) return *windows_[k];
    }
  throw PlatformError(kErrInvalidArgument,
                      "no control " + ToUtf8(name) + " was made from the window's description");
}

}  // namespace tarnwick::forms
