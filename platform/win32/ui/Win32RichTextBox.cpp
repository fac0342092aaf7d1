#include "platform/win32/ui/Win32RichTextBox.h"

#include <richedit.h>

#include <algorithm>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/vbnum.h"
#include "platform/forms/FacePaint.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/win32/WinText.h"
#include "platform/win32/canvas/Win32Surface.h"
#include "platform/win32/ui/Win32WindowManager.h"

namespace tarnwick::win32 {

namespace ui = platform::ui;
using richtext::CharFormat;
using richtext::RichText;
using richtext::VerticalAlign;

namespace {

bool LooksLikeRtf(std::string_view s) {
  const size_t i = s.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos && s.substr(i, 5) == "{\\rtf";
}

// Paragraph ends as the control keeps them: CR, LF and CR LF all become a lone CR.
std::wstring ControlForm(std::u16string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      out += L'\r';
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += static_cast<wchar_t>(text[i]);
    }
  }
  return out;
}

std::u16string BoxForm(std::u16string_view controlText) {
  std::u16string out;
  out.reserve(controlText.size());
  for (char16_t c : controlText) {
    out += c;
    if (c == u'\r') out += u'\n';
  }
  return out;
}

CHARFORMAT2W EmptyFormat() {
  CHARFORMAT2W f{};
  f.cbSize = sizeof f;
  return f;
}

// Raised or lowered text without an explicit offset (a script) reads as a third of its size.
std::optional<int32_t> OffsetOf(const CHARFORMAT2W& f) {
  if (!(f.dwMask & CFM_OFFSET)) return std::nullopt;
  if (f.yOffset != 0) return f.yOffset;
  if ((f.dwMask & CFM_SUPERSCRIPT) != CFM_SUPERSCRIPT) return std::nullopt;
  if (f.dwEffects & CFE_SUPERSCRIPT) {
    if (!(f.dwMask & CFM_SIZE)) return std::nullopt;
    return static_cast<int32_t>(RoundHalfEven(f.yHeight / 3.0));
  }
  if (f.dwEffects & CFE_SUBSCRIPT) {
    if (!(f.dwMask & CFM_SIZE)) return std::nullopt;
    return -static_cast<int32_t>(RoundHalfEven(f.yHeight / 3.0));
  }
  return 0;
}

// A character's format as the control keeps it, over what the reader made of the control's RTF
// (which keeps what the control has no member for).
CharFormat Merged(CharFormat read, const CHARFORMAT2W& f, const std::u16string& farEast) {
  read.fontNameFarEast = farEast;
  if (f.dwMask & CFM_FACE) read.fontName = Narrow16(f.szFaceName);
  if (f.dwMask & CFM_SIZE) read.size = static_cast<float>(f.yHeight) / 20.0f;
  if (f.dwMask & CFM_BOLD) read.bold = (f.dwEffects & CFE_BOLD) != 0;
  if (f.dwMask & CFM_ITALIC) read.italic = (f.dwEffects & CFE_ITALIC) != 0;
  if (f.dwMask & CFM_COLOR)
    read.color =
        (f.dwEffects & CFE_AUTOCOLOR) ? richtext::kColorAutomatic : static_cast<int32_t>(f.crTextColor);
  if (f.dwMask & CFM_OFFSET) {
    read.position = static_cast<float>(f.yOffset) / 20.0f;
    if (f.yOffset != 0) read.vertical = VerticalAlign::kBaseline;
  }
  return read;
}

DWORD CALLBACK ReadOut(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  // Out of memory ends the stream with an error, inside the control.
  *done = 0;
  return Shielded(
      [&] {
        reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                       static_cast<size_t>(count));
        *done = count;
        return DWORD{0};
      },
      [] { return DWORD{1}; });
}

struct InSource {
  std::string_view bytes;
  size_t at = 0;
};

DWORD CALLBACK WriteIn(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto* source = reinterpret_cast<InSource*>(cookie);
  const size_t n = std::min(static_cast<size_t>(std::max<LONG>(count, 0)), source->bytes.size() - source->at);
  std::copy_n(source->bytes.data() + source->at, n, buffer);
  source->at += n;
  *done = static_cast<LONG>(n);
  return 0;
}

}  // namespace

Win32RichTextBox::Win32RichTextBox(forms::FormsEngine& engine, forms::FormsForm* form, std::u16string name,
                                   int32_t index, const wchar_t* controlClass)
    : FormsWindow(engine, u"RichTextWndClass", false, form, std::move(name), index),
      controlClass_(controlClass),
      farEastFont_(CharFormat{}.fontNameFarEast) {
  backColor_ = 0xFFFFFF;
  foreColor_ = 0;
}

Win32RichTextBox::~Win32RichTextBox() = default;

HWND Win32RichTextBox::CreateControl(HWND container, const ui::PixelRect& place, bool shown,
                                     HINSTANCE module) {
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL |
                      ES_WANTRETURN | (scrollBars_ ? WS_VSCROLL : 0) | (locked_ ? ES_READONLY : 0) |
                      (shown ? WS_VISIBLE : 0);
  const HWND hwnd = CreateWindowExW(border_ ? WS_EX_CLIENTEDGE : 0, controlClass_, L"", style, place.left,
                                    place.top, place.right - place.left, place.bottom - place.top, container,
                                    nullptr, module, nullptr);
  if (!hwnd) return nullptr;
  // Unicode RTF in and out, text of any length, and word of each change of the text.
  SendMessageW(hwnd, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  SendMessageW(hwnd, EM_SETEVENTMASK, 0, ENM_CHANGE);
  SendMessageW(hwnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(forms::FacePaint::Color(*this, backColor_)));
  hwnd_ = FromHwnd(hwnd);
  SetFont(font_);
  return hwnd;
}

HWND Win32RichTextBox::Control() const {
  const HWND hwnd = ToHwnd(hwnd_);
  if (!hwnd || !::IsWindow(hwnd)) throw PlatformError(kErrObjectNotSet, "the rich-text box has no window");
  return hwnd;
}

void Win32RichTextBox::BeginMessage() {
  passKey_.reset();
  passChar_.reset();
}

void Win32RichTextBox::OnKeyDown(int32_t vk, int16_t) { passKey_ = static_cast<WPARAM>(vk & 0xFFFF); }
void Win32RichTextBox::OnChar(char16_t ch) {
  // Tab moves between controls: the box keeps no tab character, on either platform.
  if (ch != u'\t') passChar_ = static_cast<WPARAM>(ch);
}

std::optional<WPARAM> Win32RichTextBox::LetThrough(UINT message, WPARAM wParam) const {
  // A KeyDown or KeyPress handler that set the key to 0 took it; one that changed it, changed it.
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) return passKey_;
  if (message == WM_CHAR) return passChar_;
  return wParam;
}

void Win32RichTextBox::ControlChanged() {
  if (quiet_ == 0) Changed();
}

void Win32RichTextBox::Changed() {
  if (Change) Change();
}

namespace {
// The box changes its control: the control's own word of it is not passed on.
class Quiet {
 public:
  explicit Quiet(int32_t& count) : count_(count) { ++count_; }
  ~Quiet() { --count_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int32_t& count_;
};
}  // namespace

// ---- text and positions

std::u16string Win32RichTextBox::ControlText() const {
  const HWND hwnd = Control();
  GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
  const auto n = SendMessageW(hwnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  if (n <= 0) return {};
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GETTEXTEX get{};
  get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  get.flags = GT_DEFAULT;
  get.codepage = 1200;
  const auto got =
      SendMessageW(hwnd, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, n)));
  // Some versions of the control hand paragraph ends out as CR LF.
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\n' && i > 0 && text[i - 1] == L'\r')) out += static_cast<char16_t>(text[i]);
  return out;
}

int32_t Win32RichTextBox::ToBox(const std::u16string& controlText, int32_t at) const {
  at = std::clamp(at, 0, static_cast<int32_t>(controlText.size()));
  return at + static_cast<int32_t>(std::count(controlText.begin(), controlText.begin() + at, u'\r'));
}

int32_t Win32RichTextBox::ToControl(const std::u16string& controlText, int32_t at) const {
  // A place between a CR and its LF is after the paragraph mark.
  int32_t box = 0, i = 0;
  const auto n = static_cast<int32_t>(controlText.size());
  for (; i < n && box < at; ++i) box += controlText[static_cast<size_t>(i)] == u'\r' ? 2 : 1;
  return i;
}

void Win32RichTextBox::SelectControl(int32_t start, int32_t end) const {
  CHARRANGE range{start, end};
  SendMessageW(Control(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

std::u16string Win32RichTextBox::Text() const { return BoxForm(ControlText()); }

void Win32RichTextBox::SetText(std::u16string_view text) {
  const HWND hwnd = Control();
  {
    Quiet quiet(quiet_);
    // The text takes the format the caret types with, never raised or lowered.
    CHARFORMAT2W typing = EmptyFormat();
    SendMessageW(hwnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&typing));
    typing.dwMask &= CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_COLOR | CFM_CHARSET;
    typing.dwMask |= CFM_OFFSET | CFM_SUPERSCRIPT;
    typing.dwEffects &= ~(CFE_SUPERSCRIPT | CFE_SUBSCRIPT);
    typing.yOffset = 0;
    SETTEXTEX set{ST_DEFAULT, 1200};
    SendMessageW(hwnd, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(L""));
    SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&typing));
    const std::wstring wide = ControlForm(text);
    // Replaced as a selection, so text that looks like RTF stays text.
    SendMessageW(hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&typing));
    SelectControl(0, 0);
  }
  Changed();
}

int32_t Win32RichTextBox::SelStart() const {
  CHARRANGE range{};
  SendMessageW(Control(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return ToBox(ControlText(), std::min(range.cpMin, range.cpMax));
}

int32_t Win32RichTextBox::SelLength() const {
  CHARRANGE range{};
  SendMessageW(Control(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  const std::u16string text = ControlText();
  return ToBox(text, std::max(range.cpMin, range.cpMax)) - ToBox(text, std::min(range.cpMin, range.cpMax));
}

void Win32RichTextBox::SetSelStart(int32_t v) {
  const std::u16string text = ControlText();
  const int32_t at = ToControl(text, v);
  SelectControl(at, at);
}

void Win32RichTextBox::SetSelLength(int32_t v) {
  CHARRANGE range{};
  SendMessageW(Control(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  const std::u16string text = ControlText();
  const int32_t start = std::min(range.cpMin, range.cpMax);
  const int32_t boxStart = ToBox(text, start);
  const int32_t boxLength = static_cast<int32_t>(BoxForm(text).size());
  SelectControl(start, ToControl(text, boxStart + std::clamp(v, 0, boxLength - boxStart)));
}

std::u16string Win32RichTextBox::SelText() const {
  const std::u16string box = Text();
  const int32_t start = SelStart();
  return box.substr(static_cast<size_t>(start), static_cast<size_t>(SelLength()));
}

void Win32RichTextBox::SetSelText(std::u16string_view text) {
  {
    Quiet quiet(quiet_);
    const std::wstring wide = ControlForm(text);
    SendMessageW(Control(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  Changed();
}

// ---- RTF

std::string Win32RichTextBox::StreamOut(bool selection) const {
  std::string out;
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
  stream.pfnCallback = ReadOut;
  SendMessageW(Control(), EM_STREAMOUT, SF_RTF | (selection ? SFF_SELECTION : 0),
               reinterpret_cast<LPARAM>(&stream));
  if (stream.dwError != 0)
    throw PlatformError(kErrObjectNotSet, "the rich-text box could not write its content");
  return out;
}

bool Win32RichTextBox::StreamIn(std::string_view rtf, bool selection) {
  InSource source{rtf};
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
  stream.pfnCallback = WriteIn;
  SendMessageW(Control(), EM_STREAMIN, SF_RTF | (selection ? SFF_SELECTION : 0),
               reinterpret_cast<LPARAM>(&stream));
  return stream.dwError == 0;
}

void Win32RichTextBox::KeepFormats(const RichText& read, int32_t from) {
  // Positions of the reader's text are the control's (both end paragraphs with a lone CR), unless
  // the control read the document otherwise; its own last paragraph mark may take the reader's.
  const std::u16string text = ControlText();
  const auto holds = [&](std::u16string_view piece) {
    return from >= 0 && static_cast<size_t>(from) + piece.size() <= text.size() &&
           std::u16string_view(text).substr(static_cast<size_t>(from), piece.size()) == piece;
  };
  std::u16string_view part = read.text;
  if (!holds(part) && !part.empty() && part.back() == u'\r') part.remove_suffix(1);
  if (!holds(part)) return;
  int32_t at = from;
  for (const richtext::RichRun& run : read.runs) {
    CHARFORMAT2W f = EmptyFormat();
    f.dwMask = CFM_OFFSET | CFM_SUPERSCRIPT | CFM_FACE;
    f.yOffset = static_cast<LONG>(RoundHalfEven(run.format.position * 20));
    const std::wstring face = Wide(std::u16string_view(run.format.fontName).substr(0, LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), f.szFaceName);
    f.dwEffects = run.format.vertical == VerticalAlign::kSuperscript ? CFE_SUPERSCRIPT
                  : run.format.vertical == VerticalAlign::kSubscript ? CFE_SUBSCRIPT
                                                                     : 0;
    SelectControl(at, at + run.length);
    SendMessageW(Control(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    at += run.length;
  }
}

bool Win32RichTextBox::HoldsText(std::u16string_view text) const {
  const std::u16string control = ControlText();
  // The control ends every document with a paragraph mark of its own.
  return control == text || control + u'\r' == text || control == std::u16string(text) + u'\r';
}

void Win32RichTextBox::EachFormat(int32_t from, int32_t to,
                                  const std::function<void(int32_t, const CHARFORMAT2W&)>& visit) const {
  const HWND hwnd = Control();
  Quiet quiet(quiet_);
  CHARRANGE kept{};
  SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
  CHARFORMAT2W typing = EmptyFormat();
  SendMessageW(hwnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&typing));
  POINT scroll{};
  SendMessageW(hwnd, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  // Turning drawing back on shows a window, so a hidden one is left as it is.
  const bool shown = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown) SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
  for (int32_t i = from; i < to; ++i) {
    SelectControl(i, i + 1);
    CHARFORMAT2W f = EmptyFormat();
    SendMessageW(hwnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    visit(i, f);
  }
  SendMessageW(hwnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
  if (kept.cpMin == kept.cpMax)
    SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&typing));
  SendMessageW(hwnd, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
  if (shown) {
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

RichText Win32RichTextBox::Read(bool selection) const {
  const HWND hwnd = Control();
  RichText read = richtext::RtfReader(codePage_).Read(StreamOut(selection));
  CHARRANGE kept{};
  SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
  const int32_t from = selection ? std::min(kept.cpMin, kept.cpMax) : 0;
  const std::u16string whole = ControlText();
  const std::u16string text =
      selection
          ? whole.substr(static_cast<size_t>(std::min<int32_t>(from, static_cast<int32_t>(whole.size()))),
                         static_cast<size_t>(std::abs(kept.cpMax - kept.cpMin)))
          : whole;
  // The control ends every document with a paragraph mark of its own, which is not the text's.
  if (read.text.size() == text.size() + 1 && read.text.back() == u'\r')
    read = read.Slice(0, read.Length() - 1);
  if (read.text != text) return read;
  // Each character's format as the control keeps it: its RTF has sizes and offsets in half
  // points, where the control keeps twips.
  EachFormat(from, from + read.Length(), [&](int32_t at, const CHARFORMAT2W& f) {
    read.SetFormat(at - from, at - from + 1, Merged(read.FormatAt(at - from), f, farEastFont_));
  });
  read.Normalize();
  return read;
}

std::string Win32RichTextBox::TextRTF() const {
  RichText whole = Read(false);
  // The box's own last paragraph mark ends the document, as the control writes it.
  CharFormat last;
  if (whole.Length() > 0) {
    last = whole.FormatAt(whole.Length() - 1);
  } else {
    CHARFORMAT2W typing = EmptyFormat();
    SendMessageW(Control(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&typing));
    last = Merged(CharFormat{}, typing, farEastFont_);
  }
  whole.Append(u"\r", last);
  return richtext::RtfWriter(codePage_).Write(whole);
}

void Win32RichTextBox::SetTextRTF(std::string_view rtf) {
  if (!LooksLikeRtf(rtf)) {
    SetText(codePage_.FromAnsi(rtf));
    return;
  }
  // A damaged document is refused whole (the reader says where), and the box keeps what it had.
  const RichText read = richtext::RtfReader(codePage_).Read(rtf);
  {
    Quiet quiet(quiet_);
    const std::string before = StreamOut(false);
    if (!StreamIn(rtf, false)) {
      StreamIn(before, false);
      throw PlatformError(kErrInvalidArgument, "the rich-text box could not read the RTF");
    }
    if (!read.fields.empty() && !HoldsText(read.text)) {
      // A control that drops fields' results (a condition over an equation's sign) gets them as
      // plain text, which the box holds on every platform (it keeps no field).
      RichText results = read;
      results.fields.clear();
      if (!StreamIn(richtext::RtfWriter(codePage_).Write(results), false)) StreamIn(rtf, false);
    }
    KeepFormats(read, 0);
    if (read.Length() > 0) farEastFont_ = read.FormatAt(0).fontNameFarEast;
    SelectControl(0, 0);
  }
  Changed();
}

std::string Win32RichTextBox::SelRTF() const { return richtext::RtfWriter(codePage_).Write(Read(true)); }

// ---- the selection's format

namespace {

CHARFORMAT2W SelectionFormat(HWND hwnd) {
  CHARFORMAT2W f = EmptyFormat();
  SendMessageW(hwnd, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
  return f;
}

void SetSelectionFormat(HWND hwnd, CHARFORMAT2W f) {
  SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
}

}  // namespace

std::optional<int32_t> Win32RichTextBox::SelCharOffset() const {
  const HWND hwnd = Control();
  CHARRANGE range{};
  SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  const int32_t from = std::min(range.cpMin, range.cpMax), to = std::max(range.cpMin, range.cpMax);
  if (to - from <= 1) return OffsetOf(SelectionFormat(hwnd));
  // Not every version of the control says when the offsets of a selection differ.
  std::optional<std::optional<int32_t>> common;
  EachFormat(from, to, [&](int32_t, const CHARFORMAT2W& f) {
    const std::optional<int32_t> offset = OffsetOf(f);
    if (!common)
      common = offset;
    else if (*common != offset)
      common = std::optional<int32_t>{};
  });
  return common.value_or(std::nullopt);
}

void Win32RichTextBox::SetSelCharOffset(int32_t twips) {
  CHARFORMAT2W f = EmptyFormat();
  f.dwMask = CFM_OFFSET | CFM_SUPERSCRIPT;  // CFM_SUPERSCRIPT covers the subscript too
  f.yOffset = twips;
  Quiet quiet(quiet_);
  SetSelectionFormat(Control(), f);
}

std::optional<double> Win32RichTextBox::SelFontSize() const {
  const CHARFORMAT2W f = SelectionFormat(Control());
  if (!(f.dwMask & CFM_SIZE)) return std::nullopt;
  // As single precision, as the other platform's box keeps sizes.
  return static_cast<float>(f.yHeight / 20.0);
}

void Win32RichTextBox::SetSelFontSize(double points) {
  if (!(points >= 1 && points <= 1638)) throw PlatformError(kErrInvalidArgument, "Invalid property value");
  CHARFORMAT2W f = EmptyFormat();
  f.dwMask = CFM_SIZE;
  // The control keeps sizes in whole twips.
  f.yHeight = static_cast<LONG>(RoundHalfEven(points * 20));
  Quiet quiet(quiet_);
  SetSelectionFormat(Control(), f);
}

std::optional<std::u16string> Win32RichTextBox::SelFontName() const {
  const CHARFORMAT2W f = SelectionFormat(Control());
  if (!(f.dwMask & CFM_FACE)) return std::nullopt;
  return Narrow16(f.szFaceName);
}

void Win32RichTextBox::SetSelFontName(std::u16string_view name) {
  CHARFORMAT2W f = EmptyFormat();
  f.dwMask = CFM_FACE;
  const std::wstring wide = Wide(name.substr(0, LF_FACESIZE - 1));
  std::copy(wide.begin(), wide.end(), f.szFaceName);
  Quiet quiet(quiet_);
  SetSelectionFormat(Control(), f);
}

std::optional<bool> Win32RichTextBox::SelBold() const {
  const CHARFORMAT2W f = SelectionFormat(Control());
  if (!(f.dwMask & CFM_BOLD)) return std::nullopt;
  return (f.dwEffects & CFE_BOLD) != 0;
}

void Win32RichTextBox::SetSelBold(bool v) {
  CHARFORMAT2W f = EmptyFormat();
  f.dwMask = CFM_BOLD;
  f.dwEffects = v ? CFE_BOLD : 0;
  Quiet quiet(quiet_);
  SetSelectionFormat(Control(), f);
}

std::optional<platform::ColorRef> Win32RichTextBox::SelColor() const {
  const CHARFORMAT2W f = SelectionFormat(Control());
  if (!(f.dwMask & CFM_COLOR)) return std::nullopt;
  return (f.dwEffects & CFE_AUTOCOLOR) ? platform::ColorRef{0}
                                       : static_cast<platform::ColorRef>(f.crTextColor);
}

void Win32RichTextBox::SetSelColor(platform::ColorRef c) {
  CHARFORMAT2W f = EmptyFormat();
  f.dwMask = CFM_COLOR;
  f.crTextColor = static_cast<COLORREF>(c & 0xFFFFFF);
  Quiet quiet(quiet_);
  SetSelectionFormat(Control(), f);
}

// ---- the control's look

void Win32RichTextBox::SetFont(const platform::Font& f) {
  FormsWindow::SetFont(f);
  const HWND hwnd = ToHwnd(hwnd_);
  if (!hwnd || !::IsWindow(hwnd)) return;  // set when the control is made
  // The control's font applies to the whole content and to what is typed next.
  CHARFORMAT2W format = EmptyFormat();
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC;
  const std::wstring face = Wide(std::u16string_view(f.family).substr(0, LF_FACESIZE - 1));
  std::copy(face.begin(), face.end(), format.szFaceName);
  format.yHeight = static_cast<LONG>(RoundHalfEven(f.size * 20));
  format.dwEffects = (f.bold ? CFE_BOLD : 0) | (f.italic ? CFE_ITALIC : 0);
  Quiet quiet(quiet_);
  SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  SendMessageW(hwnd, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void Win32RichTextBox::SetBackColor(platform::ColorRef c) {
  FormsWindow::SetBackColor(c);
  if (const HWND hwnd = ToHwnd(hwnd_); hwnd && ::IsWindow(hwnd))
    SendMessageW(hwnd, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(forms::FacePaint::Color(*this, c)));
}

void Win32RichTextBox::SetLocked(bool v) {
  locked_ = v;
  if (const HWND hwnd = ToHwnd(hwnd_); hwnd && ::IsWindow(hwnd)) SendMessageW(hwnd, EM_SETREADONLY, v, 0);
}

void Win32RichTextBox::SetHasBorder(bool v) {
  border_ = v;
  const HWND hwnd = ToHwnd(hwnd_);
  if (!hwnd || !::IsWindow(hwnd)) return;
  const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, v ? (ex | WS_EX_CLIENTEDGE) : (ex & ~WS_EX_CLIENTEDGE));
  ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32RichTextBox::SetScrollBars(bool v) {
  scrollBars_ = v;
  if (const HWND hwnd = ToHwnd(hwnd_); hwnd && ::IsWindow(hwnd))
    SendMessageW(hwnd, EM_SHOWSCROLLBAR, SB_VERT, v);
}

ui::PixelRect Win32RichTextBox::NonClient() const {
  return border_ ? ui::PixelRect{2, 2, 2, 2} : ui::PixelRect{};
}

void Win32RichTextBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  const platform::RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, forms::FacePaint::Color(*this, backColor_));
  const ui::PixelRect nc = NonClient();
  const platform::RectI client{r.left + nc.left, r.top + nc.top, r.right - nc.right, r.bottom - nc.bottom};
  auto* surface = dynamic_cast<Win32Surface*>(&s);
  const HWND hwnd = ToHwnd(hwnd_);
  if (surface && hwnd && ::IsWindow(hwnd) && !client.IsEmpty()) {
    // The control paints its client area, as it shows on the screen, into the surface's device
    // context (a DIB section) at the client area's place.
    const HDC dc = surface->dc();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    SetViewportOrgEx(dc, client.left, client.top, nullptr);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    RestoreDC(dc, saved);
    GdiFlush();
  }
  if (border_) forms::FacePaint::SunkenEdge(s, r);
}

}  // namespace tarnwick::win32
