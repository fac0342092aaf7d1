/*
 * Stands in for the platform rich-text box by keeping the text as a vector of characters, each
 * with its own vertical offset and size. Text and SetText, and TextRTF and SetTextRTF, convert
 * between that vector and strings. The selection members read and write a range of it, so a caller
 * sets SelStart and SelLength before reading or setting an offset or size. The font's size is the
 * size given to new plain characters, and SetFont forces it onto the whole text. Refresh calls are
 * only counted.
 */
#pragma once
// A rich-text box for the model's tests: characters with a vertical offset (twips) and a size
// (points), read and written in a small RTF of its own: one group per character,
// {\up<twips>\fs<half points> c}, with \'hh and \uN? escapes. Window members do nothing.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/RichTextBox.h"

namespace tarnwick::testing {

class FakeRichTextBox final : public platform::ui::RichTextBox {
 public:
  // One character of the text, with its offset in twips and its size in points.
  struct Char {
    char16_t c;
    int32_t offset;
    double size;
  };
  // Kept in text order; SelStart and SelLength index into this vector.
  std::vector<Char> chars;
  int32_t sel_start = 0, sel_length = 0;
  platform::Font font;
  // Counts Refresh calls so a test can check whether the box was asked to repaint.
  int refreshes = 0;

  std::u16string Text() const override {
    std::u16string t;
    for (const Char& ch : chars) t += ch.c;
    return t;
  }
  void SetText(std::u16string_view text) override {
    chars.clear();
    // Every new character starts on the baseline at the control's font size.
    for (char16_t c : text) chars.push_back({c, 0, font.size});
  }
  std::string TextRTF() const override {
    std::string out = "{\\rtf1\\ansi";
    for (const Char& ch : chars) {
      // The size is written in half points, rounded half up: 10.5 points gives 21.5, cast to
      // \fs21, and 10.25 points gives \fs21 as well.
      out += "{\\up" + std::to_string(ch.offset) + "\\fs" +
             std::to_string(static_cast<int>(ch.size * 2 + 0.5)) + " ";
      // Plain ASCII is written as itself unless it is one of RTF's three special characters, which
      // would break the group structure.
      if (ch.c < 0x80 && ch.c != '\\' && ch.c != '{' && ch.c != '}') {
        out += static_cast<char>(ch.c);
      } else {
        out += "\\u" + std::to_string(static_cast<int16_t>(ch.c)) + "?";
      }
      out += "}";
    }
    return out + "}";
  }
  void SetTextRTF(std::string_view rtf) override {
    chars.clear();
    // Input that is not RTF is taken as plain text, one character per byte, at the font size and
    // on the baseline.
    if (rtf.substr(0, 5) != "{\\rtf") {
      for (char c : rtf)
        chars.push_back({static_cast<char16_t>(static_cast<unsigned char>(c)), 0, font.size});
      return;
    }
    // Skips the header control words such as \ansi up to the first character group.
    size_t i = 5;
    while (i < rtf.size() && rtf[i] != '{') ++i;
    // Reading stops at the first position that does not open a group, normally the document's
    // closing brace.
    while (i < rtf.size() && rtf[i] == '{') {
      Char ch{0, 0, 0};
      ++i;
      ch.offset = ReadWord(rtf, i, "\\up");
      ch.size = ReadWord(rtf, i, "\\fs") / 2.0;
      // Drops the single space that ends the control words, so a space character after it is kept
      // as text.
      if (i < rtf.size() && rtf[i] == ' ') ++i;
      // A hex escape gives one byte, read as a character code from 0 to 255.
      if (rtf.substr(i, 2) == "\\'") {
        ch.c = static_cast<char16_t>(std::stoi(std::string(rtf.substr(i + 2, 2)), nullptr, 16));
        i += 4;
      } else if (rtf.substr(i, 2) == "\\u") {
        i += 2;
        const size_t q = rtf.find('?', i);
        ch.c = static_cast<char16_t>(static_cast<int16_t>(std::stoi(std::string(rtf.substr(i, q - i)))));
        i = q + 1;
      } else {
        ch.c = static_cast<unsigned char>(rtf[i++]);
      }
      // Each group must close right after its one character; anything else is rejected as damaged.
      if (i >= rtf.size() || rtf[i] != '}') throw PlatformError(5, "damaged rich text");
      ++i;
      chars.push_back(ch);
    }
  }
  int32_t SelStart() const override { return sel_start; }
  void SetSelStart(int32_t v) override { sel_start = v; }
  int32_t SelLength() const override { return sel_length; }
  void SetSelLength(int32_t v) override { sel_length = v; }
  std::u16string SelText() const override { return Text().substr(sel_start, sel_length); }
  void SetSelText(std::u16string_view) override {}
  std::string SelRTF() const override { return {}; }
  void SetSelRTF(std::string_view) override {}
  std::optional<int32_t> SelCharOffset() const override {
    // A selection outside the text reads as offset 0 rather than failing.
    if (sel_start < 0 || sel_start >= static_cast<int32_t>(chars.size())) return 0;
    return chars[sel_start].offset;
  }
  void SetSelCharOffset(int32_t twips) override {
    // Changes only the selected characters and stops at the end of the text, so an oversized
    // length is harmless.
    for (int32_t i = sel_start; i < sel_start + sel_length && i < static_cast<int32_t>(chars.size()); ++i) {
      chars[i].offset = twips;
    }
  }
  std::optional<double> SelFontSize() const override {
    // Outside the text, the control's font size is reported instead.
    if (sel_start < 0 || sel_start >= static_cast<int32_t>(chars.size())) return font.size;
    return chars[sel_start].size;
  }
  void SetSelFontSize(double points) override {
    for (int32_t i = sel_start; i < sel_start + sel_length && i < static_cast<int32_t>(chars.size()); ++i) {
      chars[i].size = points;
    }
  }
  std::optional<std::u16string> SelFontName() const override { return font.family; }
  void SetSelFontName(std::u16string_view) override {}
  std::optional<bool> SelBold() const override { return false; }
  void SetSelBold(bool) override {}
  std::optional<platform::ColorRef> SelColor() const override { return 0; }
  void SetSelColor(platform::ColorRef) override {}
  bool Locked() const override { return false; }
  void SetLocked(bool) override {}
  bool HasBorder() const override { return false; }
  void SetHasBorder(bool) override {}
  bool ScrollBars() const override { return false; }
  void SetScrollBars(bool) override {}

  // ---- Window
  platform::ui::WindowHandle hWnd() const override { return 1; }
  std::u16string Name() const override { return u"rBase"; }
  int32_t Index() const override { return -1; }
  Window* Container() const override { return nullptr; }
  platform::ui::Form& ParentForm() override { throw std::logic_error("no form"); }
  std::vector<Window*> Children() const override { return {}; }
  double Left() const override { return 0; }
  double Top() const override { return 0; }
  double Width() const override { return 0; }
  double Height() const override { return 0; }
  void SetLeft(double) override {}
  void SetTop(double) override {}
  void SetWidth(double) override {}
  void SetHeight(double) override {}
  void Move(double, std::optional<double>, std::optional<double>, std::optional<double>) override {}
  platform::ui::ScaleMode GetScaleMode() const override { return platform::ui::ScaleMode::kPixels; }
  void SetScaleMode(platform::ui::ScaleMode) override {}
  double ScaleWidth() const override { return 0; }
  double ScaleHeight() const override { return 0; }
  platform::ui::PixelRect ScreenRect() const override { return {}; }
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  void SetFocus() override {}
  bool HasFocus() const override { return false; }
  int32_t TabIndex() const override { return 0; }
  void SetTabIndex(int32_t) override {}
  bool TabStop() const override { return false; }
  void SetTabStop(bool) override {}
  platform::ColorRef BackColor() const override { return 0xFFFFFF; }
  void SetBackColor(platform::ColorRef) override {}
  platform::ColorRef ForeColor() const override { return 0; }
  void SetForeColor(platform::ColorRef) override {}
  platform::Font GetFont() const override { return font; }
  // The control's font is the whole text's font.
  void SetFont(const platform::Font& f) override {
    font = f;
    // Existing characters are resized as well, which overrides any per-character sizes set
    // earlier.
    for (Char& ch : chars) ch.size = f.size;
  }
  platform::ui::MousePointer GetMousePointer() const override { return {}; }
  void SetMousePointer(platform::ui::MousePointer) override {}
  std::optional<platform::ui::CursorImage> MouseIcon() const override { return std::nullopt; }
  void SetMouseIcon(std::optional<platform::ui::CursorImage>) override {}
  std::u16string Tag() const override { return {}; }
  void SetTag(std::u16string_view) override {}
  std::u16string ToolTipText() const override { return {}; }
  void SetToolTipText(std::u16string_view) override {}
  void ZOrder(int32_t) override {}
  void Refresh() override { ++refreshes; }

 private:
  static int32_t ReadWord(std::string_view rtf, size_t& i, std::string_view word) {
    if (rtf.substr(i, word.size()) != word) throw PlatformError(5, "damaged rich text");
    i += word.size();
    size_t n = 0;
    const int32_t v = std::stoi(std::string(rtf.substr(i, 12)), &n);
    i += n;
    return v;
  }
};

}  // namespace tarnwick::testing
