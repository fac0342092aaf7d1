#include "drawing/model/vbdBaseText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/canvas/Canvas.h"

namespace tarnwick::drawing {

namespace {

const DrawEnv kDefaultEnv;

// A paragraph mark (CR LF, CR or LF) or a manual line break ends a line.
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\v'; }

// Text whose lines hold letters and digits only (lines without text aside), as a one-line label
// of them would.
bool LettersAndDigitsOnly(std::u16string_view text) {
  bool any = false;
  for (char16_t c : text) {
    if (IsLineBreak(c)) continue;
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    any = true;
  }
  return any;
}

size_t LeadingBlanks(std::u16string_view text) {
  size_t n = 0;
  while (n < text.size() &&
         (text[n] == u' ' || text[n] == u'\t' || text[n] == u'\u00A0' || text[n] == u'\u3000'))
    ++n;
  return n;
}

}  // namespace

const DrawEnv& vbdBaseText::Env() const { return env ? *env : kDefaultEnv; }

platform::Font vbdBaseText::RunFont(float size) const {
  platform::Font font;
  font.family = Env().sDrawFontName;
  font.size = size * static_cast<float>(Env().lScreenDpi) / 72.0f;
  font.unit = platform::FontUnit::kPixel;
  return font;
}

void vbdBaseText::set_mStartX(float newStartX) {
  start_x_ = newStartX;
  if (PosChange) PosChange();
}

void vbdBaseText::set_mStartY(float newStartY) {
  start_y_ = newStartY;
  if (PosChange) PosChange();
}

namespace {

const std::vector<TextRun> kNoRuns;

// A drawing's many labels of one text ("CH3", "OH") are read and measured once.
struct MeasureKey {
  std::string rtf;
  std::u16string font;
  int32_t dpi = 0;
};
// Looked up by views, so a hit copies nothing.
struct MeasureKeyView {
  std::string_view rtf;
  std::u16string_view font;
  int32_t dpi = 0;
};
struct MeasureKeyHash {
  using is_transparent = void;
  size_t operator()(const MeasureKeyView& k) const {
    const size_t h = std::hash<std::string_view>{}(k.rtf);
    return h ^ (std::hash<std::u16string_view>{}(k.font) * 31 + static_cast<size_t>(k.dpi));
  }
  size_t operator()(const MeasureKey& k) const { return (*this)(MeasureKeyView{k.rtf, k.font, k.dpi}); }
};
struct MeasureKeyEqual {
  using is_transparent = void;
  static MeasureKeyView View(const MeasureKey& k) { return {k.rtf, k.font, k.dpi}; }
  static MeasureKeyView View(const MeasureKeyView& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const MeasureKeyView x = View(a), y = View(b);
    return x.dpi == y.dpi && x.rtf == y.rtf && x.font == y.font;
  }
};
using MeasureMap =
    std::unordered_map<MeasureKey, std::shared_ptr<const LabelMeasure>, MeasureKeyHash, MeasureKeyEqual>;

MeasureMap& MeasureCache() {
  thread_local MeasureMap cache;
  return cache;
}

}  // namespace

void vbdBaseText::set_RTF(std::string newRTF) {
  if (Env().canvas == nullptr) throw PlatformError(kErrObjectNotSet, "The label has no canvas to measure on");
  const MeasureKeyView key{newRTF, Env().sDrawFontName, Env().lScreenDpi};
  auto& cache = MeasureCache();
  std::shared_ptr<const LabelMeasure> measured;
  if (const auto hit = cache.find(key); hit != cache.end()) {
    measured = hit->second;
  } else {
    measured = std::make_shared<const LabelMeasure>(MeasureRuns(ReadLabelRtf(newRTF, Env().codePage)));
    if (cache.size() >= 1024) cache.clear();
    cache.emplace(MeasureKey{newRTF, Env().sDrawFontName, Env().lScreenDpi}, measured);
  }
  const bool changed = newRTF != rtf_;
  rtf_ = std::move(newRTF);
  Apply(changed, std::move(measured));
}

const std::vector<TextRun>& vbdBaseText::Runs() const { return measured_ ? measured_->runs : kNoRuns; }

const RichLabel& vbdBaseText::Rich() const {
  static const RichLabel kNone{{RichSpan{}}};
  return measured_ ? measured_->rich : kNone;
}

LabelValue vbdBaseText::Value() const { return {rtf_, measured_, Env().sDrawFontName, Env().lScreenDpi}; }

void vbdBaseText::set_Value(const LabelValue& value) {
  if (!value.measured || value.font != Env().sDrawFontName || value.dpi != Env().lScreenDpi) {
    set_RTF(value.rtf);
    return;
  }
  const bool changed = value.rtf != rtf_;
  rtf_ = value.rtf;
  Apply(changed, value.measured);
}

void vbdBaseText::Apply(bool changed, std::shared_ptr<const LabelMeasure> measured) {
  measured_ = std::move(measured);
  const LabelMeasure& m = *measured_;
  Text = m.text;
  mFirstCharPos = m.firstCharPos;

  const double total = m.widestLine;
  orgW = mWidth;
  if (changed && rtfChange) rtfChange(ToInt32(total + 2 - mWidth));
  mWidth = static_cast<float>(total + 2);
  mHeight = LettersAndDigitsOnly(Text) ? m.inkHeight + 3 : m.inkHeight;
  if (m.lowered) mHeight += 2;
  if (m.raised) mHeight += 2;
}

LabelMeasure vbdBaseText::MeasureRuns(RichLabel rich) const {
  // Each character's offset and size, as a box selecting it one at a time reports them; an empty
  // text reports the format at its end.
  std::u16string text;
  std::vector<int32_t> offsets;
  std::vector<float> sizes;
  for (const RichSpan& span : rich.spans) {
    text += span.text;
    offsets.insert(offsets.end(), span.text.size(), span.offset);
    sizes.insert(sizes.end(), span.text.size(), span.size);
  }
  const RichSpan& first_span = rich.spans.empty() ? RichSpan{} : rich.spans.front();
  size_t selected = 0;
  const auto select = [&selected](int32_t start) { selected = static_cast<size_t>(start); };
  const auto offset_now = [&] { return selected < offsets.size() ? offsets[selected] : first_span.offset; };
  const auto size_now = [&] { return selected < sizes.size() ? sizes[selected] : first_span.size; };

  // Runs split where the vertical offset changes and at line breaks. A run takes the size of its
  // first character; the last run that of the text's last character.
  select(0);
  std::vector<TextRun> runs(1);
  runs[0].charOffset = offset_now();
  runs[0].fontSize = size_now();

  const auto n = static_cast<int32_t>(text.size());
  int32_t start = 0, line = 0;
  bool line_start = false;  // the last run begins a line and holds no character yet
  for (int32_t i = 0; i < n; ++i) {
    if (IsLineBreak(text[static_cast<size_t>(i)])) {
      runs.back().runText = text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start));
      if (text[static_cast<size_t>(i)] == u'\r' && i + 1 < n && text[static_cast<size_t>(i) + 1] == u'\n')
        ++i;
      runs.push_back(TextRun{{}, runs.back().fontSize, runs.back().charOffset, 0, 0, ++line});
      start = i + 1;
      line_start = true;
      continue;
    }
    select(i);
    const int32_t offset = offset_now();
    if (line_start) {
      runs.back().charOffset = offset;
      runs.back().fontSize = size_now();
      line_start = false;
    } else if (offset != runs.back().charOffset) {
      runs.back().runText = text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start));
      runs.push_back(TextRun{{}, size_now(), offset, 0, 0, line});
      start = i;
    }
    if (i == n - 1) runs.back().fontSize = size_now();
  }
  runs.back().runText = text.substr(static_cast<size_t>(start));
  // Lines without text keep their place through the line numbers, not as runs.
  if (line > 0) {
    std::vector<TextRun> kept;
    for (TextRun& run : runs) {
      if (!run.runText.empty()) kept.push_back(std::move(run));
    }
    if (kept.empty()) kept.push_back(TextRun{{}, runs[0].fontSize, runs[0].charOffset, 0, 0, 0});
    runs = std::move(kept);
  }

  platform::Canvas& canvas = *Env().canvas;
  std::vector<platform::RectI> ink;
  for (TextRun& run : runs) {
    ink.push_back(canvas.MeasureInkBounds(run.runText, RunFont(run.fontSize)));
    run.runWidth = static_cast<float>(ink.back().Width());
    run.runHeight = static_cast<float>(ink.back().Height() + 1);
    // A run is drawn from its first character on, blanks included: the room a leading blank
    // takes ("Ba2+ + SO4", "Na2CO3 溶液") belongs to the run, or what follows lands on its
    // letters. Ink alone measures the rest.
    const size_t lead = LeadingBlanks(run.runText);
    if (lead > 0 && lead < run.runText.size() && !ink.back().IsEmpty()) {
      const platform::RectI bare =
          canvas.MeasureInkBounds(std::u16string_view(run.runText).substr(lead), RunFont(run.fontSize));
      if (!bare.IsEmpty()) run.runWidth += static_cast<float>(ink.back().left - bare.left);
    }
  }
  const std::u16string first = runs[0].runText.substr(0, runs[0].runText.empty() ? 0 : 1);
  const platform::RectI fb = canvas.MeasureInkBounds(first, RunFont(runs[0].fontSize));
  LabelMeasure m;
  m.text = std::move(text);
  m.rich = std::move(rich);
  m.firstCharPos = static_cast<float>(std::ceil(fb.Width() / 2.0));

  // Lines stand a line height apart: that of the largest font on the line, or on a line without
  // text that of the run before it. The first line with ink is the label's top.
  const auto lines = static_cast<size_t>(line + 1);
  std::vector<float> heights(lines, 0);
  float last_height = 0;
  size_t r = 0;
  for (size_t l = 0; l < lines; ++l) {
    for (; r < runs.size() && static_cast<size_t>(runs[r].line) == l; ++r) {
      const auto h = static_cast<float>(canvas.TextExtent(runs[r].runText, RunFont(runs[r].fontSize)).cy);
      heights[l] = std::max(heights[l], h);
      last_height = heights[l];
    }
    if (heights[l] == 0) heights[l] = last_height;
  }
  std::vector<float> tops(lines, 0);
  for (size_t l = 1; l < lines; ++l) tops[l] = tops[l - 1] + heights[l - 1];

  // The height of one line is its tallest run's; of several, from the first line's ink to the
  // last line's, as they are drawn.
  constexpr int32_t kNone = INT32_MAX;
  std::vector<int32_t> ink_top(lines, kNone);
  std::vector<float> tallest(lines, 0);
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto l = static_cast<size_t>(runs[i].line);
    tallest[l] = std::max(tallest[l], runs[i].runHeight);
    if (!ink[i].IsEmpty()) ink_top[l] = std::min(ink_top[l], ink[i].top);
  }
  size_t first_inked = 0, last_inked = 0;
  bool any = false;
  for (size_t l = 0; l < lines; ++l) {
    if (ink_top[l] == kNone) continue;
    if (!any) first_inked = l;
    last_inked = l;
    any = true;
  }
  m.inkHeight = first_inked == last_inked
                    ? *std::max_element(tallest.begin(), tallest.end())
                    : tops[last_inked] - tops[first_inked] +
                          static_cast<float>(ink_top[last_inked] - ink_top[first_inked]) +
                          tallest[last_inked];
  m.lineTops.assign(lines, 0);
  for (size_t l = 0; l < lines; ++l) m.lineTops[l] = tops[l] - tops[first_inked];
  // Each line is as wide as its runs side by side; the label as wide as its widest line.
  std::vector<double> line_widths(lines, 0);
  for (const TextRun& run : runs) {
    line_widths[static_cast<size_t>(run.line)] += run.runWidth + 1;
    m.raised = m.raised || run.charOffset > 0;
    m.lowered = m.lowered || run.charOffset < 0;
  }
  m.widestLine = *std::max_element(line_widths.begin(), line_widths.end());
  m.runs = std::move(runs);
  return m;
}

void vbdBaseText::DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const {
  const platform::SolidBrush black{0xFF000000};
  const platform::StringFormat format;
  g.SetTextRenderingHint(platform::TextRenderingHint::kClearTypeGridFit);
  const float left = start_x_ + gX;
  float x = left;
  const float top = start_y_ + gY;
  int32_t line = 0;
  const auto whole = [](double v) { return static_cast<float>(ToInt32(v)); };
  if (bBorder) {
    // Two pixels clear of the label's left edge and one beyond its width: the letters' ink starts
    // at the edge and may reach the last pixel, and a box must not touch them.
    g.DrawRectangle(pen, {whole(x - 2.0), whole(top - 2.0), whole(mWidth + 3.0), whole(mHeight + 3.0)});
  }
  if (bBackColor) {
    g.FillRectangle(platform::SolidBrush{0xFFFFFEFF}, {whole(x), whole(top), whole(mWidth), whole(mHeight)});
  }
  if (!measured_) return;
  for (const TextRun& run : measured_->runs) {
    if (run.line != line) {
      line = run.line;
      x = left;
    }
    const float line_top = top + measured_->lineTops[static_cast<size_t>(run.line)];
    const float y = run.charOffset > 0 ? line_top - 4 : run.charOffset < 0 ? line_top + 4 : line_top;
    g.DrawString(run.runText, RunFont(run.fontSize), {x, y, run.runWidth + 12, 100}, format, black);
    x += run.runWidth + 1;
  }
}

}  // namespace tarnwick::drawing
