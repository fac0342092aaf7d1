#include "drawing/editor/ToolIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace tarnwick::drawing {

namespace {

constexpr int32_t kSize = 20;
constexpr platform::Argb kInk = 0xFF000000;

using Draw = void (*)(platform::Graphics&, const platform::Pen&);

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

const std::map<std::u16string, Draw>& Painters() {
  static const std::map<std::u16string, Draw> painters{
      {u"选择",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 5, 3, 5, 16);
         g.DrawLine(p, 5, 3, 14, 12);
         g.DrawLine(p, 14, 12, 9, 12);
         g.DrawLine(p, 9, 12, 12, 18);
       }},
      {u"直线", [](platform::Graphics& g, const platform::Pen& p) { g.DrawLine(p, 3, 17, 17, 3); }},
      {u"连续曲线",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 15, 7, 5);
         g.DrawLine(p, 7, 5, 12, 15);
         g.DrawLine(p, 12, 15, 18, 5);
       }},
      {u"烷基",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 1, 14, 6, 6);
         g.DrawLine(p, 6, 6, 11, 14);
         g.DrawLine(p, 11, 14, 16, 6);
         g.DrawLine(p, 16, 6, 19, 11);
       }},
      {u"矩形",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawRectangle(p, {3, 5, 14, 10});
       }},
      {u"椭圆",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawEllipse(p, {2, 5, 16, 10});
       }},
      {u"苯环（直）", [](platform::Graphics& g, const platform::Pen& p) { Hexagon(g, p, true); }},
      {u"苯环（横）", [](platform::Graphics& g, const platform::Pen& p) { Hexagon(g, p, false); }},
      {u"聚合物（左）",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 10, 18, 10);
         g.DrawLine(p, 8, 3, 8, 17);
         g.DrawLine(p, 8, 3, 11, 3);
         g.DrawLine(p, 8, 17, 11, 17);
       }},
      {u"聚合物（右）",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 10, 18, 10);
         g.DrawLine(p, 12, 3, 12, 17);
         g.DrawLine(p, 9, 3, 12, 3);
         g.DrawLine(p, 9, 17, 12, 17);
       }},
      {u"流程支线（横）",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 10, 10, 10);
         g.DrawLine(p, 10, 4, 10, 16);
         for (float y : {4.f, 10.f, 16.f}) g.DrawLine(p, 10, y, 18, y);
       }},
      {u"流程支线（竖）",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 10, 2, 10, 10);
         g.DrawLine(p, 4, 10, 16, 10);
         for (float x : {4.f, 10.f, 16.f}) g.DrawLine(p, x, 10, x, 18);
       }},
      {u"后退",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 4, 10, 16, 10);
         g.DrawLine(p, 4, 10, 9, 5);
         g.DrawLine(p, 4, 10, 9, 15);
       }},
      {u"前进",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 4, 10, 16, 10);
         g.DrawLine(p, 16, 10, 11, 5);
         g.DrawLine(p, 16, 10, 11, 15);
       }},
      {u"左对齐",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 3, 2, 3, 18);
         g.DrawRectangle(p, {3, 4, 12, 4});
         g.DrawRectangle(p, {3, 12, 8, 4});
       }},
      {u"右对齐",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 17, 2, 17, 18);
         g.DrawRectangle(p, {5, 4, 12, 4});
         g.DrawRectangle(p, {9, 12, 8, 4});
       }},
      {u"上对齐",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 3, 18, 3);
         g.DrawRectangle(p, {4, 3, 4, 12});
         g.DrawRectangle(p, {12, 3, 4, 8});
       }},
      {u"下对齐",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 17, 18, 17);
         g.DrawRectangle(p, {4, 5, 4, 12});
         g.DrawRectangle(p, {12, 9, 4, 8});
       }},
      {u"居中对齐",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 10, 2, 10, 18);
         g.DrawRectangle(p, {4, 4, 12, 4});
         g.DrawRectangle(p, {6, 12, 8, 4});
       }},
      {u"中间对齐",
       [](platform::Graphics& g, const platform::Pen& p) {
         g.DrawLine(p, 2, 10, 18, 10);
         g.DrawRectangle(p, {4, 4, 4, 12});
         g.DrawRectangle(p, {12, 6, 4, 8});
       }},
  };
  return painters;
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
  auto s = canvas.CreateSurface(kSize, kSize);
  const auto it = Painters().find(std::u16string(tip));
  if (it != Painters().end()) {
    auto g = s->CreateGraphics();
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    it->second(*g, platform::Pen{kInk, 1.2f});
  } else if (tip == u"下标" || tip == u"上标" || tip == u"清理格式") {
    // The label editor's format buttons: x with a lowered or raised 2, and a struck-out format.
    const platform::Font font{u"Times New Roman", 10};
    const platform::Font small{u"Times New Roman", 7};
    if (tip == u"清理格式") {
      s->TextOut(4, 3, u"A", font, 0);
      auto g = s->CreateGraphics();
      g->DrawLine(platform::Pen{kInk, 1.2f}, 3, 17, 17, 3);
    } else {
      s->TextOut(3, 4, u"x", font, 0);
      s->TextOut(11, tip == u"下标" ? 10 : 1, u"2", small, 0);
    }
  } else if (IsGroup(tip)) {
    // A short bond up to the group, its digits lowered as the label is drawn.
    const std::u16string text = Letters(tip);
    {
      auto g = s->CreateGraphics();
      g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
      g->DrawLine(platform::Pen{kInk, 1.2f}, 1, 2, 4, 6);
    }
    const float size = text.size() <= 2 ? 9.f : text.size() == 3 ? 6.f : 4.5f;
    const platform::Font font{u"Times New Roman", size};
    const platform::Font small{u"Times New Roman", size * 0.75f};
    int32_t width = 0;
    for (char16_t c : text)
      width += s->TextExtent(std::u16string(1, c), c >= u'0' && c <= u'9' ? small : font).cx;
    int32_t x = std::max(0, std::min(std::max(3, (kSize + 3 - width) / 2), kSize - width));
    for (char16_t c : text) {
      const bool digit = c >= u'0' && c <= u'9';
      const std::u16string one(1, c);
      const platform::SizeI e = s->TextExtent(one, digit ? small : font);
      s->TextOut(x, digit ? 10 : 6, one, digit ? small : font, 0);
      x += e.cx;
    }
  } else {
    const std::u16string text = Letters(tip);
    const float size = text.size() <= 2 ? 10.f : text.size() == 3 ? 7.f : 5.f;
    const platform::Font font{u"Times New Roman", size};
    const platform::SizeI extent = s->TextExtent(text, font);
    s->TextOut((kSize - extent.cx) / 2, (kSize - extent.cy) / 2, text, font, 0);
  }
  return platform::Picture::FromBitmap(s->GetImage());
}

}  // namespace tarnwick::drawing
