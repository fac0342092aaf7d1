#include "apps/simhost/PagePicture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vbnum.h"
#include "platform/canvas/Surface.h"
#include "platform/sim/canvas/SimFonts.h"

namespace tarnwick::sim {

namespace rt = richtext;

namespace {

constexpr platform::ColorRef kInk = 0x000000;

// A word ends after its spaces; a Chinese character or sign is a word of its own.
bool Ideograph(char16_t c) { return c >= 0x2E80 && !(c >= 0xFF01 && c <= 0xFF5E); }

// One argument of an overstrike: its characters, each with its place in the field's code (for its
// format), and how far the \s switches round it raise it, in points.
struct StackRow {
  std::u16string text;
  std::vector<size_t> at;
  float raise = 0;
};

// The arguments of "EQ \o\ac(A,B,...)", where each argument is text, or text raised or lowered
// by \s\upN(...) or \s\doN(...). Anything else is not read (the field then shows its result).
class OverstrikeReader {
 public:
  explicit OverstrikeReader(std::u16string_view code) : s_(code) {}

  std::optional<std::vector<StackRow>> Read() {
    Skip();
    if (!Keyword(u"EQ")) return std::nullopt;
    Skip();
    if (Switch() != u"o") return std::nullopt;
    while (Peek() == u'\\' && i_ + 1 < s_.size() && s_[i_ + 1] == u'a') Switch();  // \ac, \al, \ar
    if (!Take(u'(')) return std::nullopt;
    std::vector<StackRow> rows;
    for (;;) {
      StackRow row;
      if (!Argument(row, 0)) return std::nullopt;
      if (!row.text.empty()) rows.push_back(std::move(row));
      if (Take(u')')) break;
      if (!Take(u',')) return std::nullopt;
    }
    Skip();
    if (i_ != s_.size() || rows.empty()) return std::nullopt;
    return rows;
  }

 private:
  char16_t Peek() const { return i_ < s_.size() ? s_[i_] : 0; }
  bool Take(char16_t c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  void Skip() {
    while (Peek() == u' ') ++i_;
  }
  bool Keyword(std::u16string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  // "\name" with the number after it (points, at most a page's height), if any, in `number_`.
  std::u16string Switch() {
    if (!Take(u'\\')) return {};
    std::u16string name;
    while ((Peek() >= u'a' && Peek() <= u'z') || (Peek() >= u'A' && Peek() <= u'Z')) name += s_[i_++];
    number_.reset();
    while (Peek() >= u'0' && Peek() <= u'9')
      number_ = std::min(number_.value_or(0) * 10 + (s_[i_++] - u'0'), 1000);
    return name;
  }

  // Text up to the "," or ")" that ends the argument, raised by `raise` points.
  bool Argument(StackRow& row, float raise) {
    while (i_ < s_.size() && Peek() != u',' && Peek() != u')') {
      if (Peek() == u'\\' && i_ + 1 < s_.size() && s_[i_ + 1] == u's') {
        Switch();
        float inner = raise;
        while (Peek() == u'\\') {
          const std::u16string option = Switch();
          const auto points = static_cast<float>(number_.value_or(2));  // Word's default
          if (option == u"up")
            inner = raise + points;
          else if (option == u"do")
            inner = raise - points;
          else
            return false;
        }
        if (!Take(u'(') || !Argument(row, inner) || !Take(u')')) return false;
        continue;
      }
      if (Peek() == u'\\') {
        ++i_;  // an escaped character stands for itself
        if (i_ >= s_.size()) return false;
      }
      if (!row.text.empty() && row.raise != raise) return false;  // one raise a row
      row.raise = raise;
      row.text += s_[i_];
      row.at.push_back(i_);
      ++i_;
    }
    return true;
  }

  std::u16string_view s_;
  size_t i_ = 0;
  std::optional<int> number_;
};

// Text of one format, drawn off its line's baseline.
struct Piece {
  std::u16string text;
  platform::Font font;
  platform::ColorRef ink = kInk;
  int32_t x = 0;     // from its word's left edge
  int32_t rise = 0;  // pixels above the baseline
  int32_t width = 0;
  SimFonts::LineMetrics line;
};

// What a line never breaks inside: a word, or a sign with its conditions.
struct Word {
  std::vector<Piece> pieces;
  int32_t width = 0;     // with its trailing spaces
  int32_t inked = 0;     // without
  bool newLine = false;  // a manual line break or a page break before it
};

class Layout {
 public:
  explicit Layout(SimCanvas& canvas) : canvas_(canvas), dpi_(canvas.ScreenDpi()) {}

  int32_t Pixels(float points) const { return static_cast<int32_t>(RoundHalfEven(points * dpi_ / 72.0)); }

  // A character's piece, not yet measured. Sub- and superscripts at two thirds of their size,
  // raised by their own offset or by a third of the size (lowered by a seventh), as Word sets them.
  Piece Make(char16_t c, const rt::CharFormat& f, float raise) const {
    const bool script = f.vertical != rt::VerticalAlign::kBaseline;
    Piece p;
    p.text = std::u16string(1, c);
    p.font = platform::Font{Ideograph(c) ? f.fontNameFarEast : f.fontName,
                            script ? f.size * 2 / 3 : f.size,
                            platform::FontUnit::kPoint,
                            f.bold,
                            f.italic,
                            f.underline != 0,
                            134};
    float up = raise + f.position;
    if (f.position == 0 && f.vertical == rt::VerticalAlign::kSuperscript) up += f.size / 3;
    if (f.position == 0 && f.vertical == rt::VerticalAlign::kSubscript) up -= f.size / 7;
    p.rise = Pixels(up);
    p.ink = f.color == rt::kColorAutomatic ? kInk : static_cast<platform::ColorRef>(f.color);
    p.line = canvas_.fonts().Line(p.font);
    return p;
  }

  // Adds a character's piece to the last one when it is drawn alike.
  static void Join(std::vector<Piece>& pieces, Piece p) {
    if (!pieces.empty()) {
      Piece& last = pieces.back();
      if (last.font == p.font && last.rise == p.rise && last.ink == p.ink &&
          Ideograph(last.text.back()) == Ideograph(p.text[0])) {
        last.text += p.text;
        return;
      }
    }
    pieces.push_back(std::move(p));
  }

  // Places the pieces side by side; their width.
  int32_t Measure(std::vector<Piece>& pieces) const {
    int32_t x = 0;
    for (Piece& p : pieces) {
      p.width = canvas_.TextExtent(p.text, p.font).cx;
      p.x = x;
      x += p.width;
    }
    return x;
  }

  // The word's width without its trailing spaces.
  int32_t Inked(const std::vector<Piece>& pieces) const {
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
      const size_t kept = p->text.find_last_not_of(u' ');
      if (kept != std::u16string::npos)
        return p->x + canvas_.TextExtent(p->text.substr(0, kept + 1), p->font).cx;
    }
    return 0;
  }

 private:
  SimCanvas& canvas_;
  int32_t dpi_;
};

struct Line {
  std::vector<std::pair<const Word*, int32_t>> words;  // with their left edges
  int32_t above = 0, below = 0;
};

}  // namespace

platform::Image DrawPagePicture(const rt::RichText& doc, SimCanvas& canvas, int32_t column, int32_t margin) {
  Layout layout(canvas);
  const std::u16string& text = doc.text;
  const auto size = static_cast<int32_t>(text.size());

  // The paragraphs' words, in order; a paragraph ends at '\r'.
  struct Paragraph {
    std::vector<Word> words;
    rt::CharFormat mark;  // the paragraph mark's format: the height of an empty line
  };
  std::vector<Paragraph> paragraphs(1);
  Word word;
  const auto put = [&](Word& w) {
    w.width = layout.Measure(w.pieces);
    w.inked = layout.Inked(w.pieces);
    paragraphs.back().words.push_back(std::move(w));
  };
  const auto endWord = [&] {
    if (!word.pieces.empty() || word.newLine) {
      layout.Measure(word.pieces);
      if (layout.Inked(word.pieces) <= column) {
        put(word);
      } else {
        // Wider than the column: broken between its characters.
        bool first = true;
        for (const Piece& p : word.pieces)
          for (const char16_t c : p.text) {
            Word one;
            one.newLine = first && word.newLine;
            first = false;
            one.pieces.push_back(p);
            one.pieces.back().text = std::u16string(1, c);
            put(one);
          }
      }
    }
    word = Word{};
  };

  std::vector<const rt::RichField*> fields;
  for (const rt::RichField& f : doc.fields) fields.push_back(&f);
  std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->start < b->start; });
  size_t nextField = 0;

  for (int32_t i = 0; i < size; ++i) {
    while (nextField < fields.size() && fields[nextField]->start < i) ++nextField;
    if (nextField < fields.size() && fields[nextField]->start == i && fields[nextField]->end > i) {
      const rt::RichField& field = *fields[nextField];
      if (auto rows = OverstrikeReader(field.code).Read()) {
        // The sign and its conditions: each row centred on the widest.
        endWord();
        const auto codeFormat = [&](size_t at) -> const rt::CharFormat& {
          size_t from = 0;
          for (const rt::RichRun& run : field.codeRuns) {
            from += static_cast<size_t>(run.length);
            if (at < from) return run.format;
          }
          return doc.FormatAt(i);
        };
        std::vector<std::vector<Piece>> made;
        std::vector<int32_t> widths;
        for (const StackRow& row : *rows) {
          std::vector<Piece> pieces;
          for (size_t k = 0; k < row.text.size(); ++k)
            Layout::Join(pieces, layout.Make(row.text[k], codeFormat(row.at[k]), row.raise));
          widths.push_back(layout.Measure(pieces));
          made.push_back(std::move(pieces));
        }
        const int32_t widest = *std::max_element(widths.begin(), widths.end());
        Word stack;
        for (size_t r = 0; r < made.size(); ++r)
          for (Piece& p : made[r]) {
            p.x += (widest - widths[r]) / 2;
            stack.pieces.push_back(std::move(p));
          }
        stack.width = stack.inked = widest;
        paragraphs.back().words.push_back(std::move(stack));
        i = field.end - 1;
        continue;
      }
    }
    const char16_t c = text[static_cast<size_t>(i)];
    const rt::CharFormat& f = doc.FormatAt(i);
    if (c == u'\r') {
      endWord();
      paragraphs.back().mark = f;
      paragraphs.emplace_back();
      continue;
    }
    if (c == u'\v' || c == u'\f') {
      endWord();
      word.newLine = true;
      continue;
    }
    if (c == rt::kPictureChar || f.hidden || c == u'\n') continue;
    const char16_t shown = c == u'\t' ? u' ' : c;
    Layout::Join(word.pieces, layout.Make(shown, f, 0));
    const char16_t next = i + 1 < size ? text[static_cast<size_t>(i) + 1] : 0;
    if ((shown == u' ' && next != u' ') || Ideograph(shown) || (next != 0 && Ideograph(next))) endWord();
  }
  endWord();
  if (size > 0) paragraphs.back().mark = doc.FormatAt(size - 1);

  // Lines: a word goes on the next line when it would pass the column's edge; a line is as tall
  // as what is raised or lowered on it needs.
  std::vector<Line> lines;
  for (const Paragraph& paragraph : paragraphs) {
    const Piece mark = layout.Make(u' ', paragraph.mark, 0);
    const auto newLine = [&] { lines.push_back({{}, mark.line.ascent, mark.line.descent}); };
    newLine();
    int32_t penX = 0;
    for (const Word& w : paragraph.words) {
      if (w.newLine || (penX > 0 && penX + w.inked > column)) {
        newLine();
        penX = 0;
      }
      if (w.pieces.empty()) continue;
      Line& line = lines.back();
      line.words.push_back({&w, penX});
      for (const Piece& p : w.pieces) {
        line.above = std::max(line.above, p.line.ascent + p.rise);
        line.below = std::max(line.below, p.line.descent - p.rise);
      }
      penX += w.width;
    }
  }

  int32_t height = 0;
  for (const Line& line : lines) height += line.above + line.below;
  auto surface = canvas.CreateSurface(column + 2 * margin, height + 2 * margin, 0xFFFFFF);
  int32_t top = margin;
  for (const Line& line : lines) {
    const int32_t baseline = top + line.above;
    for (const auto& [w, left] : line.words)
      for (const Piece& p : w->pieces) {
        const int32_t x = margin + left + p.x;
        const int32_t y = baseline - p.rise - p.line.drawn;
        surface->DrawText(p.text, {x, y, x + p.width + 1, y + p.line.ascent + p.line.descent + p.line.drawn},
                          p.font, p.ink,
                          platform::kDtSingleLine | platform::kDtNoPrefix | platform::kDtNoClip);
      }
    top += line.above + line.below;
  }
  platform::Image image = surface->GetImage();
  // Cut below the last ink, with the margin under it.
  int32_t last = 0;
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != 0xFFFFFF) last = y;
  image.height = std::min(image.height, last + 1 + margin);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  return image;
}

}  // namespace tarnwick::sim
