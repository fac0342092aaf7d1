#include "drawing/editor/ToolIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/vbnum.h"
#include "platform/canvas/MappedGraphics.h"

namespace tarnwick::drawing {

namespace {

constexpr int32_t kSize = 20;
constexpr platform::Argb kInk = 0xFF000000;

// The letters are sized in the picture's pixels, as the strokes are, so they keep to the picture
// on a screen of any scale (in points they would outgrow it).
platform::Font IconFont(float points, float scale) {
  return {u"Times New Roman", points * 96 / 72 * scale, platform::FontUnit::kPixel};
}

void Hexagon(platform::Graphics& g, const platform::Pen& pen, bool upright) {
  std::vector<platform::PointF> p;
  for (int k = 0; k < 6; ++k) {
    const double a = (upright ? 30.0 : 0.0) * 3.14159265 / 180 + k * 3.14159265 / 3;
    p.push_back({static_cast<float>(10 + 8 * std::cos(a)), static_cast<float>(10 + 8 * std::sin(a))});
  }
  for (int k = 0; k < 6; ++k) g.DrawLine(pen, p[k].x, p[k].y, p[(k + 1) % 6].x, p[(k + 1) % 6].y);
  // Three inner double bonds, as the ring is drawn.
  for (int k = 0; k < 6; k += 2) {
    const auto in = [&](const platform::PointF& v) {
      return platform::PointF{10 + (v.x - 10) * 0.7f, 10 + (v.y - 10) * 0.7f};
    };
    const platform::PointF a = in(p[k]), b = in(p[(k + 1) % 6]);
    g.DrawLine(pen, a.x + (b.x - a.x) * 0.15f, a.y + (b.y - a.y) * 0.15f, b.x - (b.x - a.x) * 0.15f,
               b.y - (b.y - a.y) * 0.15f);
  }
}

// One stroke of an icon: a line from (a, b) to (c, d), or the rectangle or ellipse of the box at
// (a, b) sized (c, d).
struct Stroke {
  enum Kind { kLine, kRect, kEllipse } kind;
  float a, b, c, d;
};
constexpr Stroke L(float x1, float y1, float x2, float y2) { return {Stroke::kLine, x1, y1, x2, y2}; }
constexpr Stroke R(float x, float y, float w, float h) { return {Stroke::kRect, x, y, w, h}; }
constexpr Stroke E(float x, float y, float w, float h) { return {Stroke::kEllipse, x, y, w, h}; }

// The icons drawn as strokes, each in the order its strokes are drawn.
const std::map<std::u16string, std::vector<Stroke>>& Strokes() {
  static const std::map<std::u16string, std::vector<Stroke>> strokes{
      {u"选择", {L(5, 3, 5, 16), L(5, 3, 14, 12), L(14, 12, 9, 12), L(9, 12, 12, 18)}},
      {u"直线", {L(3, 17, 17, 3)}},
      {u"连续曲线", {L(2, 15, 7, 5), L(7, 5, 12, 15), L(12, 15, 18, 5)}},
      {u"烷基", {L(1, 14, 6, 6), L(6, 6, 11, 14), L(11, 14, 16, 6), L(16, 6, 19, 11)}},
      {u"矩形", {R(3, 5, 14, 10)}},
      {u"椭圆", {E(2, 5, 16, 10)}},
      {u"聚合物（左）", {L(2, 10, 18, 10), L(8, 3, 8, 17), L(8, 3, 11, 3), L(8, 17, 11, 17)}},
      {u"聚合物（右）", {L(2, 10, 18, 10), L(12, 3, 12, 17), L(9, 3, 12, 3), L(9, 17, 12, 17)}},
      {u"流程支线（横）",
       {L(2, 10, 10, 10), L(10, 4, 10, 16), L(10, 4, 18, 4), L(10, 10, 18, 10), L(10, 16, 18, 16)}},
      {u"流程支线（竖）",
       {L(10, 2, 10, 10), L(4, 10, 16, 10), L(4, 10, 4, 18), L(10, 10, 10, 18), L(16, 10, 16, 18)}},
      {u"后退", {L(4, 10, 16, 10), L(4, 10, 9, 5), L(4, 10, 9, 15)}},
      {u"前进", {L(4, 10, 16, 10), L(16, 10, 11, 5), L(16, 10, 11, 15)}},
      {u"左对齐", {L(3, 2, 3, 18), R(3, 4, 12, 4), R(3, 12, 8, 4)}},
      {u"右对齐", {L(17, 2, 17, 18), R(5, 4, 12, 4), R(9, 12, 8, 4)}},
      {u"上对齐", {L(2, 3, 18, 3), R(4, 3, 4, 12), R(12, 3, 4, 8)}},
      {u"下对齐", {L(2, 17, 18, 17), R(4, 5, 4, 12), R(12, 9, 4, 8)}},
      {u"居中对齐", {L(10, 2, 10, 18), R(4, 4, 12, 4), R(6, 12, 8, 4)}},
      {u"中间对齐", {L(2, 10, 18, 10), R(4, 4, 4, 12), R(12, 6, 4, 8)}},
  };
  return strokes;
}

void DrawStroke(platform::Graphics& g, const platform::Pen& pen, const Stroke& s) {
  switch (s.kind) {
    case Stroke::kLine:
      g.DrawLine(pen, s.a, s.b, s.c, s.d);
      break;
    case Stroke::kRect:
      g.DrawRectangle(pen, {s.a, s.b, s.c, s.d});
      break;
    case Stroke::kEllipse:
      g.DrawEllipse(pen, {s.a, s.b, s.c, s.d});
      break;
  }
}

// The letters a group or atom button shows.
std::u16string Letters(std::u16string_view tip) {
  static const std::map<std::u16string, std::u16string> letters{
      {u"文本", u"A"},  {u"甲基", u"CH3"}, {u"氢原子", u"H"},  {u"溴原子", u"Br"}, {u"氯原子", u"Cl"},
      {u"羟基", u"OH"}, {u"醛基", u"CHO"}, {u"羧基", u"COOH"}, {u"硝基", u"NO2"},  {u"氧原子", u"O"},
  };
  const auto it = letters.find(std::u16string(tip));
  return it != letters.end() ? it->second : std::u16string(tip.substr(0, 1));
}

bool IsGroup(std::u16string_view tip) {
  for (std::u16string_view g :
       {u"甲基", u"氢原子", u"溴原子", u"氯原子", u"羟基", u"醛基", u"羧基", u"硝基", u"氧原子"}) {
    if (tip == g) return true;
  }
  return false;
}

}  // namespace

platform::Picture ToolIcon(platform::Canvas& canvas, std::u16string_view tip) {
  // Drawn at the screen's scale, as the buttons are sized: sharp, not a small picture stretched.
  const int32_t dpi = canvas.ScreenDpi() > 0 ? canvas.ScreenDpi() : 96;
  const float k = static_cast<float>(dpi) / 96;
  const int32_t size = ToInt32(kSize * k);
  const auto at = [k](double v) { return ToInt32(v * k); };
  auto s = canvas.CreateSurface(size, size);
  const auto strokes = [&](const std::function<void(platform::Graphics&)>& draw) {
    auto g = s->CreateGraphics();
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    platform::MappedGraphics scaled(*g, k);
    draw(scaled);
  };
  const platform::Pen pen{kInk, 1.2f};
  const auto it = Strokes().find(std::u16string(tip));
  const bool ring = tip == u"苯环（直）" || tip == u"苯环（横）";
  if (it != Strokes().end() || ring) {
    strokes([&](platform::Graphics& g) {
      if (ring) {
        Hexagon(g, pen, tip == u"苯环（直）");
      } else {
        for (const Stroke& stroke : it->second) DrawStroke(g, pen, stroke);
      }
    });
  } else if (tip == u"下标" || tip == u"上标" || tip == u"清理格式") {
    // The label editor's format buttons: x with a lowered or raised 2, and a struck-out format.
    const platform::Font font = IconFont(10, k);
    const platform::Font small = IconFont(7, k);
    if (tip == u"清理格式") {
      s->TextOut(at(4), at(3), u"A", font, 0);
      auto g = s->CreateGraphics();
      platform::MappedGraphics scaled(*g, k);
      scaled.DrawLine(pen, 3, 17, 17, 3);
    } else {
      s->TextOut(at(3), at(4), u"x", font, 0);
      s->TextOut(at(11), at(tip == u"下标" ? 10 : 1), u"2", small, 0);
    }
  } else if (IsGroup(tip)) {
    // A short bond up to the group, its digits lowered as the label is drawn.
    const std::u16string text = Letters(tip);
    strokes([&](platform::Graphics& g) { g.DrawLine(pen, 1, 2, 4, 6); });
    const float points = text.size() <= 2 ? 9.f : text.size() == 3 ? 6.f : 4.5f;
    const platform::Font font = IconFont(points, k);
    const platform::Font small = IconFont(points * 0.75f, k);
    int32_t width = 0;
    for (char16_t c : text)
      width += s->TextExtent(std::u16string(1, c), c >= u'0' && c <= u'9' ? small : font).cx;
    int32_t x = std::max(0, std::min(std::max(at(3), (size + at(3) - width) / 2), size - width));
    for (char16_t c : text) {
      const bool digit = c >= u'0' && c <= u'9';
      const std::u16string one(1, c);
      const platform::SizeI e = s->TextExtent(one, digit ? small : font);
      s->TextOut(x, at(digit ? 10 : 6), one, digit ? small : font, 0);
      x += e.cx;
    }
  } else {
    const std::u16string text = Letters(tip);
    const float points = text.size() <= 2 ? 10.f : text.size() == 3 ? 7.f : 5.f;
    const platform::Font font = IconFont(points, k);
    const platform::SizeI extent = s->TextExtent(text, font);
    s->TextOut((size - extent.cx) / 2, (size - extent.cy) / 2, text, font, 0);
  }
  // Its size in inches is the 20 pixels of a 96-dpi screen: the button shows it pixel for pixel.
  return platform::Picture::FromBitmap(s->GetImage(), dpi);
}

}  // namespace tarnwick::drawing
