#include "drawing/model/vbdBaseText.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/canvas/Surface.h"
#include "platform/ui/RichTextBox.h"

namespace tarnwick::drawing {

namespace {

const DrawEnv kDefaultEnv;

bool LettersAndDigitsOnly(std::u16string_view text) {
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
  });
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

void vbdBaseText::set_RTF(const std::string& newRTF) {
  if (myRichTB == nullptr) throw PlatformError(kErrObjectNotSet, "The label has no rich-text box");
  const std::string old = rtf_;
  rtf_ = newRTF;
  myRichTB->SetTextRTF(newRTF);
  Text = myRichTB->Text();
  myRichTB->Refresh();
  runs_ = MeasureRuns();

  double total = 0;
  float maxH = 0;
  bool raised = false, lowered = false;
  for (const TextRun& run : runs_) {
    total += run.runWidth + 1;
    maxH = std::max(maxH, run.runHeight);
    raised = raised || run.charOffset > 0;
    lowered = lowered || run.charOffset < 0;
  }
  orgW = mWidth;
  if (newRTF != old && rtfChange) rtfChange(ToInt32(total + 2 - mWidth));
  mWidth = static_cast<float>(total + 2);
  mHeight = LettersAndDigitsOnly(Text) ? maxH + 3 : maxH;
  if (lowered) mHeight += 2;
  if (raised) mHeight += 2;
}

std::vector<TextRun> vbdBaseText::MeasureRuns() {
  platform::ui::RichTextBox& box = *myRichTB;
  const auto select = [&box](int32_t start) {
    box.SetSelStart(start);
    box.SetSelLength(1);
  };
  const auto offset_now = [&box] { return box.SelCharOffset().value_or(0); };
  const auto size_now = [&box] { return static_cast<float>(box.SelFontSize().value_or(0)); };

  select(0);
  int32_t current = offset_now();
  std::vector<TextRun> runs(1);
  runs[0].charOffset = current;
  runs[0].fontSize = size_now();

  const std::u16string text = box.Text();
  const auto n = static_cast<int32_t>(text.size());
  int32_t start = 1;
  for (int32_t i = 1; i <= n; ++i) {
    select(i - 1);
    const int32_t offset = offset_now();
    if (offset != current) {
      runs.back().runText = text.substr(start - 1, i - start);
      runs.push_back(TextRun{{}, size_now(), offset, 0, 0});
      start = i;
      current = offset;
    }
    if (i == n) {
      runs.back().runText = text.substr(start - 1);
      runs.back().charOffset = offset;
      runs.back().fontSize = size_now();
    }
  }

  if (myPic == nullptr) throw PlatformError(kErrObjectNotSet, "The label has no measuring surface");
  auto g = myPic->CreateGraphics();
  g->SetTextRenderingHint(platform::TextRenderingHint::kSingleBitPerPixelGridFit);
  for (TextRun& run : runs) {
    const platform::RectI b = g->MeasureInkBounds(run.runText, RunFont(run.fontSize), {0, 0});
    run.runWidth = static_cast<float>(b.Width());
    run.runHeight = static_cast<float>(b.Height() + 1);
  }
  const std::u16string first = runs[0].runText.substr(0, runs[0].runText.empty() ? 0 : 1);
  const platform::RectI fb = g->MeasureInkBounds(first, RunFont(runs[0].fontSize), {0, 0});
  mFirstCharPos = static_cast<float>(std::ceil(fb.Width() / 2.0));
  return runs;
}

void vbdBaseText::DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const {
  const platform::SolidBrush black{0xFF000000};
  const platform::StringFormat format;
  g.SetTextRenderingHint(platform::TextRenderingHint::kClearTypeGridFit);
  float x = start_x_ + gX;
  const float top = start_y_ + gY;
  const auto whole = [](double v) { return static_cast<float>(ToInt32(v)); };
  if (bBorder) {
    g.DrawRectangle(pen, {whole(x), whole(top - 2.0), whole(mWidth), whole(mHeight + 3.0)});
  }
  if (bBackColor) {
    g.FillRectangle(platform::SolidBrush{0xFFFFFEFF}, {whole(x), whole(top), whole(mWidth), whole(mHeight)});
  }
  for (const TextRun& run : runs_) {
    const float y = run.charOffset > 0 ? top - 4 : run.charOffset < 0 ? top + 4 : top;
    g.DrawString(run.runText, RunFont(run.fontSize), {x, y, run.runWidth + 12, 100}, format, black);
    x += run.runWidth + 1;
  }
}

}  // namespace tarnwick::drawing
