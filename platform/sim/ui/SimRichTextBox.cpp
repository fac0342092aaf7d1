#include "platform/sim/ui/SimRichTextBox.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/clipboard.h"
#include "platform/forms/FacePaint.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowManager.h"

namespace tarnwick::sim {

using namespace platform::ui;

// The content as the box holds it: a paragraph ends in CR LF, both counted by positions, so Text
// and the selection agree; RTF read or written goes through the codec with CR alone.
struct SimRichTextBox::Model {
  RichText doc;
  CharFormat typing;  // what the caret types with
};

namespace {

// Raised or lowered text without an explicit offset (\super, \sub) reads as a third of the size.
int32_t OffsetTwips(const CharFormat& f) {
  if (f.position != 0) return static_cast<int32_t>(RoundHalfEven(f.position * 20));
  if (f.vertical == VerticalAlign::kSuperscript) return static_cast<int32_t>(RoundHalfEven(f.size * 20 / 3));
  if (f.vertical == VerticalAlign::kSubscript) return -static_cast<int32_t>(RoundHalfEven(f.size * 20 / 3));
  return 0;
}

// Paragraph ends: CR, LF and CR LF all become CR LF.
RichText ToBox(const RichText& in) {
  RichText out;
  out.paragraphs = in.paragraphs;
  out.pictures = in.pictures;
  out.shapes = in.shapes;
  out.runs.clear();
  std::vector<ParaFormat> paras = in.paragraphs;
  int32_t at = 0;
  for (const RichRun& run : in.runs) {
    std::u16string part;
    std::u16string_view src = std::u16string_view(in.text).substr(at, run.length);
    for (size_t i = 0; i < src.size(); ++i) {
      if (src[i] == u'\r') {
        part += u"\r\n";
        if (i + 1 < src.size() && src[i + 1] == u'\n') ++i;
      } else {
        part += src[i];
      }
    }
    out.text += part;
    if (!part.empty()) out.runs.push_back({static_cast<int32_t>(part.size()), run.format});
    at += run.length;
  }
  out.Normalize();
  out.paragraphs = paras;
  return out;
}

RichText FromBox(const RichText& in) {
  RichText out;
  int32_t at = 0;
  for (const RichRun& run : in.runs) {
    std::u16string part;
    std::u16string_view src = std::u16string_view(in.text).substr(at, run.length);
    for (size_t i = 0; i < src.size(); ++i)
      if (!(src[i] == u'\n' &&
            ((i > 0 && src[i - 1] == u'\r') || (i == 0 && at > 0 && in.text[at - 1] == u'\r'))))
        part += src[i];
    out.text += part;
    if (!part.empty()) out.runs.push_back({static_cast<int32_t>(part.size()), run.format});
    at += run.length;
  }
  out.Normalize();
  out.paragraphs = in.paragraphs;
  out.pictures = in.pictures;
  out.shapes = in.shapes;
  return out;
}

RichText Plain(std::u16string_view text, const CharFormat& format) {
  std::u16string norm;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      norm += u'\r';
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      norm += text[i];
    }
  }
  RichText rt;
  rt.Append(norm, format);
  return ToBox(rt);
}

// The font a run is drawn in: sub- and superscripts at two thirds of their size, as Word draws them.
platform::Font DrawnFont(const CharFormat& f, int32_t charset) {
  const bool script = f.vertical != VerticalAlign::kBaseline;
  return platform::Font{f.fontName,
                        script ? f.size * 2 / 3 : f.size,
                        platform::FontUnit::kPoint,
                        f.bold,
                        f.italic,
                        f.underline != 0,
                        charset};
}

// How far a run is drawn above its line's baseline, in pixels of a screen of `dpi`, as the
// Windows control scales it with the screen. A subscript without an explicit offset drops by the
// seventh of an em that Windows fonts give their subscripts, not by the third its offset reads as:
// lowered that far, a formula's counts would fall out of a line spaced as the Windows control
// spaces it.
int32_t DrawnRise(const CharFormat& f, int32_t dpi) {
  if (f.position == 0 && f.vertical == VerticalAlign::kSubscript)
    return -static_cast<int32_t>(RoundHalfEven(f.size * 20 / 7 * dpi / 1440.0));
  return static_cast<int32_t>(RoundHalfEven(OffsetTwips(f) * dpi / 1440.0));
}

// Lines are spaced as the Windows control spaces them, by the Windows fonts' ascents and descents.
// A canvas without them gives each line the height of its text's cell.
SimFonts::LineMetrics LineOf(const platform::Canvas* canvas, const platform::Font& font) {
  if (const auto* sim = dynamic_cast<const SimCanvas*>(canvas)) return sim->fonts().Line(font);
  const int32_t cell = canvas != nullptr ? canvas->TextExtent(u"Ag", font).cy : 0;
  return {cell, 0, cell};
}

// A line's room above and below its baseline. Raised text makes room over the line, so it is not
// cut at the box's top or drawn into the line above; lowered text hangs into the gap under the
// line, as the Windows control draws subscripts, so a formula's counts do not push its lines apart.
struct LineBox {
  int32_t above = 0;
  int32_t below = 0;
  void Take(const SimFonts::LineMetrics& m, int32_t rise) {
    above = std::max(above, m.ascent + rise);
    if (rise >= 0) below = std::max(below, m.descent - rise);
  }
};

bool LooksLikeRtf(std::string_view s) {
  size_t i = s.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos && s.substr(i, 5) == "{\\rtf";
}

}  // namespace

SimRichTextBox::SimRichTextBox(forms::FormsEngine& engine, forms::FormsForm* form, std::u16string name,
                               int32_t index, SimWindowManager& windows)
    : FormsWindow(engine, u"RichTextWndClass", false, form, std::move(name), index),
      windows_(windows),
      model_(std::make_unique<Model>()) {
  backColor_ = 0xFFFFFF;
  foreColor_ = 0;
  model_->typing.fontName = font_.family;
  model_->typing.size = font_.size;
  model_->typing.bold = font_.bold;
  model_->typing.italic = font_.italic;
}

SimRichTextBox::~SimRichTextBox() = default;

void SimRichTextBox::Changed() {
  if (Change) Change();
}

void SimRichTextBox::SetFont(const platform::Font& f) {
  FormsWindow::SetFont(f);
  // The control's font applies to the whole content, as in the forms engine.
  CharFormat& t = model_->typing;
  t.fontName = f.family;
  t.size = f.size;
  t.bold = f.bold;
  t.italic = f.italic;
  for (RichRun& run : model_->doc.runs) {
    run.format.fontName = f.family;
    run.format.size = f.size;
    run.format.bold = f.bold;
    run.format.italic = f.italic;
  }
  model_->doc.Normalize();
}

std::u16string SimRichTextBox::Text() const { return model_->doc.text; }

void SimRichTextBox::Replace(int32_t start, int32_t length, const RichText& part) {
  const RichText& doc = model_->doc;
  RichText next = doc.Slice(0, start);
  next.Append(part);
  next.Append(doc.Slice(start + length, doc.Length()));
  next.Normalize();
  model_->doc = std::move(next);
}

void SimRichTextBox::SetText(std::u16string_view text) {
  // Plain text is never raised or lowered, even when the caret last stood after a subscript.
  CharFormat& t = model_->typing;
  t.vertical = VerticalAlign::kBaseline;
  t.position = 0;
  model_->doc = Plain(text, t);
  selStart_ = 0;
  selLength_ = 0;
  Changed();
}

std::string SimRichTextBox::TextRTF() const {
  // The box's own last paragraph mark ends the document, as the control writes it.
  RichText whole = FromBox(model_->doc);
  whole.Append(u"\r", whole.Length() > 0 ? whole.FormatAt(whole.Length() - 1) : model_->typing);
  return RtfWriter(windows_.codePage()).Write(whole);
}

void SimRichTextBox::SetTextRTF(std::string_view rtf) {
  if (!LooksLikeRtf(rtf)) {
    SetText(windows_.codePage().FromAnsi(rtf));
    return;
  }
  // A damaged document is refused whole; the box keeps what it had.
  RichText read = RtfReader(windows_.codePage()).Read(rtf);
  // The last paragraph mark of a document is the box's own, not a line of its text.
  if (read.Length() > 0 && read.text.back() == u'\r') read = read.Slice(0, read.Length() - 1);
  model_->doc = ToBox(read);
  selStart_ = 0;
  selLength_ = 0;
  if (model_->doc.Length() > 0) model_->typing = model_->doc.FormatAt(0);
  Changed();
}

std::string SimRichTextBox::SelRTF() const {
  return RtfWriter(windows_.codePage()).Write(FromBox(model_->doc.Slice(selStart_, selStart_ + selLength_)));
}

void SimRichTextBox::SetSelRTF(std::string_view rtf) {
  if (!LooksLikeRtf(rtf)) {
    SetSelText(windows_.codePage().FromAnsi(rtf));
    return;
  }
  RichText part = ToBox(RtfReader(windows_.codePage()).Read(rtf));
  Replace(selStart_, selLength_, part);
  selStart_ += part.Length();
  selLength_ = 0;
  Changed();
}

void SimRichTextBox::SetSelStart(int32_t v) {
  selStart_ = std::clamp(v, 0, model_->doc.Length());
  selLength_ = 0;
  activeAtStart_ = false;
  if (selStart_ > 0)
    model_->typing = model_->doc.FormatAt(selStart_ - 1);
  else if (model_->doc.Length() > 0)
    model_->typing = model_->doc.FormatAt(0);
}

void SimRichTextBox::SetSelLength(int32_t v) {
  selLength_ = std::clamp(v, 0, model_->doc.Length() - selStart_);
}

std::u16string SimRichTextBox::SelText() const { return model_->doc.text.substr(selStart_, selLength_); }

void SimRichTextBox::SetSelText(std::u16string_view text) {
  RichText part = Plain(text, model_->typing);
  Replace(selStart_, selLength_, part);
  selStart_ += part.Length();
  selLength_ = 0;
  Changed();
}

namespace {
template <class T, class Get>
std::optional<T> Common(const RichText& doc, const CharFormat& typing, int32_t start, int32_t length,
                        Get get) {
  if (length == 0) return get(typing);
  T first = get(doc.FormatAt(start));
  for (int32_t i = start + 1; i < start + length; ++i)
    if (!(get(doc.FormatAt(i)) == first)) return std::nullopt;
  return first;
}
}  // namespace

void SimRichTextBox::ApplyFormat(const std::function<void(CharFormat&)>& change) {
  if (selLength_ == 0) {
    change(model_->typing);
    return;
  }
  RichText& doc = model_->doc;
  std::vector<RichRun> out;
  int32_t at = 0;
  int32_t end = selStart_ + selLength_;
  for (const RichRun& run : doc.runs) {
    int32_t runEnd = at + run.length;
    int32_t a = std::max(at, selStart_), b = std::min(runEnd, end);
    if (a >= b) {
      out.push_back(run);
    } else {
      if (a > at) out.push_back({a - at, run.format});
      CharFormat f = run.format;
      change(f);
      out.push_back({b - a, f});
      if (runEnd > b) out.push_back({runEnd - b, run.format});
    }
    at = runEnd;
  }
  doc.runs = std::move(out);
  doc.Normalize();
}

std::optional<int32_t> SimRichTextBox::SelCharOffset() const {
  return Common<int32_t>(model_->doc, model_->typing, selStart_, selLength_, OffsetTwips);
}
void SimRichTextBox::SetSelCharOffset(int32_t twips) {
  ApplyFormat([&](CharFormat& f) {
    f.vertical = VerticalAlign::kBaseline;
    f.position = twips / 20.0f;
  });
}

std::optional<double> SimRichTextBox::SelFontSize() const {
  return Common<double>(model_->doc, model_->typing, selStart_, selLength_,
                        [](const CharFormat& f) { return static_cast<double>(f.size); });
}
void SimRichTextBox::SetSelFontSize(double points) {
  if (!(points >= 1 && points <= 1638)) throw PlatformError(kErrInvalidArgument, "Invalid property value");
  // The control keeps sizes in whole twips.
  float size = static_cast<float>(RoundHalfEven(points * 20) / 20);
  ApplyFormat([&](CharFormat& f) { f.size = size; });
}

std::optional<std::u16string> SimRichTextBox::SelFontName() const {
  return Common<std::u16string>(model_->doc, model_->typing, selStart_, selLength_,
                                [](const CharFormat& f) { return f.fontName; });
}
void SimRichTextBox::SetSelFontName(std::u16string_view name) {
  ApplyFormat([&](CharFormat& f) { f.fontName = name; });
}

std::optional<bool> SimRichTextBox::SelBold() const {
  return Common<bool>(model_->doc, model_->typing, selStart_, selLength_,
                      [](const CharFormat& f) { return f.bold; });
}
void SimRichTextBox::SetSelBold(bool v) {
  ApplyFormat([&](CharFormat& f) { f.bold = v; });
}

std::optional<platform::ColorRef> SimRichTextBox::SelColor() const {
  return Common<platform::ColorRef>(
      model_->doc, model_->typing, selStart_, selLength_, [](const CharFormat& f) {
        return f.color == kColorAutomatic ? platform::ColorRef{0} : static_cast<platform::ColorRef>(f.color);
      });
}
void SimRichTextBox::SetSelColor(platform::ColorRef c) {
  ApplyFormat([&](CharFormat& f) { f.color = c; });
}

int32_t SimRichTextBox::CharAt(int32_t x, int32_t y, bool under) const {
  const platform::Canvas* canvas = engine_.canvas();
  const RichText& doc = model_->doc;
  if (canvas == nullptr || doc.Length() == 0) return 0;
  const PixelRect nc = NonClient();
  x -= nc.left + 1;
  y -= nc.top + 1;
  // Lines at CR LF, spaced as painted.
  const SimFonts::LineMetrics plain = LineOf(canvas, font_);
  struct Line {
    int32_t start = 0;
    LineBox box;
  };
  const LineBox empty{plain.ascent, plain.descent};
  std::vector<Line> lines{{0, empty}};
  const auto fontOf = [&](const CharFormat& f) { return DrawnFont(f, font_.charset); };
  for (int32_t i = 0; i < doc.Length(); ++i) {
    const char16_t c = doc.text[static_cast<size_t>(i)];
    if (c == u'\n') {
      lines.push_back({i + 1, empty});
      continue;
    }
    if (c == u'\r') continue;
    const CharFormat& f = doc.FormatAt(i);
    const int32_t rise = DrawnRise(f, engine_.Dpi());
    lines.back().box.Take(LineOf(canvas, fontOf(f)), rise);
  }
  size_t line = 0;
  for (int32_t top = 0; line + 1 < lines.size(); ++line) {
    top += lines[line].box.above + lines[line].box.below;
    if (y < top) break;
  }
  // Within the line: the boundary nearest x, each character measured in its own font.
  const int32_t end = line + 1 < lines.size() ? lines[line + 1].start - 2 : doc.Length();
  int32_t at = lines[line].start, penX = 0;
  for (; at < end; ++at) {
    const int32_t w = canvas
                          ->TextExtent(std::u16string_view(doc.text).substr(static_cast<size_t>(at), 1),
                                       fontOf(doc.FormatAt(at)))
                          .cx;
    if (x < penX + (under ? w : w / 2)) break;
    penX += w;
  }
  return at;
}

void SimRichTextBox::ExtendTo(int32_t active) {
  const int32_t anchor = activeAtStart_ ? selStart_ + selLength_ : selStart_;
  active = std::clamp(active, 0, model_->doc.Length());
  selStart_ = std::min(anchor, active);
  selLength_ = std::abs(active - anchor);
  activeAtStart_ = active < anchor;
}

void SimRichTextBox::SelectWordAt(int32_t at) {
  // A word is a run of letters and digits (an ideograph counts alone); anything else is
  // selected by itself.
  const std::u16string& t = model_->doc.text;
  const auto word = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
  };
  const int32_t n = static_cast<int32_t>(t.size());
  if (n == 0) return;
  at = std::clamp(at, 0, n - 1);
  int32_t a = at, b = at + 1;
  if (word(t[static_cast<size_t>(at)])) {
    while (a > 0 && word(t[static_cast<size_t>(a - 1)])) --a;
    while (b < n && word(t[static_cast<size_t>(b)])) ++b;
  }
  SetSelStart(a);
  SetSelLength(b - a);
}

intptr_t SimRichTextBox::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == msg::kLButtonDown || message == msg::kMouseMove || message == msg::kLButtonUp ||
      message == msg::kLButtonDblClk) {
    const int32_t px = static_cast<int16_t>(lParam & 0xFFFF),
                  py = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    const bool shift = (engine_.native().ShiftState() & kShiftMask) != 0;
    if (message == msg::kLButtonDown) {
      // A press places the caret (Shift: extends the selection to it); a drag selects from there.
      if (shift)
        ExtendTo(CharAt(px, py));
      else
        SetSelStart(CharAt(px, py));
      dragging_ = true;
    } else if (message == msg::kMouseMove) {
      if (dragging_ && (engine_.native().ButtonState() & kLeftButton) != 0) ExtendTo(CharAt(px, py));
    } else if (message == msg::kLButtonUp) {
      dragging_ = false;
    } else {
      SelectWordAt(CharAt(px, py, true));
      dragging_ = false;
    }
    return FormsNode::DefaultProc(message, wParam, lParam);
  }
  if (message == msg::kCopy) {
    if (selLength_ == 0) return 0;
    auto& clip = windows_.clipboard();
    clip.Clear();
    clip.SetRtf(SelRTF());
    clip.SetText(SelText());
    return 0;
  }
  if (message == msg::kPaste) {
    if (locked_) return 0;
    auto& clip = windows_.clipboard();
    // The richest format first; rich text that cannot be read falls back to the plain text.
    if (auto rtf = clip.GetRtf()) {
      bool pasted = ResumeNext([&] { SetSelRTF(*rtf); });
      if (pasted) return 0;
    }
    if (auto text = clip.GetText()) SetSelText(*text);
    return 0;
  }
  return FormsNode::DefaultProc(message, wParam, lParam);
}

void SimRichTextBox::OnKeyDown(int32_t vkCode, int16_t shift) {
  int32_t len = model_->doc.Length();
  const std::u16string& t = model_->doc.text;
  if ((shift & kShiftMask) != 0) {
    // Shift with a caret key moves the selection's active end a character, or to an end.
    const int32_t active = activeAtStart_ ? selStart_ : selStart_ + selLength_;
    int32_t to = active;
    switch (vkCode) {
      case vk::kLeft:
        to = active - (active >= 2 && t[active - 1] == u'\n' && t[active - 2] == u'\r' ? 2 : 1);
        break;
      case vk::kRight:
        to = active + (active + 1 < len && t[active] == u'\r' && t[active + 1] == u'\n' ? 2 : 1);
        break;
      case vk::kHome:
        to = 0;
        break;
      case vk::kEnd:
        to = len;
        break;
      default:
        return;
    }
    ExtendTo(to);
    return;
  }
  switch (vkCode) {
    case vk::kLeft: {
      int32_t to = selLength_ > 0 ? selStart_ : selStart_ - 1;
      if (to > 0 && t[to] == u'\n' && t[to - 1] == u'\r') --to;
      SetSelStart(to);
      break;
    }
    case vk::kRight: {
      int32_t to = selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1;
      if (selLength_ == 0 && to < len && t[to] == u'\n' && t[to - 1] == u'\r') ++to;
      SetSelStart(to);
      break;
    }
    case vk::kHome:
      SetSelStart(0);
      break;
    case vk::kEnd:
      SetSelStart(len);
      break;
    case vk::kDelete:
      if (locked_) break;
      if (selLength_ == 0 && selStart_ < len)
        selLength_ = (t[selStart_] == u'\r' && selStart_ + 1 < len && t[selStart_ + 1] == u'\n') ? 2 : 1;
      if (selLength_ > 0) SetSelText(u"");
      break;
    default:
      break;
  }
}

void SimRichTextBox::OnChar(char16_t ch) {
  if (locked_) return;
  if (ch == u'\b') {
    const std::u16string& t = model_->doc.text;
    if (selLength_ == 0 && selStart_ > 0) {
      bool crlf = selStart_ >= 2 && t[selStart_ - 1] == u'\n' && t[selStart_ - 2] == u'\r';
      selStart_ -= crlf ? 2 : 1;
      selLength_ = crlf ? 2 : 1;
    }
    if (selLength_ > 0) SetSelText(u"");
  } else if (ch == u'\r' || ch >= 32) {
    SetSelText(std::u16string(1, ch));
  }
}

void SimRichTextBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  platform::RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, forms::FacePaint::Color(*this, backColor_));
  PixelRect nc = NonClient();
  platform::RectI area{r.left + nc.left + 1, r.top + nc.top + 1, r.right - nc.right, r.bottom - nc.bottom};
  // Runs left to right, each in its own font, raised or lowered by its offset; lines at CR LF and,
  // as the Windows control does, wherever the next word would pass the right edge.
  // Pieces of a line share its baseline, each raised or lowered off it by its offset.
  struct Style {
    platform::Font font;
    platform::ColorRef ink;
    int32_t rise;
    int32_t height;
    SimFonts::LineMetrics line;
  };
  struct Span {
    size_t style;
    std::u16string_view text;
  };
  struct Piece {
    std::u16string_view text;
    size_t style;
    int32_t line;
    int32_t x;
  };
  const platform::Canvas* canvas = engine_.canvas();
  const RichText& doc = model_->doc;
  std::vector<Style> styles;
  std::vector<std::vector<Span>> paragraphs(1);
  int32_t at = 0;
  for (const RichRun& run : doc.runs) {
    const platform::Font font = DrawnFont(run.format, font_.charset);
    platform::ColorRef ink =
        run.format.color == kColorAutomatic ? forms::FacePaint::Color(*this, foreColor_) : run.format.color;
    const int32_t rise = DrawnRise(run.format, engine_.Dpi());
    styles.push_back({font, ink, rise, s.TextExtent(u"Ag", font).cy, LineOf(canvas, font)});
    std::u16string_view text = std::u16string_view(doc.text).substr(at, run.length);
    at += run.length;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find_first_of(u"\r\n", start);
      std::u16string_view piece =
          text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
      if (!piece.empty()) paragraphs.back().push_back({styles.size() - 1, piece});
      if (end == std::u16string_view::npos) break;
      if (text[end] == u'\n') paragraphs.emplace_back();
      start = end + 1;
    }
  }

  // A word ends after its spaces; an ideograph is a word of its own, as the control breaks them.
  const auto ideograph = [](char16_t c) { return c >= 0x2E80 && !(c >= 0xFF01 && c <= 0xFF5E); };
  const auto width = [&](const Span& sp) {
    return sp.text.empty() ? 0 : s.TextExtent(sp.text, styles[sp.style].font).cx;
  };
  const SimFonts::LineMetrics plain = LineOf(canvas, font_);
  const LineBox empty{plain.ascent, plain.descent};
  std::vector<Piece> pieces;
  std::vector<LineBox> lines;
  for (const auto& paragraph : paragraphs) {
    std::vector<std::vector<Span>> words(1);
    for (const Span& sp : paragraph) {
      size_t from = 0;
      for (size_t i = 0; i < sp.text.size(); ++i) {
        const char16_t c = sp.text[i], next = i + 1 < sp.text.size() ? sp.text[i + 1] : 0;
        const bool breakAfter = (c == u' ' && next != u' ') || ideograph(c) || (next != 0 && ideograph(next));
        if (!breakAfter) continue;
        words.back().push_back({sp.style, sp.text.substr(from, i + 1 - from)});
        words.emplace_back();
        from = i + 1;
      }
      if (from < sp.text.size()) words.back().push_back({sp.style, sp.text.substr(from)});
    }
    lines.push_back(empty);
    int32_t penX = area.left;
    const auto place = [&](const Span& sp) {
      const int32_t w = width(sp);
      lines.back().Take(styles[sp.style].line, styles[sp.style].rise);
      pieces.push_back({sp.text, sp.style, static_cast<int32_t>(lines.size()) - 1, penX});
      penX += w;
    };
    for (const auto& word : words) {
      if (word.empty()) continue;
      int32_t inked = 0, total = 0;  // without and with the trailing spaces
      for (const Span& sp : word) {
        const int32_t w = width(sp);
        total += w;
        const size_t kept = sp.text.find_last_not_of(u' ');
        inked = kept == std::u16string_view::npos
                    ? inked
                    : total - w + width({sp.style, sp.text.substr(0, kept + 1)});
      }
      if (penX > area.left && penX + inked > area.right) {
        lines.push_back(empty);
        penX = area.left;
      }
      if (penX + inked <= area.right) {
        for (const Span& sp : word) place(sp);
        continue;
      }
      // Wider than a whole line: broken between characters.
      for (const Span& sp : word) {
        for (size_t i = 0; i < sp.text.size(); ++i) {
          const Span one{sp.style, sp.text.substr(i, 1)};
          if (penX > area.left && penX + width(one) > area.right && sp.text[i] != u' ') {
            lines.push_back(empty);
            penX = area.left;
          }
          place(one);
        }
      }
    }
  }
  int32_t line = 0, lineTop = area.top;
  for (const Piece& p : pieces) {
    for (; line < p.line; ++line) lineTop += lines[line].above + lines[line].below;
    if (lineTop >= area.bottom) break;
    const Style& st = styles[p.style];
    const int32_t top = lineTop + lines[line].above - st.rise - st.line.drawn;
    s.DrawText(p.text, {p.x, top, area.right, std::min(area.bottom, top + st.height)}, st.font, st.ink,
               platform::kDtSingleLine | platform::kDtNoPrefix);
  }
  if (border_) forms::FacePaint::SunkenEdge(s, r);
}

PixelRect SimRichTextBox::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

}  // namespace tarnwick::sim
