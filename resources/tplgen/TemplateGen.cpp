#include "resources/tplgen/TemplateGen.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Graphics.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::tplgen {

namespace {

using platform::Image;

// Black ink on white becomes black ink on nothing: a pixel's darkness is its opacity.
Image InkOnly(const Image& drawn) {
  Image out(drawn.width, drawn.height, 0);
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    const uint32_t p = drawn.pixels[i];
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    const uint32_t darkness = 255 - std::min({r, g, b});
    out.pixels[i] = darkness << 24;
  }
  return out;
}

// A quarter turn to the left: the band's left end goes to the bottom, its top edge to the left.
Image TurnLeft(const Image& in) {
  Image out(in.height, in.width, 0);
  for (int32_t y = 0; y < in.height; ++y)
    for (int32_t x = 0; x < in.width; ++x) out.At(y, in.width - 1 - x) = in.At(x, y);
  return out;
}

sim::RichShape PictureShape(platform::Canvas& canvas, const Image& image, float widthPt, float heightPt,
                            std::u16string_view name) {
  sim::RichShape s;
  s.kind = 13;
  s.width = widthPt;
  s.height = heightPt;
  s.name = name;
  s.altText = name;
  s.picture.data = canvas.EncodePng(image);
  s.picture.widthPx = image.width;
  s.picture.heightPx = image.height;
  s.picture.widthPt = widthPt;
  s.picture.heightPt = heightPt;
  return s;
}

}  // namespace

sim::RichShape ArrowShape() {
  // A line shape rather than a picture: it keeps its head at any angle and length, and every
  // reader honours its flips.
  sim::RichShape s;
  s.kind = 9;
  s.width = 90;
  s.height = 60;
  s.name = kArrowEntry;
  s.altText = kArrowEntry;
  s.endArrowhead = 1;  // a triangle
  s.lineWeight = 1;
  s.lineColor = 0;
  // Placed by the tool from the column's edge and the anchor paragraph's top.
  s.relativeHorizontal = 2;
  s.relativeVertical = 2;
  return s;
}

sim::RichShape SealingShape(platform::Canvas& canvas) {
  // Drawn lying down at 3 pixels a point, then turned to stand in the left margin.
  constexpr float kScale = 3, kLengthPt = 698, kDepthPt = 54;
  const int32_t w = static_cast<int32_t>(kLengthPt * kScale), h = static_cast<int32_t>(kDepthPt * kScale);
  auto surface = canvas.CreateSurface(w, h);
  auto g = surface->CreateGraphics();
  g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
  g->SetTextRenderingHint(platform::TextRenderingHint::kAntiAlias);
  const platform::SolidBrush ink{0xFF000000};
  platform::StringFormat left;
  left.line_align = platform::StringAlignment::kCenter;
  left.no_wrap = true;
  platform::StringFormat centred = left;
  centred.align = platform::StringAlignment::kCenter;

  // The fields the student fills in, outside the line.
  platform::Font field{u"宋体", 13 * kScale, platform::FontUnit::kPixel};
  const char16_t* kFields[] = {u"学校：", u"班级：", u"姓名：", u"考号："};
  constexpr float kLabel = 42 * 3, kBlank = 100 * 3, kGap = 20 * 3;
  const float rowWidth = 4 * (kLabel + kBlank) + 3 * kGap;
  float x = (w - rowWidth) / 2;
  const float fieldY = 22 * kScale;
  for (const char16_t* f : kFields) {
    g->DrawString(f, field, {x, fieldY - 12 * kScale, kLabel, 24 * kScale}, left, ink);
    g->DrawLine({0xFF000000, 2}, x + kLabel, fieldY + 7 * kScale, x + kLabel + kBlank, fieldY + 7 * kScale);
    x += kLabel + kBlank + kGap;
  }

  // The sealing line: dashes with its eight characters spread along it.
  const float lineY = 44 * kScale;
  const std::u16string words = u"密封线内不要答题";
  const float step = w / static_cast<float>(words.size());
  const float gap = 9 * kScale;
  platform::Font mark{u"宋体", 12 * kScale, platform::FontUnit::kPixel, true};
  for (size_t k = 0; k < words.size(); ++k) {
    const float cx = step * (k + 0.5f);
    g->DrawString(std::u16string_view(&words[k], 1), mark,
                  {cx - gap, lineY - 8 * kScale, 2 * gap, 16 * kScale}, centred, ink);
    // Dashes from this character's gap to the next one's (or the strip's end).
    const float from = cx + gap, to = k + 1 < words.size() ? cx + step - gap : w - 4.0f;
    for (float d = from; d < to; d += 8 * kScale)
      g->DrawLine({0xFF000000, 2}, d, lineY, std::min(d + 5 * kScale, to), lineY);
    if (k == 0)
      for (float d = 4; d < cx - gap; d += 8 * kScale)
        g->DrawLine({0xFF000000, 2}, d, lineY, std::min(d + 5 * kScale, cx - gap), lineY);
  }
  sim::RichShape s =
      PictureShape(canvas, TurnLeft(InkOnly(surface->GetImage())), kDepthPt, kLengthPt, kSealingEntry);
  // In the left margin of the page it is anchored on, from the top margin down.
  s.relativeHorizontal = 1;
  s.relativeVertical = 1;
  s.left = 24;
  s.top = 72;
  return s;
}

std::vector<TemplateEntry> TemplateEntries(platform::Canvas& canvas) {
  std::vector<TemplateEntry> entries(2);
  entries[0].name = kArrowEntry;
  entries[0].content.shapes.push_back(ArrowShape());
  entries[1].name = kSealingEntry;
  entries[1].content.shapes.push_back(SealingShape(canvas));
  return entries;
}

}  // namespace tarnwick::tplgen
