#include "installer/UnstallPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/vbnum.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/MappedGraphics.h"
#include "platform/canvas/Surface.h"

namespace tarnwick {

namespace {

using platform::Argb;
using platform::ColorRef;
using platform::MakeArgb;
using platform::PointF;
using platform::RectF;
using platform::Rgb;

constexpr double kPi = 3.14159265358979323846;
// Drawn over the buttons' face colour, then made transparent: antialiased edges blend into a
// grey the face is close to.
constexpr ColorRef kKey = Rgb(229, 229, 229);

platform::Image KeyedToAlpha(platform::Image img) {
  const Argb key = platform::ArgbOf(kKey);
  for (auto& p : img.pixels) p = (p | 0xFF000000u) == key ? 0u : (p | 0xFF000000u);
  return img;
}

std::vector<PointF> Hexagon(float cx, float cy, float r) {
  std::vector<PointF> pts;
  for (int k = 0; k < 6; ++k) {
    const double a = (k * 60 + 30) * kPi / 180;
    pts.push_back({static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))});
  }
  return pts;
}

// A benzene ring: the hexagon and its inner circle.
void Ring(platform::Graphics& g, float cx, float cy, float r, Argb colour, float width) {
  g.DrawPolygon({colour, width}, Hexagon(cx, cy, r));
  const float inner = r * 0.55f;
  g.DrawEllipse({colour, width * 0.8f}, {cx - inner, cy - inner, inner * 2, inner * 2});
}

// A rounded tile of one colour, lighter at the top, with a dark rim.
void Tile(platform::Graphics& g, float x, float y, float size, Argb colour, Argb light) {
  const float r = size / 5;
  const auto rounded = [&](float inset) {
    std::vector<PointF> pts;
    const float x0 = x + inset, y0 = y + inset, x1 = x + size - inset, y1 = y + size - inset, rr = r - inset;
    const float cx[4] = {x1 - rr, x0 + rr, x0 + rr, x1 - rr}, cy[4] = {y1 - rr, y1 - rr, y0 + rr, y0 + rr};
    for (int c = 0; c < 4; ++c)
      for (int s = 0; s <= 6; ++s) {
        const double a = (c * 90 + s * 15) * kPi / 180;
        pts.push_back(
            {static_cast<float>(cx[c] + rr * std::cos(a)), static_cast<float>(cy[c] + rr * std::sin(a))});
      }
    return pts;
  };
  g.FillPolygon({colour}, rounded(0));
  g.FillPolygon(
      {light},
      {{x + r, y + 2}, {x + size - r, y + 2}, {x + size - 3, y + size * 0.45f}, {x + 3, y + size * 0.45f}});
  g.DrawPolygon({MakeArgb(160, 0, 0, 0), 1}, rounded(0.5f));
}

platform::Image DrawIcon(platform::Canvas& canvas, int size,
                         const std::function<void(platform::Graphics&)>& draw) {
  auto s = canvas.CreateSurface(size, size, kKey);
  s->Cls();
  auto g = s->CreateGraphics();
  g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
  draw(*g);
  g.reset();
  return KeyedToAlpha(s->GetImage());
}

void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One icon image as the file holds it: the header, the colour rows bottom up, the AND mask.
std::string IconDib(const platform::Image& img) {
  std::string out;
  const int w = img.width, h = img.height;
  PutLe(out, 40, 4);
  PutLe(out, w, 4);
  PutLe(out, h * 2, 4);
  PutLe(out, 1, 2);
  PutLe(out, 32, 2);
  for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) PutLe(out, img.At(x, y), 4);
  const int stride = ((w + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < w; ++x)
      if ((img.At(x, y) >> 24) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    out += row;
  }
  return out;
}

platform::Image ProductIcon(platform::Canvas& canvas, int size) {
  return DrawIcon(canvas, size, [size](platform::Graphics& g) {
    const float f = static_cast<float>(size);
    Tile(g, 0.5f, 0.5f, f - 1, MakeArgb(255, 32, 96, 176), MakeArgb(70, 255, 255, 255));
    Ring(g, f / 2, f / 2, f * 0.32f, MakeArgb(255, 255, 255, 255), std::max(1.0f, f / 14));
  });
}

}  // namespace

platform::Picture UnstallBanner(platform::Canvas& canvas) {
  // Laid out in pixels of a 96-dpi screen and drawn at the screen's scale, so it fills its
  // control, which grows with the screen, as sharply as at 100 %.
  const int32_t dpi = canvas.ScreenDpi();
  const float k = static_cast<float>(dpi / 96.0);
  const auto scaled = [dpi](int v) { return static_cast<int>(RoundHalfEven(v * dpi / 96.0)); };
  const int kW = scaled(541), kH = scaled(105);
  auto s = canvas.CreateSurface(kW, kH);
  s->GradientFillV({0, 0, kW, kH}, Rgb(32, 96, 176), Rgb(120, 180, 236));
  auto target = s->CreateGraphics();
  target->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
  platform::MappedGraphics g(*target, k);
  // A faint chain of rings across the band, and one bold ring by the name.
  for (int i = 0; i < 6; ++i)
    Ring(g, 250.0f + i * 46, 30.0f + (i % 2) * 40, 20, MakeArgb(50, 255, 255, 255), 2);
  Ring(g, 52, 52, 30, MakeArgb(255, 255, 255, 255), 3);
  // 30 points of a 96-dpi screen.
  g.DrawString(u"Velmora", platform::Font{u"Times New Roman", 40, platform::FontUnit::kPixel, true},
               {100, 22, 0, 0}, {}, {MakeArgb(255, 255, 255, 255)});
  target.reset();
  return platform::Picture::FromBitmap(s->GetImage(), dpi);
}

platform::Picture UnstallButtonPicture(platform::Canvas& canvas, UnstallButton which) {
  const Argb white = MakeArgb(255, 255, 255, 255);
  const Argb light = MakeArgb(70, 255, 255, 255);
  platform::Image img = DrawIcon(canvas, 48, [&](platform::Graphics& g) {
    switch (which) {
      case UnstallButton::kSetup:
        // A green tile with a turning arrow: install once more.
        Tile(g, 2, 2, 44, MakeArgb(255, 48, 148, 86), light);
        g.DrawArc({white, 5}, {12, 12, 24, 24}, 200, 270);
        g.FillPolygon({white}, {{8, 22}, {20, 22}, {14, 31}});
        break;
      case UnstallButton::kDelete:
        // A red tile with a cross: remove everything.
        Tile(g, 2, 2, 44, MakeArgb(255, 196, 56, 44), light);
        g.DrawLine({white, 6}, 14, 14, 34, 34);
        g.DrawLine({white, 6}, 34, 14, 14, 34);
        break;
      case UnstallButton::kQuit:
        // A blue tile with an arrow leaving a door.
        Tile(g, 2, 2, 44, MakeArgb(255, 46, 112, 196), light);
        g.DrawLine({white, 3}, 14, 12, 14, 36);
        g.DrawLine({white, 3}, 12.5f, 12, 26, 12);
        g.DrawLine({white, 3}, 12.5f, 36, 26, 36);
        g.DrawLine({white, 5}, 20, 24, 32, 24);
        g.FillPolygon({white}, {{30, 16}, {39, 24}, {30, 32}});
        break;
    }
  });
  return platform::Picture::FromIcon(std::move(img));
}

std::string VlmrIconFile(platform::Canvas& canvas) {
  const platform::Image images[] = {ProductIcon(canvas, 32), ProductIcon(canvas, 16)};
  std::string out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);
  PutLe(out, 2, 2);
  std::vector<std::string> dibs;
  uint32_t offset = 6 + 16 * 2;
  for (const auto& img : images) {
    dibs.push_back(IconDib(img));
    out += static_cast<char>(img.width);
    out += static_cast<char>(img.height);
    PutLe(out, 0, 2);  // no palette, reserved
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, static_cast<uint32_t>(dibs.back().size()), 4);
    PutLe(out, offset, 4);
    offset += static_cast<uint32_t>(dibs.back().size());
  }
  for (const auto& d : dibs) out += d;
  return out;
}

}  // namespace tarnwick
