#include "resources/galgen/Apparatus.h"

#include <algorithm>
#include <cmath>

namespace tarnwick::galgen {

namespace {
using platform::PointF;
constexpr float kPi = 3.14159265f;
constexpr platform::Argb kInk = 0xFF000000;
constexpr platform::Argb kPaper = 0xFFFFFFFF;
}  // namespace

void Pen::Line(float x1, float y1, float x2, float y2, float w) {
  g_.DrawLine({kInk, w * s_}, x1 * s_, y1 * s_, x2 * s_, y2 * s_);
}
void Pen::Poly(const std::vector<PointF>& pts, bool closed, float w) {
  if (closed) {
    std::vector<PointF> scaled;
    for (const PointF& p : pts) scaled.push_back({p.x * s_, p.y * s_});
    g_.DrawPolygon({kInk, w * s_}, scaled);
    return;
  }
  for (size_t i = 1; i < pts.size(); ++i) Line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, w);
}
void Pen::Ellipse(float cx, float cy, float rx, float ry, float w) {
  g_.DrawEllipse({kInk, w * s_}, {(cx - rx) * s_, (cy - ry) * s_, 2 * rx * s_, 2 * ry * s_});
}
void Pen::Arc(float cx, float cy, float rx, float ry, float start, float sweep, float w) {
  g_.DrawArc({kInk, w * s_}, {(cx - rx) * s_, (cy - ry) * s_, 2 * rx * s_, 2 * ry * s_}, start, sweep);
}
void Pen::Rect(float x, float y, float w, float h, float pw) {
  Poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, pw);
}
void Pen::Fill(const std::vector<PointF>& pts) {
  std::vector<PointF> scaled;
  for (const PointF& p : pts) scaled.push_back({p.x * s_, p.y * s_});
  g_.FillPolygon({kInk}, scaled);
}
void Pen::Blank(const std::vector<PointF>& pts) {
  std::vector<PointF> scaled;
  for (const PointF& p : pts) scaled.push_back({p.x * s_, p.y * s_});
  g_.FillPolygon({kPaper}, scaled);
}
void Pen::FillEllipse(float cx, float cy, float rx, float ry) {
  g_.FillEllipse({kInk}, {(cx - rx) * s_, (cy - ry) * s_, 2 * rx * s_, 2 * ry * s_});
}
void Pen::Water(float x1, float x2, float y) {
  std::vector<PointF> pts;
  for (float x = x1; x <= x2 + 0.01f; x += 1.0f) pts.push_back({x, y + 0.8f * std::sin((x - x1) * 0.9f)});
  Poly(pts, false, 0.7f);
}
void Pen::Ticks(float x, float y1, float y2, int n, float len) {
  for (int i = 0; i <= n; ++i) {
    const float y = y1 + (y2 - y1) * i / n;
    Line(x, y, x + (i % 2 == 0 ? len : len * 0.6f), y, 0.6f);
  }
}

namespace {

// ---- parts, in points; (cx, top) is the middle of a vessel's mouth.

// A tube along the segment from (x1, y1) to (x2, y2), r wide on each side, open at both ends.
void Pipe(Pen& p, float x1, float y1, float x2, float y2, float r, float w = 1.0f) {
  const float dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  const float nx = -dy / len * r, ny = dx / len * r;
  p.Line(x1 + nx, y1 + ny, x2 + nx, y2 + ny, w);
  p.Line(x1 - nx, y1 - ny, x2 - nx, y2 - ny, w);
}

// A delivery tube through the points, drawn as a double line.
void Delivery(Pen& p, const std::vector<PointF>& pts, float r = 1.2f) {
  for (size_t i = 1; i < pts.size(); ++i) Pipe(p, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, r, 0.8f);
}

// Half a circle of radius r centred on (cx, cy), bulging towards the angle `dir` (radians).
void Round(Pen& p, float cx, float cy, float r, float dir, float w = 1.2f) {
  std::vector<PointF> pts;
  for (int i = 0; i <= 24; ++i) {
    const float a = dir - kPi / 2 + kPi * i / 24;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  p.Poly(pts, false, w);
}

// A test tube whose mouth is centred at (mx, my), lying along `angle` (radians, 0 pointing
// right, pi/2 pointing down) for `len`, `w` wide.
void TestTube(Pen& p, float mx, float my, float angle, float len, float w) {
  const float ux = std::cos(angle), uy = std::sin(angle), r = w / 2;
  const float nx = -uy * r, ny = ux * r;
  const float ex = mx + ux * (len - r), ey = my + uy * (len - r);
  p.Line(mx + nx, my + ny, ex + nx, ey + ny);
  p.Line(mx - nx, my - ny, ex - nx, ey - ny);
  Round(p, ex, ey, r, angle);
  // The rolled lip.
  p.Line(mx + nx * 1.35f, my + ny * 1.35f, mx - nx * 1.35f, my - ny * 1.35f, 1.4f);
}

void Beaker(Pen& p, float x, float y, float w, float h, float water = 0) {
  p.Poly({{x - 3, y - 2}, {x, y + 2}, {x, y + h - 3}});
  p.Arc(x + 3, y + h - 3, 3, 3, 90, 90);
  p.Line(x + 3, y + h, x + w - 3, y + h);
  p.Arc(x + w - 3, y + h - 3, 3, 3, 0, 90);
  p.Poly({{x + w, y + h - 3}, {x + w, y}, {x + w + 1.5f, y - 1}});
  p.Ticks(x + 3, y + h * 0.3f, y + h * 0.8f, 4, 5);
  if (water > 0) p.Water(x + 1, x + w - 1, y + h - water);
}

// A round body of radius r under a neck of width nw and height nh; `flat` cuts the bottom.
void Flask(Pen& p, float cx, float top, float nw, float nh, float r, bool flat, float water = 0) {
  const float a = std::asin(nw / 2 / r) * 180 / kPi;
  const float cy = top + nh + r * std::cos(a * kPi / 180);
  p.Line(cx - nw / 2, top, cx - nw / 2, top + nh);
  p.Line(cx + nw / 2, top, cx + nw / 2, top + nh);
  p.Line(cx - nw / 2 - 1.5f, top, cx + nw / 2 + 1.5f, top, 1.4f);
  if (!flat) {
    p.Arc(cx, cy, r, r, -90 + a, 360 - 2 * a);
  } else {
    const float b = std::acos(0.85f) * 180 / kPi;
    p.Arc(cx, cy, r, r, -90 + a, 180 - a - b);
    p.Arc(cx, cy, r, r, 90 + b, 180 - a - b);
    const float half = r * std::sin(b * kPi / 180);
    p.Line(cx - half, cy + r * 0.85f, cx + half, cy + r * 0.85f);
  }
  if (water > 0) {
    const float y = cy + r - water, half = std::sqrt(std::max(0.0f, r * r - (y - cy) * (y - cy)));
    p.Water(cx - half + 1, cx + half - 1, y);
  }
}

float FlaskCentreY(float top, float nw, float nh, float r) {
  return top + nh + r * std::cos(std::asin(nw / 2 / r));
}

void Conical(Pen& p, float cx, float top, float nw, float nh, float bw, float h, float water = 0) {
  p.Line(cx - nw / 2 - 1.5f, top, cx + nw / 2 + 1.5f, top, 1.4f);
  p.Poly({{cx - nw / 2, top},
          {cx - nw / 2, top + nh},
          {cx - bw / 2, top + h - 2},
          {cx - bw / 2 + 2, top + h},
          {cx + bw / 2 - 2, top + h},
          {cx + bw / 2, top + h - 2},
          {cx + nw / 2, top + nh},
          {cx + nw / 2, top}});
  if (water > 0) {
    const float t = (h - water - nh) / (h - nh), half = nw / 2 + (bw - nw) / 2 * t;
    p.Water(cx - half + 1, cx + half - 1, top + h - water);
  }
}

void GasJar(Pen& p, float x, float y, float w, float h, bool cover = true, bool upsideDown = false) {
  if (!upsideDown) {
    p.Poly({{x, y}, {x, y + h - 2}, {x + 2, y + h}, {x + w - 2, y + h}, {x + w, y + h - 2}, {x + w, y}});
    p.Line(x - 1, y, x + w + 1, y, 2.0f);
    if (cover) p.Rect(x - 4, y - 3.5f, w + 8, 2, 0.8f);
  } else {
    // Mouth down: the lip shows on each wall, the mouth itself stays open.
    p.Poly({{x, y + h}, {x, y + 2}, {x + 2, y}, {x + w - 2, y}, {x + w, y + 2}, {x + w, y + h}});
    p.Line(x - 1.2f, y + h, x + 0.6f, y + h, 1.6f);
    p.Line(x + w - 0.6f, y + h, x + w + 1.2f, y + h, 1.6f);
  }
}

void Funnel(Pen& p, float cx, float top, float w, float h, float stem, bool paper = false) {
  p.Line(cx - w / 2, top, cx - 1.6f, top + h);
  p.Line(cx + w / 2, top, cx + 1.6f, top + h);
  p.Line(cx - w / 2 - 1, top, cx + w / 2 + 1, top, 1.4f);
  p.Line(cx - 1.6f, top + h, cx - 1.6f, top + h + stem);
  p.Line(cx + 1.6f, top + h, cx + 1.6f, top + h + stem - 2);
  p.Line(cx - 1.6f, top + h + stem, cx + 1.6f, top + h + stem - 2, 0.8f);
  if (paper) {
    p.Line(cx - w / 2 + 2.5f, top + 2, cx, top + h - 1, 0.6f);
    p.Line(cx + w / 2 - 2.5f, top + 2, cx, top + h - 1, 0.6f);
  }
}

// The separating funnel: stopper, pear-shaped body, tap and stem. With `layers`, two liquids: the
// upper one's surface and, below the boundary, the lower one dotted.
float SepHalf(float bw, float t) {
  return std::max(1.8f,
                  2.5f + (bw / 2 - 2.5f) * std::sin(std::min(1.0f, t * 2.2f) * kPi / 2) * (1 - t * t * 0.9f));
}
void SepFunnel(Pen& p, float cx, float top, float bw, float bh, float stem, bool layers = false) {
  p.Rect(cx - 3, top, 6, 5, 1.0f);
  p.Line(cx - 2.5f, top + 5, cx - 2.5f, top + 9);
  p.Line(cx + 2.5f, top + 5, cx + 2.5f, top + 9);
  // The body: a rounded top falling to a narrow outlet.
  std::vector<PointF> left, right;
  for (int i = 0; i <= 30; ++i) {
    const float t = static_cast<float>(i) / 30;
    const float y = top + 9 + bh * t;
    left.push_back({cx - SepHalf(bw, t), y});
    right.push_back({cx + SepHalf(bw, t), y});
  }
  p.Poly(left);
  p.Poly(right);
  const float tapY = top + 9 + bh + 2;
  p.Line(cx - 1.8f, top + 9 + bh, cx - 1.8f, tapY + 6);
  p.Line(cx + 1.8f, top + 9 + bh, cx + 1.8f, tapY + 6);
  p.Rect(cx - 4, tapY, 8, 3.5f, 1.0f);
  p.Ellipse(cx + 7, tapY + 1.75f, 3, 2, 1.0f);
  p.Line(cx - 1.6f, tapY + 6, cx - 1.6f, tapY + 6 + stem);
  p.Line(cx + 1.6f, tapY + 6, cx + 1.6f, tapY + 4 + stem);
  p.Line(cx - 1.6f, tapY + 6 + stem, cx + 1.6f, tapY + 4 + stem, 0.8f);
  if (layers) {
    const float t1 = 0.3f, t2 = 0.62f;
    const float h1 = SepHalf(bw, t1) - 1, h2 = SepHalf(bw, t2) - 0.8f;
    p.Water(cx - h1, cx + h1, top + 9 + bh * t1);
    p.Line(cx - h2, top + 9 + bh * t2, cx + h2, top + 9 + bh * t2, 0.8f);
    for (float t = t2 + 0.07f; t < 0.93f; t += 0.07f) {
      const float half = SepHalf(bw, t) - 1.5f;
      for (float x = -half + 1; x <= half - 0.5f; x += 2.6f)
        p.FillEllipse(cx + x, top + 9 + bh * t, 0.35f, 0.35f);
    }
  }
}

void LongFunnel(Pen& p, float cx, float top, float w, float len) {
  const float h = w * 0.7f;
  p.Line(cx - w / 2 - 1, top, cx + w / 2 + 1, top, 1.4f);
  p.Line(cx - w / 2, top, cx - 1.6f, top + h);
  p.Line(cx + w / 2, top, cx + 1.6f, top + h);
  p.Line(cx - 1.6f, top + h, cx - 1.6f, top + len);
  p.Line(cx + 1.6f, top + h, cx + 1.6f, top + len);
}

// The spirit lamp standing on `bottom`, with its flame or with its cap on.
void Lamp(Pen& p, float cx, float bottom, float w, float h, bool flame, bool capOn = false) {
  const float rx = w / 2, ry = h * 0.45f, shoulder = bottom - h * 0.4f;
  p.Arc(cx, shoulder, rx, ry, 180, 180);
  p.Line(cx - rx, shoulder, cx - rx, bottom - 2);
  p.Line(cx + rx, shoulder, cx + rx, bottom - 2);
  p.Line(cx - rx - 1, bottom, cx + rx + 1, bottom, 1.6f);
  p.Line(cx - rx, bottom - 2, cx - rx - 1, bottom);
  p.Line(cx + rx, bottom - 2, cx + rx + 1, bottom);
  p.Water(cx - rx + 2, cx + rx - 2, shoulder + 2);
  const float neckTop = shoulder - ry - 5;
  p.Rect(cx - 4, neckTop, 8, 5, 1.0f);
  // The wick holder and the wick, down into the spirit.
  p.Rect(cx - 1.8f, neckTop - 2.5f, 3.6f, 2.5f, 0.8f);
  p.Line(cx, neckTop - 4, cx, shoulder + 6, 0.9f);
  if (flame) {
    // Outer flame, inner flame and the dark core round the wick.
    const float b = neckTop - 3;
    p.Poly({{cx, b - 20},
            {cx + 3, b - 14},
            {cx + 5, b - 7},
            {cx + 4, b - 2},
            {cx, b},
            {cx - 4, b - 2},
            {cx - 5, b - 7},
            {cx - 3, b - 14}},
           true, 0.9f);
    p.Poly({{cx, b - 13},
            {cx + 2.8f, b - 6},
            {cx + 2.2f, b - 2},
            {cx, b - 1},
            {cx - 2.2f, b - 2},
            {cx - 2.8f, b - 6}},
           true, 0.6f);
    p.Poly({{cx, b - 6}, {cx + 1.2f, b - 2.5f}, {cx, b - 1.5f}, {cx - 1.2f, b - 2.5f}}, true, 0.5f);
  }
  if (capOn) {
    p.Poly({{cx - 6, neckTop + 4},
            {cx - 5, neckTop - 8},
            {cx - 2.5f, neckTop - 11},
            {cx + 2.5f, neckTop - 11},
            {cx + 5, neckTop - 8},
            {cx + 6, neckTop + 4}},
           false, 1.1f);
  }
}

// Where the flame of a lamp of height h standing on `bottom` ends: a vessel heated by the outer
// flame touches this height.
float FlameTip(float bottom, float h) { return bottom - h * 0.85f - 28; }

// The iron stand: base, rod, and a boss at each height given, holding an arm towards armX.
void Stand(Pen& p, float rodX, float top, float bottom, float baseLeft, float baseRight) {
  p.Rect(baseLeft, bottom - 5, baseRight - baseLeft, 5, 1.2f);
  p.Line(rodX - 1.2f, top, rodX - 1.2f, bottom - 5);
  p.Line(rodX + 1.2f, top, rodX + 1.2f, bottom - 5);
  p.Line(rodX - 1.2f, top, rodX + 1.2f, top);
}
void Boss(Pen& p, float rodX, float y) {
  p.Rect(rodX - 3, y - 3, 6, 6, 1.1f);
  p.Line(rodX + 3, y - 1.5f, rodX + 7, y - 1.5f, 0.8f);
}
// An arm from the rod to a ring of half width r centred at cx.
void RingOn(Pen& p, float rodX, float y, float cx, float r) {
  Boss(p, rodX, y);
  p.Line(rodX + (cx > rodX ? 3 : -3), y, cx + (cx > rodX ? -r : r), y, 1.4f);
  p.Ellipse(cx, y, r, r * 0.18f, 1.2f);
}
// An arm from the rod ending in a clamp around a vertical neck of half width r at cx.
void ClampOn(Pen& p, float rodX, float y, float cx, float r) {
  Boss(p, rodX, y);
  const float dir = cx > rodX ? 1.0f : -1.0f;
  p.Line(rodX + 3 * dir, y, cx - (r + 2) * dir, y, 1.4f);
  p.Arc(cx, y, r + 2, 3.5f, dir > 0 ? 150 : -30, 240);
}

void Stopper(Pen& p, float cx, float top, float w, float h) {
  p.Poly({{cx - w / 2, top}, {cx + w / 2, top}, {cx + w / 2 - 1.5f, top + h}, {cx - w / 2 + 1.5f, top + h}},
         true, 1.0f);
}

void Gauze(Pen& p, float x, float y, float w) {
  // Seen from the side when in use: a thin plate.
  p.Rect(x, y - 1, w, 2, 1.0f);
}

void Condenser(Pen& p, float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy), ux = dx / len, uy = dy / len;
  Pipe(p, x1, y1, x2, y2, 1.6f, 0.9f);
  const float a = 10, b = len - 10;
  Pipe(p, x1 + ux * a, y1 + uy * a, x1 + ux * b, y1 + uy * b, 5.5f, 1.1f);
  const float nx = -uy, ny = ux;
  p.Line(x1 + ux * a + nx * 5.5f, y1 + uy * a + ny * 5.5f, x1 + ux * a - nx * 5.5f, y1 + uy * a - ny * 5.5f);
  p.Line(x1 + ux * b + nx * 5.5f, y1 + uy * b + ny * 5.5f, x1 + ux * b - nx * 5.5f, y1 + uy * b - ny * 5.5f);
  // Water in at the lower end, out at the upper (side tubes pointing away from the jacket).
  const float ix = x1 + ux * (b - 5) + nx * 5.5f, iy = y1 + uy * (b - 5) + ny * 5.5f;
  const float ox = x1 + ux * (a + 5) - nx * 5.5f, oy = y1 + uy * (a + 5) - ny * 5.5f;
  Pipe(p, ix, iy, ix + nx * 7, iy + ny * 7, 1.3f, 0.8f);
  Pipe(p, ox, oy, ox - nx * 7, oy - ny * 7, 1.3f, 0.8f);
}

// Where the lines through a (along da) and b (along db) cross.
PointF Meet(PointF a, PointF da, PointF b, PointF db) {
  const float d = da.x * db.y - da.y * db.x;
  if (std::fabs(d) < 1e-6f) return b;
  const float t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / d;
  return {a.x + da.x * t, a.y + da.y * t};
}

// The bent adapter: from its wide mouth at (x, y) along `angle` (radians) for `len`, narrowing,
// then bent nearly straight down for `drop` to a narrow tip. Returns the tip.
PointF Adapter(Pen& p, float x, float y, float angle, float len, float drop) {
  const PointF u{std::cos(angle), std::sin(angle)}, n{-u.y, u.x};
  const float r0 = 4.2f, r1 = 2.6f, r2 = 1.5f;
  const PointF bend{x + u.x * len, y + u.y * len};
  const PointF v{0.12f, 0.993f}, m{-v.y, v.x};
  const PointF tip{bend.x + v.x * drop, bend.y + v.y * drop};
  for (const float s : {1.0f, -1.0f}) {
    const PointF a{x + n.x * r0 * s, y + n.y * r0 * s}, a2{bend.x + n.x * r1 * s, bend.y + n.y * r1 * s};
    const PointF b{bend.x + m.x * r1 * s, bend.y + m.y * r1 * s},
        b2{tip.x + m.x * r2 * s, tip.y + m.y * r2 * s};
    // A short straight collar at the mouth, then the taper to the bend.
    const PointF c{a.x + u.x * 7, a.y + u.y * 7};
    const PointF corner = Meet(c, {a2.x - c.x, a2.y - c.y}, b, {b2.x - b.x, b2.y - b.y});
    p.Poly({a, c, corner, b2});
  }
  // The rolled rim of the mouth.
  p.Line(x + n.x * (r0 + 1), y + n.y * (r0 + 1), x - n.x * (r0 + 1), y - n.y * (r0 + 1), 1.4f);
  return tip;
}

void Thermometer(Pen& p, float cx, float top, float len) {
  p.Line(cx - 1.2f, top, cx - 1.2f, top + len - 3);
  p.Line(cx + 1.2f, top, cx + 1.2f, top + len - 3);
  p.Arc(cx, top, 1.2f, 1.2f, 180, 180);
  p.Ellipse(cx, top + len - 1.5f, 1.8f, 2.5f, 1.0f);
  p.Line(cx, top + len * 0.4f, cx, top + len - 3, 0.6f);
}

// ---- the pictures

using Pts = std::vector<PointF>;

void DrawBalance(Pen& p) {
  // The pans rest on the beam's ends; the pointer hangs from the pivot to the dial on the base; the
  // rider sits on the scale under the beam; a balancing nut at each end.
  p.Poly({{6, 68}, {10, 50}, {114, 50}, {118, 68}}, true);
  p.Rect(56, 28, 8, 22, 1.1f);
  p.Line(22, 28, 98, 28, 2.2f);
  p.Ellipse(19, 28, 2.2f, 2.2f, 0.9f);
  p.Ellipse(101, 28, 2.2f, 2.2f, 0.9f);
  for (const float cx : {32.0f, 88.0f}) {
    p.Line(cx, 28, cx, 16, 1.4f);
    p.Arc(cx, 12, 18, 5, 0, 180, 1.2f);
    p.Line(cx - 18, 12, cx + 18, 12, 1.0f);
  }
  // The scale with its rider.
  p.Rect(30, 32, 60, 3, 0.7f);
  for (float x = 34; x <= 86; x += 4) p.Line(x, 32, x, 33.5f, 0.5f);
  p.Rect(37, 31, 4, 5, 0.9f);
  // The pointer and the dial.
  p.Line(60, 28, 60, 58, 0.8f);
  p.Arc(60, 67, 12, 9, 225, 90, 0.9f);
  for (float a = 230; a <= 310; a += 10) {
    const float t = a * kPi / 180;
    p.Line(60 + 12 * std::cos(t), 67 + 9 * std::sin(t), 60 + 10 * std::cos(t), 67 + 7.5f * std::sin(t), 0.6f);
  }
}

void DrawIronStand(Pen& p) {
  Stand(p, 20, 4, 110, 4, 62);
  RingOn(p, 20, 60, 42, 12);
  ClampOn(p, 20, 30, 44, 4);
}

void DrawTubeHolder(Pen& p) {
  // The wooden holder: two long jaws hinged by a spring near the grip.
  p.Poly({{4, 10}, {96, 10}, {96, 14}, {4, 14}}, true, 1.0f);
  p.Poly({{4, 18}, {60, 18}, {96, 16}, {96, 20}, {60, 22}, {4, 22}}, true, 1.0f);
  for (float x = 62; x <= 74; x += 3) p.Ellipse(x, 16, 1.6f, 5, 0.7f);
  p.Line(2, 14, 2, 18, 1.2f);
}

void DrawCrucibleTongs(Pen& p) {
  p.Line(6, 8, 70, 28);
  p.Line(6, 30, 70, 10);
  p.Ellipse(38, 19, 2.5f, 2.5f, 1.0f);
  p.Arc(78, 28, 8, 7, 180, 90, 1.2f);
  p.Arc(78, 10, 8, 7, 90, 90, 1.2f);
  p.Arc(4, 8, 3, 3, 0, 360, 1.0f);
  p.Arc(4, 30, 3, 3, 0, 360, 1.0f);
}

void DrawGauzeTop(Pen& p) {
  p.Rect(4, 4, 64, 64, 1.2f);
  for (float k = 10; k < 68; k += 6) {
    p.Line(k, 4, k, 68, 0.4f);
    p.Line(4, k, 68, k, 0.4f);
  }
  p.Ellipse(36, 36, 16, 16, 1.2f);
  p.Ellipse(36, 36, 15, 15, 0.4f);
}

void DrawTripod(Pen& p) {
  p.Ellipse(40, 10, 26, 5, 1.4f);
  p.Line(16, 12, 8, 70, 1.6f);
  p.Line(64, 12, 72, 70, 1.6f);
  p.Line(40, 15, 40, 72, 1.6f);
}

void DrawClayTriangle(Pen& p) {
  const PointF a{40, 8}, b{8, 62}, c{72, 62};
  p.Poly({a, b, c}, true, 0.8f);
  // Clay pipes on each side of the wire triangle.
  const auto pipe = [&](PointF u, PointF v) {
    const float x1 = u.x + (v.x - u.x) * 0.22f, y1 = u.y + (v.y - u.y) * 0.22f;
    const float x2 = u.x + (v.x - u.x) * 0.78f, y2 = u.y + (v.y - u.y) * 0.78f;
    Pipe(p, x1, y1, x2, y2, 2.5f, 1.2f);
  };
  pipe(a, b);
  pipe(b, c);
  pipe(c, a);
  p.Line(40, 8, 40, 2, 1.0f);
  p.Line(8, 62, 2, 66, 1.0f);
  p.Line(72, 62, 78, 66, 1.0f);
}

void DrawTubeRack(Pen& p) {
  p.Rect(4, 30, 92, 6, 1.2f);
  p.Rect(4, 66, 92, 5, 1.2f);
  p.Line(6, 36, 6, 66);
  p.Line(94, 36, 94, 66);
  for (float x = 18; x <= 82; x += 16) p.Ellipse(x, 33, 4.5f, 1.5f, 0.8f);
  TestTube(p, 34, 16, kPi / 2, 48, 8);
  TestTube(p, 66, 22, kPi / 2, 42, 8);
}

void DrawSpoon(Pen& p) {
  p.Line(30, 4, 30, 64, 1.4f);
  p.Line(22, 4, 38, 4, 2.0f);
  p.Ellipse(30, 30, 10, 2.2f, 1.0f);
  p.Arc(30, 64, 6, 5, 0, 180, 1.2f);
  p.Line(24, 64, 36, 64, 1.0f);
}

void DrawTweezers(Pen& p) {
  p.Poly({{10, 4}, {14, 4}, {22, 90}, {19, 90}}, true, 1.0f);
  p.Poly({{14, 4}, {18, 4}, {9, 90}, {12, 90}}, true, 1.0f);
}

// A stopper in the mouth of a tube lying along `angle` (the direction from the mouth into the tube).
void StopperIn(Pen& p, float mx, float my, float angle, float w, float depth) {
  const PointF u{std::cos(angle), std::sin(angle)}, n{-u.y, u.x};
  const float out = 2.5f, in = depth - out, a = w / 2 + 0.6f, b = w / 2 - 0.8f;
  p.Poly({{mx - u.x * out + n.x * a, my - u.y * out + n.y * a},
          {mx + u.x * in + n.x * b, my + u.y * in + n.y * b},
          {mx + u.x * in - n.x * b, my + u.y * in - n.y * b},
          {mx - u.x * out - n.x * a, my - u.y * out - n.y * a}},
         true, 1.0f);
}

// An ellipse turned by `angle` (radians), for rings seen round a slanting tube.
void TurnedEllipse(Pen& p, float cx, float cy, float rx, float ry, float angle, float w = 1.0f) {
  std::vector<PointF> pts;
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 32; ++i) {
    const float t = 2 * kPi * i / 32, x = rx * std::cos(t), y = ry * std::sin(t);
    pts.push_back({cx + x * c - y * s, cy + x * s + y * c});
  }
  p.Poly(pts, true, w);
}

// An upright jar full of water, mouth down under the surface of a trough.
void TroughWithJar(Pen& p, float x1, float x2, float top, float bottom, float jarX, float jarW) {
  p.Poly({{x1, top}, {x1, bottom}, {x2, bottom}, {x2, top}});
  p.Water(x1 + 2, jarX - 2, top + 8);
  p.Water(jarX + jarW + 2, x2 - 2, top + 8);
  GasJar(p, jarX, top - 22, jarW, 44, false, true);
  p.Water(jarX + 2, jarX + jarW - 2, top - 8);
}

// A test tube heated over a lamp: the mouth (at x = mx) slopes slightly down so water formed
// cannot run back onto the hot glass, the tip of the flame touches the tube at lampX, the clamp
// holds the tube a third of its length from the mouth, a stopper with its delivery tube in the
// mouth. Returns the point of the tube at `d` from the mouth, on its lower wall when `low`.
class SlopedTube {
 public:
  static constexpr float kSlope = 0.13f, kR = 6, kLen = 72;
  SlopedTube(Pen& p, float ground, float lampX, float mx) : mx_(mx) {
    constexpr float kLampH = 34;
    my_ = FlameTip(ground, kLampH) - kR + (mx - lampX) * kSlope;
    const float angle = kPi + std::atan(kSlope);
    u_ = {std::cos(angle), std::sin(angle)};
    Stand(p, 10, 4, ground, 2, 34);
    TestTube(p, mx_, my_, angle, kLen, 2 * kR);
    Lamp(p, lampX, ground, 28, kLampH, true);
    const PointF c = At(kLen / 3);
    const float armY = c.y - kR - 12;
    Boss(p, 10, armY);
    p.Line(13, armY, c.x, armY, 1.4f);
    p.Line(c.x, armY, c.x, c.y - kR - 1.6f, 1.2f);
    TurnedEllipse(p, c.x, c.y, 2.2f, kR + 1.4f, std::atan(kSlope), 1.2f);
    StopperIn(p, mx_, my_, angle, 2 * kR, 7);
  }
  PointF At(float d, float across = 0) const { return {mx_ + u_.x * d, my_ + u_.y * d + across}; }
  PointF Outlet() const { return {mx_ + 2.5f, my_ - 0.3f}; }

 private:
  float mx_, my_;
  PointF u_;
};

void DrawSolidHeating(Pen& p) {
  // The gas goes over into a jar under water.
  const SlopedTube tube(p, 132, 52, 112);
  for (float d = 48; d < SlopedTube::kLen - 3; d += 2.6f) {
    const PointF q = tube.At(d, SlopedTube::kR - 1.6f);
    p.FillEllipse(q.x, q.y, 1.0f, 0.8f);
  }
  const PointF o = tube.Outlet();
  Delivery(p, {o, {134, o.y}, {134, 122}, {170, 122}, {170, 104}});
  TroughWithJar(p, 122, 204, 94, 130, 158, 24);
}

void DrawIronAndSteam(Pen& p) {
  // Wet cotton at the bottom gives the steam, the flame heats the iron powder; the hydrogen blows
  // bubbles in soapy water.
  const SlopedTube tube(p, 132, 70, 112);
  for (float d = 34; d < 52; d += 2.2f) {
    const PointF q = tube.At(d, SlopedTube::kR - 1.5f);
    p.FillEllipse(q.x, q.y, 0.9f, 0.7f);
  }
  for (float d = 58; d < 68; d += 3.2f) {
    const PointF q = tube.At(d);
    p.Arc(q.x, q.y - 2.5f, 2.2f, 2.2f, 0, 360, 0.5f);
    p.Arc(q.x + 1, q.y + 2, 2.2f, 2.2f, 0, 360, 0.5f);
  }
  const PointF o = tube.Outlet();
  // The dish of soapy water stands on the bench.
  Delivery(p, {o, {162, o.y}, {162, 128}});
  p.Arc(162, 120, 22, 12, 0, 180, 1.2f);
  p.Line(139, 120, 185, 120, 1.4f);
  p.Water(146, 158, 124);
  p.Water(166, 178, 124);
  for (const float x : {154.0f, 159.0f, 165.0f, 170.0f, 162.0f})
    p.Ellipse(x, x == 162.0f ? 113.0f : 117.5f, 2.6f, 2.4f, 0.6f);
}

void DrawLiquidNoHeat(Pen& p) {
  // The funnel's stem dips under the liquid so the gas cannot escape through it; the gas goes over
  // to the bottom of an upright jar.
  Conical(p, 40, 30, 12, 12, 56, 64, 14);
  Stopper(p, 40, 26, 14, 6);
  LongFunnel(p, 34, 2, 16, 86);
  Delivery(p, {{45, 30}, {45, 14}, {112, 14}, {112, 86}});
  GasJar(p, 98, 40, 28, 52, false);
}

void DrawKipp(Pen& p) {
  // The bulb funnel's long stem reaches down into the bottom reservoir; the middle bulb holds the
  // lumps on its narrow waist and lets the gas out through the tap on its side.
  const float cx = 40;
  // The bulb funnel: open neck, bulb, a short wide tail sitting in the middle bulb's neck, the stem.
  p.Line(cx - 3, 2, cx - 3, 8.5f);
  p.Line(cx + 3, 2, cx + 3, 8.5f);
  p.Line(cx - 4.5f, 2, cx + 4.5f, 2, 1.4f);
  const float fa = std::asin(3.0f / 12) * 180 / kPi, fb = std::asin(4.0f / 12) * 180 / kPi;
  p.Arc(cx, 19, 12, 11, 90 + fb, 180 - fa - fb);
  p.Arc(cx, 19, 12, 11, -90 + fa, 180 - fa - fb);
  p.Water(cx - 10, cx + 10, 22);
  p.Line(cx - 4, 29.5f, cx - 4, 40);
  p.Line(cx + 4, 29.5f, cx + 4, 40);
  p.Line(cx - 1.6f, 40, cx - 1.6f, 104);
  p.Line(cx + 1.6f, 40, cx + 1.6f, 104);
  // The middle bulb with its neck and its waist.
  const float ma = std::asin(6.0f / 22) * 180 / kPi;
  p.Arc(cx, 52, 22, 16, 90 + ma, 180 - 2 * ma);
  p.Arc(cx, 52, 22, 16, -90 + ma, 180 - 2 * ma);
  const float neckFoot = 52 - 16 * std::cos(std::asin(6.0f / 22)),
              waistTop = 52 + 16 * std::cos(std::asin(6.0f / 22));
  p.Line(cx - 6, neckFoot, cx - 6, 32);
  p.Line(cx + 6, neckFoot, cx + 6, 32);
  p.Line(cx - 7.5f, 32, cx + 7.5f, 32, 1.4f);
  p.Line(cx - 6, waistTop, cx - 6, 78);
  p.Line(cx + 6, waistTop, cx + 6, 78);
  for (float x = cx - 14; x <= cx + 14; x += 5.6f)
    p.Ellipse(x, 62 - std::fabs(x - cx) * 0.2f, 2.4f, 2.0f, 0.8f);
  // The reservoir below.
  const float ra = std::asin(6.0f / 30) * 180 / kPi;
  p.Arc(cx, 90, 30, 12, 180, 90 - ra);
  p.Arc(cx, 90, 30, 12, 270 + ra, 90 - ra);
  p.Arc(cx, 90, 30, 18, 0, 180);
  p.Water(cx - 28, cx - 3, 86);
  p.Water(cx + 3, cx + 28, 86);
  // The outlet with its tap.
  Pipe(p, cx + 22, 50, 84, 50, 1.4f, 0.9f);
  p.Rect(70, 46, 5, 8, 1.0f);
  p.Line(72.5f, 46, 72.5f, 41, 1.2f);
}

void DrawWaterCollection(Pen& p) {
  // Trough of water, a jar full of water upside down, the tube ending in its mouth.
  p.Poly({{4, 40}, {4, 84}, {116, 84}, {116, 40}});
  // Outside the jar only: inside it the water stands higher.
  p.Water(6, 60, 50);
  p.Water(90, 114, 50);
  GasJar(p, 62, 14, 26, 56, false, true);
  p.Water(64, 86, 24);
  Delivery(p, {{4, 28}, {50, 28}, {50, 76}, {70, 76}, {70, 64}});
}

void DrawUpwardAir(Pen& p) {
  GasJar(p, 20, 24, 30, 60);
  Delivery(p, {{4, 10}, {35, 10}, {35, 78}});
}

void DrawDownwardAir(Pen& p) {
  GasJar(p, 20, 8, 30, 60, false, true);
  Delivery(p, {{4, 84}, {35, 84}, {35, 14}});
}

void DrawWashBottle(Pen& p) {
  GasJar(p, 18, 22, 36, 58, false);
  Stopper(p, 36, 17, 22, 6);
  p.Water(20, 52, 48);
  Delivery(p, {{4, 8}, {30, 8}, {30, 76}});
  Delivery(p, {{42, 24}, {42, 8}, {68, 8}});
}

void DrawDryingTube(Pen& p) {
  // A round bulb with a wide neck taking the stopper on one side and a narrow outlet on the other;
  // the bulb and neck packed with granules, a wad of cotton before the outlet.
  const float cx = 46, cy = 26, r = 15;
  const float a = std::asin(5.0f / r) * 180 / kPi, b = std::asin(1.8f / r) * 180 / kPi;
  p.Arc(cx, cy, r, r, 180 + a, 180 - a - b);
  p.Arc(cx, cy, r, r, b, 180 - a - b);
  const float neckX = cx - r * std::cos(a * kPi / 180), outX = cx + r * std::cos(b * kPi / 180);
  p.Line(10, cy - 5, neckX, cy - 5);
  p.Line(10, cy + 5, neckX, cy + 5);
  p.Line(10, cy - 6.2f, 10, cy + 6.2f, 1.4f);
  p.Line(outX, cy - 1.8f, 94, cy - 1.8f);
  p.Line(outX, cy + 1.8f, 94, cy + 1.8f);
  for (float x = 14; x <= 56; x += 4.2f)
    for (float y = cy - 12; y <= cy + 12; y += 3.6f) {
      const float xx = x + (static_cast<int>((y - cy) / 3.6f + 10) % 2) * 2.1f;
      const bool inNeck = xx < neckX + 1 && std::fabs(y - cy) < 3.3f;
      const bool inBulb = std::hypot(xx - cx, y - cy) < r - 2.2f && xx < cx + 8;
      if (inNeck || inBulb) p.Ellipse(xx, y, 1.5f, 1.2f, 0.6f);
    }
  // The cotton: a soft wad across the bulb before the outlet.
  p.Arc(cx + 11, cy, 3, 9, 90, 180, 0.6f);
  p.Arc(cx + 12.5f, cy, 2.5f, 6, -90, 180, 0.6f);
}

void DrawFiltration(Pen& p) {
  // Paper below the funnel's rim, the liquid below the paper, the rod resting on the triple layer
  // of paper, the stem's tip against the beaker's inner wall.
  constexpr float kGround = 128, kCx = 48;
  Stand(p, 10, 4, kGround, 2, 92);
  RingOn(p, 10, 34, kCx, 12);
  Funnel(p, kCx, 26, 36, 22, 54, true);
  p.Water(kCx - 13, kCx + 13, 31);
  Beaker(p, kCx - 2.7f, 82, 36, kGround - 5 - 82, 12);
  p.Line(33, 2, 41.6f, 39.5f, 1.6f);
}

void DrawEvaporation(Pen& p) {
  // The dish on the ring, its bottom in the outer flame; the rod stirs.
  constexpr float kGround = 128, kLampH = 36;
  const float bottom = FlameTip(kGround, kLampH), rim = bottom - 8;
  Stand(p, 12, 4, kGround, 2, 80);
  RingOn(p, 12, rim + 6, 52, 18);
  p.Arc(52, rim, 18, 8, 0, 180, 1.2f);
  p.Line(33, rim, 71, rim, 1.4f);
  p.Water(38, 66, rim + 4);
  p.Line(62, rim - 40, 50, rim + 6, 1.6f);
  Lamp(p, 52, kGround, 26, kLampH, true);
}

void DrawDistillation(Pen& p) {
  Stand(p, 12, 4, 150, 2, 74);
  // Flask on gauze over the lamp, held at the neck, thermometer at the side arm.
  const float cx = 46, top = 30;
  Flask(p, cx, top, 9, 22, 18, false, 10);
  const float cy = FlaskCentreY(top, 9, 22, 18);
  Gauze(p, 24, cy + 18 + 1, 44);
  RingOn(p, 12, cy + 20, 46, 20);
  Lamp(p, 46, 150, 26, (150 - 28 - (cy + 19)) / 0.85f, true);
  ClampOn(p, 12, top + 8, cx, 4.5f);
  Stopper(p, cx, top - 6, 9, 5);
  Thermometer(p, cx, 4, top + 12);
  // Side arm into the condenser, down to the adapter and the receiving flask.
  Pipe(p, cx + 4.5f, top + 12, 72, 26 + 12 + 8, 1.4f, 0.9f);
  Condenser(p, 70, 44, 150, 84);
  const PointF tip = Adapter(p, 150, 84, std::atan2(40.0f, 80.0f), 12, 18);
  Conical(p, tip.x, tip.y - 6, 10, 10, 34, 150 - (tip.y - 6), 8);
}

void DrawSeparation(Pen& p) {
  // Two layers with their boundary in the funnel; the stem's tip against the beaker's inner wall.
  constexpr float kGround = 140, kCx = 46;
  Stand(p, 10, 4, kGround, 2, 86);
  RingOn(p, 10, 46, kCx, 9);
  SepFunnel(p, kCx, 4, 30, 44, 48, true);
  Beaker(p, kCx - 2.7f, 98, 34, kGround - 5 - 98, 8);
}

void DrawDistillingFlask(Pen& p) {
  Flask(p, 30, 4, 9, 34, 20, false);
  Pipe(p, 34.5f, 20, 68, 34, 1.4f, 0.9f);
}

void DrawCondenserAlone(Pen& p) { Condenser(p, 6, 10, 116, 62); }

void DrawAdapterAlone(Pen& p) { Adapter(p, 8, 10, 0.45f, 34, 30); }

void DrawTrough(Pen& p) {
  p.Poly({{4, 10}, {8, 52}, {112, 52}, {116, 10}});
  p.Line(2, 10, 6, 10, 1.4f);
  p.Line(114, 10, 118, 10, 1.4f);
  p.Water(8, 112, 20);
}

void DrawMortar(Pen& p) {
  p.Arc(36, 20, 26, 22, 0, 180, 1.3f);
  p.Ellipse(36, 20, 26, 5, 1.1f);
  p.Poly({{26, 42}, {22, 48}, {50, 48}, {46, 42}});
  // The pestle.
  p.Poly({{52, 2}, {58, 6}, {38, 26}, {34, 24}}, true, 1.1f);
  p.Ellipse(36, 25, 4, 3, 1.0f);
}

void DrawNarrowBottle(Pen& p) {
  p.Poly({{18, 30}, {18, 92}, {62, 92}, {62, 30}});
  p.Arc(40, 30, 22, 10, 180, 180, 1.2f);
  p.Line(34, 20, 34, 12);
  p.Line(46, 20, 46, 12);
  p.Poly({{32, 12}, {48, 12}, {46, 2}, {34, 2}}, true, 1.0f);
  p.Rect(24, 50, 32, 22, 0.7f);
}

void DrawDropperBottle(Pen& p) {
  p.Poly({{14, 40}, {14, 92}, {54, 92}, {54, 40}});
  p.Arc(34, 40, 20, 9, 180, 180, 1.2f);
  p.Line(29, 31, 29, 26);
  p.Line(39, 31, 39, 26);
  p.Rect(27, 20, 14, 6, 1.0f);
  p.Ellipse(34, 12, 5, 8, 1.1f);
  p.Line(32.5f, 26, 32.5f, 78, 0.8f);
  p.Line(35.5f, 26, 35.5f, 78, 0.8f);
  p.Water(16, 52, 62);
}

void DrawDropper(Pen& p) {
  p.Arc(12, 12, 5.5f, 9, 180, 180, 1.2f);
  p.Line(6.5f, 12, 6.5f, 22);
  p.Line(17.5f, 12, 17.5f, 22);
  p.Line(6.5f, 22, 17.5f, 22, 1.4f);
  p.Line(9.5f, 22, 9.5f, 68);
  p.Line(14.5f, 22, 14.5f, 68);
  p.Line(9.5f, 68, 11.3f, 84);
  p.Line(14.5f, 68, 12.7f, 84);
  p.Line(11.3f, 84, 12.7f, 84);
}

void DrawWatchGlass(Pen& p) {
  p.Arc(40, 4, 36, 14, 20, 140, 1.3f);
  p.Arc(40, 2, 36, 14, 22, 136, 0.6f);
}

void DrawSpatula(Pen& p) {
  p.Line(14, 10, 96, 10, 1.0f);
  p.Line(14, 14, 96, 14, 1.0f);
  p.Ellipse(8, 12, 7, 4, 1.1f);
  p.Poly({{96, 10}, {108, 8}, {108, 16}, {96, 14}}, false, 1.0f);
}

// ---- more parts

// A tripod seen from the side: its ring at `top`, `depth` high, two legs to the ground.
void TripodSide(Pen& p, float cx, float top, float ground, float half, float depth = 3) {
  p.Ellipse(cx, top, half, depth, 1.3f);
  p.Line(cx - half + 2, top + 2, cx - half - 6, ground, 1.5f);
  p.Line(cx + half - 2, top + 2, cx + half + 6, ground, 1.5f);
}

// A flask upside down: its mouth at (cx, mouth), the neck above it and the round body above that.
void FlaskDown(Pen& p, float cx, float mouth, float nw, float nh, float r) {
  const float a = std::asin(nw / 2 / r) * 180 / kPi;
  const float cy = mouth - nh - r * std::cos(a * kPi / 180);
  p.Line(cx - nw / 2, mouth, cx - nw / 2, mouth - nh);
  p.Line(cx + nw / 2, mouth, cx + nw / 2, mouth - nh);
  p.Line(cx - nw / 2 - 1.5f, mouth, cx + nw / 2 + 1.5f, mouth, 1.4f);
  p.Arc(cx, cy, r, r, 90 + a, 360 - 2 * a);
}

// A burette from `top` to the tap; the acid one shuts with a glass tap, the alkali one with a
// glass bead in a rubber tube. Both end in a glass jet.
void Burette(Pen& p, float cx, float top, float len, bool acid) {
  const float r = 3.5f, end = top + len;
  p.Line(cx - r, top, cx - r, end);
  p.Line(cx + r, top, cx + r, end);
  p.Line(cx - r - 1, top, cx + r + 1, top, 1.3f);
  p.Ticks(cx - r, top + 8, end - 8, 25, 2.5f);
  if (acid) {
    p.Line(cx - r, end, cx - 1.6f, end + 4);
    p.Line(cx + r, end, cx + 1.6f, end + 4);
    p.Line(cx - 1.6f, end + 4, cx - 1.6f, end + 14);
    p.Line(cx + 1.6f, end + 4, cx + 1.6f, end + 14);
    // The tap's plug across the stem, its handle to the right.
    p.Ellipse(cx, end + 8.5f, 4, 2.6f, 1.0f);
    p.Poly({{cx + 4, end + 7.2f}, {cx + 11, end + 6.5f}, {cx + 11, end + 10.5f}, {cx + 4, end + 9.8f}}, false,
           1.0f);
    p.Line(cx + 11, end + 6.5f, cx + 11, end + 10.5f, 1.0f);
    p.Line(cx - 1.6f, end + 14, cx - 0.7f, end + 24, 0.9f);
    p.Line(cx + 1.6f, end + 14, cx + 0.7f, end + 24, 0.9f);
  } else {
    p.Line(cx - r, end, cx - 1.6f, end + 4);
    p.Line(cx + r, end, cx + 1.6f, end + 4);
    p.Rect(cx - 2.6f, end + 4, 5.2f, 14, 1.0f);
    p.Ellipse(cx, end + 10, 2.2f, 2.2f, 0.9f);
    p.Line(cx - 1.4f, end + 18, cx - 0.7f, end + 27, 0.9f);
    p.Line(cx + 1.4f, end + 18, cx + 0.7f, end + 27, 0.9f);
  }
}

// A beaker on gauze on a tripod over a lit lamp, the lamp's outer flame on the gauze.
void HeatedOnTripod(Pen& p, float cx, float gauzeY, float ground, float half) {
  Gauze(p, cx - half - 4, gauzeY, 2 * half + 8);
  TripodSide(p, cx, gauzeY + 2.5f, ground, half);
  const float lampH = (ground - gauzeY - 1 - 28) / 0.85f;
  Lamp(p, cx, ground, 26, lampH, true);
}

// The bulb condenser upright between `top` and `bottom`: bulbs inside a water jacket, water in
// at the bottom and out at the top, both on the right.
void BulbCondenser(Pen& p, float cx, float top, float bottom) {
  const float jTop = top + 12, jBottom = bottom - 12, r = 2;
  const int n = 5;
  const float step = (jBottom - jTop - 12) / n, ry = step / 2 - 0.5f, rx = 5.5f;
  const float edge = ry * std::sqrt(1 - (r / rx) * (r / rx));
  float y = jTop + 6 + step / 2;
  Pipe(p, cx, top, cx, y - edge, r, 0.9f);
  for (int i = 0; i < n; ++i, y += step) {
    p.Ellipse(cx, y, rx, ry, 0.9f);
    Pipe(p, cx, y + edge, cx, i + 1 < n ? y + step - edge : bottom, r, 0.9f);
  }
  p.Line(cx - 8, jTop, cx - 8, jBottom, 1.1f);
  p.Line(cx + 8, jTop, cx + 8, jBottom, 1.1f);
  for (const float yy : {jTop, jBottom}) {
    p.Line(cx - 8, yy, cx - r, yy, 1.1f);
    p.Line(cx + r, yy, cx + 8, yy, 1.1f);
  }
  Pipe(p, cx + 8, jBottom - 6, cx + 16, jBottom - 6, 1.4f, 0.8f);
  Pipe(p, cx + 8, jTop + 6, cx + 16, jTop + 6, 1.4f, 0.8f);
}

// ---- more pictures

void DrawVolumetricFlask(Pen& p) {
  Flask(p, 24, 14, 6, 54, 19, true);
  p.Ellipse(24, 40, 3, 1, 0.7f);
  // The ground stopper: a flat head over a plug in the neck.
  p.Rect(18, 4, 12, 4, 1.0f);
  p.Poly({{21, 8}, {21.5f, 16}, {26.5f, 16}, {27, 8}}, false, 1.0f);
}

void DrawWideBottle(Pen& p) {
  const float cx = 34, shoulder = 32, rx = 26, ry = 9, nx = 15;
  const float neckFoot = shoulder - ry * std::sqrt(1 - (nx / rx) * (nx / rx));
  // The shoulder from the side up to the neck: the arc's angles are the points' polar angles.
  const float a = std::atan2(shoulder - neckFoot, nx) * 180 / kPi;
  p.Arc(cx, shoulder, rx, ry, 180, a);
  p.Arc(cx, shoulder, rx, ry, 360 - a, a);
  p.Poly({{cx - rx, shoulder}, {cx - rx, 88}, {cx + rx, 88}, {cx + rx, shoulder}});
  p.Line(cx - nx, neckFoot, cx - nx, 16);
  p.Line(cx + nx, neckFoot, cx + nx, 16);
  // The ground stopper: a flat knob over a wide plug.
  p.Poly({{cx - nx - 1, 16}, {cx - nx + 1, 22}, {cx + nx - 1, 22}, {cx + nx + 1, 16}}, false, 1.0f);
  p.Rect(cx - nx - 2, 12, 2 * nx + 4, 4, 1.0f);
  p.Rect(cx - 5, 4, 10, 8, 1.0f);
  p.Rect(cx - 14, 52, 28, 20, 0.7f);
}

void DrawUTube(Pen& p) {
  const float cx = 30, base = 70;
  p.Line(10, 6, 10, base);
  p.Line(18, 6, 18, base);
  p.Line(42, 6, 42, base);
  p.Line(50, 6, 50, base);
  p.Arc(cx, base, 20, 20, 0, 180);
  p.Arc(cx, base, 12, 12, 0, 180);
  p.Line(8.5f, 6, 19.5f, 6, 1.4f);
  p.Line(40.5f, 6, 51.5f, 6, 1.4f);
}

void DrawHardTube(Pen& p) {
  // A long tube of thick glass, open at both ends.
  p.Line(6, 8, 134, 8, 1.3f);
  p.Line(6, 22, 134, 22, 1.3f);
  p.Line(6, 10, 134, 10, 0.5f);
  p.Line(6, 20, 134, 20, 0.5f);
  p.Ellipse(6, 15, 2.4f, 7, 1.1f);
  p.Ellipse(134, 15, 2.4f, 7, 1.1f);
}

void DrawThreeNeckFlask(Pen& p) {
  const float cx = 46, cy = 66, r = 27, nw = 9;
  const float a = std::asin(nw / 2 / r) * 180 / kPi;
  const float necks[] = {-125, -90, -55};
  // The body between the three openings.
  p.Arc(cx, cy, r, r, necks[2] + a, 360 - (necks[2] - necks[0]) - 2 * a);
  p.Arc(cx, cy, r, r, necks[0] + a, necks[1] - necks[0] - 2 * a);
  p.Arc(cx, cy, r, r, necks[1] + a, necks[2] - necks[1] - 2 * a);
  for (const float d : necks) {
    const float t = d * kPi / 180, len = d == -90 ? 30.0f : 20.0f;
    const PointF u{std::cos(t), std::sin(t)}, n{-u.y, u.x};
    for (const float s : {1.0f, -1.0f}) {
      const PointF b{cx + r * std::cos(t + s * a * kPi / 180), cy + r * std::sin(t + s * a * kPi / 180)};
      p.Line(b.x, b.y, b.x + u.x * len, b.y + u.y * len);
    }
    const PointF m{cx + u.x * (r * std::cos(a * kPi / 180) + len),
                   cy + u.y * (r * std::cos(a * kPi / 180) + len)};
    p.Line(m.x + n.x * (nw / 2 + 1.5f), m.y + n.y * (nw / 2 + 1.5f), m.x - n.x * (nw / 2 + 1.5f),
           m.y - n.y * (nw / 2 + 1.5f), 1.4f);
  }
  p.Water(cx - 24, cx + 24, cy + 12);
}

void DrawSyringe(Pen& p) {
  // Barrel with its scale, the plunger drawn out, the nozzle on the right.
  p.Line(34, 8, 104, 8);
  p.Line(34, 24, 104, 24);
  p.Line(34, 2, 34, 30, 1.6f);
  p.Poly({{104, 8}, {109, 14}, {117, 14}});
  p.Poly({{104, 24}, {109, 18}, {117, 18}});
  p.Line(117, 14, 117, 18, 0.8f);
  for (int i = 0; i <= 12; ++i) {
    const float x = 46 + i * 4.5f;
    p.Line(x, 8, x, i % 2 == 0 ? 13 : 11, 0.6f);
  }
  p.Rect(52, 8.6f, 5, 14.8f, 1.0f);
  p.Line(8, 14, 52, 14, 1.0f);
  p.Line(8, 18, 52, 18, 1.0f);
  p.Line(6, 4, 6, 28, 2.0f);
}

void DrawSideArmTube(Pen& p) {
  const float cx = 16, r = 6, top = 6, bottom = 90, arm = 26;
  p.Line(cx - r, top, cx - r, bottom - r);
  p.Line(cx + r, top, cx + r, arm - 1.5f);
  p.Line(cx + r, arm + 3.5f, cx + r, bottom - r);
  Round(p, cx, bottom - r, r, kPi / 2);
  p.Line(cx - r - 1.6f, top, cx + r + 1.6f, top, 1.4f);
  p.Line(cx + r, arm - 1.5f, cx + r + 22, arm + 8.5f, 1.0f);
  p.Line(cx + r, arm + 3.5f, cx + r + 20, arm + 12.5f, 1.0f);
}

void DrawDesiccator(Pen& p) {
  // Lid with its knob on the greased rim; the plate with holes over the drying agent.
  p.Arc(50, 30, 42, 18, 180, 180, 1.2f);
  p.Rect(45, 7, 10, 6, 1.0f);
  p.Line(6, 30, 94, 30, 1.6f);
  p.Line(6, 33, 94, 33, 1.2f);
  p.Poly({{8, 33}, {10, 56}, {22, 62}, {22, 80}, {26, 84}, {74, 84}, {78, 80}, {78, 62}, {90, 56}, {92, 33}});
  p.Line(14, 58, 86, 58, 1.0f);
  for (float x = 22; x <= 78; x += 8) p.Ellipse(x, 58, 2, 0.8f, 0.6f);
  for (float x = 28; x <= 72; x += 5) p.Ellipse(x, 79 - std::fmod(x, 3.0f), 1.6f, 1.3f, 0.6f);
}

void DrawSpotPlate(Pen& p) {
  p.Rect(4, 8, 112, 30, 1.3f);
  p.Line(6, 40, 118, 40, 1.0f);
  p.Line(118, 10, 118, 40, 1.0f);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 6; ++col) {
      const float x = 16 + col * 17.6f, y = 17 + row * 12;
      p.Ellipse(x, y, 6, 3.6f, 1.0f);
      p.Arc(x, y + 0.6f, 4.5f, 2.6f, 0, 180, 0.5f);
    }
}

void DrawAcidBurette(Pen& p) { Burette(p, 10, 4, 120, true); }
void DrawBaseBurette(Pen& p) { Burette(p, 10, 4, 120, false); }

void DrawLiquidInTube(Pen& p) {
  // Held by its holder a third down from the mouth, the mouth away from people, no more liquid
  // than a third of the tube, the bottom in the outer flame.
  constexpr float kGround = 136, kLampH = 32, kLen = 74, kR = 5.5f;
  const float angle = kPi * 0.75f;  // from the mouth down and to the left
  const PointF u{std::cos(angle), std::sin(angle)}, n{-u.y, u.x};
  const float tip = FlameTip(kGround, kLampH);
  // The bottom's lowest point is on the flame's tip.
  const float bx = 34, by = tip - (kR - kR * std::fabs(n.y)) - kR;
  const float mx = bx - u.x * (kLen - kR), my = by - u.y * (kLen - kR);
  TestTube(p, mx, my, angle, kLen, 2 * kR);
  Lamp(p, bx, kGround, 26, kLampH, true);
  // The liquid's level surface, a third of the tube above its bottom.
  const float d = kLen - kR - kLen / 3 + 6;
  const float ly = my + u.y * d;
  float xs[2];
  for (int i = 0; i < 2; ++i) {
    const float s = i == 0 ? kR : -kR;
    const float t = (ly - my - s * n.y) / u.y;
    xs[i] = mx + s * n.x + t * u.x;
  }
  p.Water(std::min(xs[0], xs[1]) + 0.8f, std::max(xs[0], xs[1]) - 0.8f, ly);
  // The holder clipped round the tube, its handle held out to the right.
  const float hx = mx + u.x * kLen / 3, hy = my + u.y * kLen / 3;
  TurnedEllipse(p, hx, hy, 2.2f, kR + 1.6f, angle, 1.1f);
  const float ha = 0.25f;
  const PointF h{std::cos(ha), std::sin(ha)};
  const float x0 = hx + kR * 0.8f, y0 = hy + kR * 0.8f;
  p.Poly({{x0, y0 - 2}, {x0 + h.x * 62, y0 - 2 + h.y * 62}, {x0 + h.x * 62, y0 + 2 + h.y * 62}, {x0, y0 + 2}},
         false, 1.0f);
  p.Poly({{x0, y0 + 4}, {x0 + h.x * 40, y0 + 4 + h.y * 40}, {x0 + h.x * 62, y0 + 6 + h.y * 62}}, false, 1.0f);
}

// A clay triangle lying on a tripod's ring, seen from above as the ring is (`depth` its height
// over its width): a wire triangle whose corners stand `r` from the middle, one towards the
// viewer, each side in a clay pipe, the twisted wire ends reaching out over the ring and hanging
// on it. `front` draws the two sides before whatever stands in the triangle, otherwise the side
// behind it.
void ClayTriangleOnRing(Pen& p, float cx, float plane, float r, float ringHalf, float depth, bool front) {
  const auto at = [&](float x, float z) { return PointF{cx + x, plane + z * depth}; };
  const float c = 0.866f;
  const PointF corner[3] = {at(0, r), at(-r * c, -r / 2), at(r * c, -r / 2)};
  const float reach = ringHalf + 1.5f;
  const PointF end[3] = {at(0, reach), at(-reach * c, -reach / 2), at(reach * c, -reach / 2)};
  const auto side = [&](PointF a, PointF b) {
    const auto mix = [&](float t) { return PointF{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const PointF u = mix(0.2f), v = mix(0.8f);
    p.Line(a.x, a.y, u.x, u.y, 0.8f);
    p.Line(v.x, v.y, b.x, b.y, 0.8f);
    const float len = std::hypot(v.x - u.x, v.y - u.y), nx = -(v.y - u.y) / len * 1.4f,
                ny = (v.x - u.x) / len * 1.4f;
    const std::vector<PointF> pipe = {
        {u.x + nx, u.y + ny}, {v.x + nx, v.y + ny}, {v.x - nx, v.y - ny}, {u.x - nx, u.y - ny}};
    p.Blank(pipe);
    p.Poly(pipe, true, 1.0f);
  };
  const auto wire = [&](int i) { p.Poly({corner[i], end[i], {end[i].x, end[i].y + 2.5f}}, false, 0.8f); };
  if (front) {
    side(corner[1], corner[0]);
    side(corner[0], corner[2]);
    wire(0);
  } else {
    side(corner[1], corner[2]);
    wire(1);
    wire(2);
  }
}

void DrawCrucibleHeating(Pen& p) {
  // The crucible sits deep in the clay triangle on the tripod, its bottom in the outer flame: the
  // triangle holds it where the crucible is as wide as the circle inside the triangle.
  constexpr float kGround = 128, kLampH = 36, cx = 44, kRing = 24, kRingDepth = 6, kCorner = 20;
  constexpr float kTop = 12, kBottom = 7, kHeight = 32;
  const float tip = FlameTip(kGround, kLampH), top = tip - kHeight;
  const float plane = top + kHeight * (kTop - kCorner / 2) / (kTop - kBottom);
  const float ring = plane + 0.8f;
  TripodSide(p, cx, ring, kGround, kRing, kRingDepth);
  ClayTriangleOnRing(p, cx, plane, kCorner, kRing, kRingDepth / kRing, false);
  const std::vector<PointF> body = {
      {cx - kTop, top}, {cx - kBottom, tip}, {cx + kBottom, tip}, {cx + kTop, top}};
  p.Blank(body);
  p.Poly(body);
  p.Ellipse(cx, top, kTop, 2.2f, 1.0f);
  p.Arc(cx, top - 4, kTop + 2, 4, 180, 180, 1.2f);
  p.Line(cx - kTop - 2, top - 4, cx + kTop + 2, top - 4, 1.0f);
  p.Rect(cx - 2.5f, top - 11, 5, 3, 1.0f);
  // The near half of the ring passes before the crucible, the triangle's near sides rest on it.
  p.Arc(cx, ring, kRing, kRingDepth, 0, 180, 1.3f);
  ClayTriangleOnRing(p, cx, plane, kCorner, kRing, kRingDepth / kRing, true);
  Lamp(p, cx, kGround, 26, kLampH, true);
}

void DrawWaterBath(Pen& p) {
  // A test tube standing in warm water, a thermometer beside it.
  constexpr float kGround = 140;
  const float gauze = 78;
  HeatedOnTripod(p, 44, gauze, kGround, 24);
  Beaker(p, 20, 26, 48, gauze - 1 - 26, 28);
  TestTube(p, 38, 10, kPi / 2, 62, 10);
  p.Water(34, 42, 62);
  Thermometer(p, 54, 6, 64);
}

void DrawPinchClamp(Pen& p) {
  // A spring clip shutting a rubber tube.
  p.Line(2, 30, 44, 30, 1.2f);
  p.Line(2, 38, 44, 38, 1.2f);
  p.Line(2, 30, 2, 38, 0.6f);
  p.Line(44, 30, 44, 38, 0.6f);
  p.Poly({{16, 26}, {34, 26}, {66, 14}, {84, 20}}, false, 1.4f);
  p.Poly({{16, 42}, {34, 42}, {66, 54}, {84, 48}}, false, 1.4f);
  p.Ellipse(52, 34, 7, 7, 1.2f);
  p.Ellipse(52, 34, 4, 4, 0.8f);
  p.Line(16, 26, 16, 30, 1.4f);
  p.Line(16, 42, 16, 38, 1.4f);
}

void DrawHeatedLiquidGas(Pen& p) {
  // Flask on gauze over the lamp, the separating funnel's stem through the stopper, the gas out to
  // the right.
  constexpr float kGround = 180, cx = 50;
  Stand(p, 10, 4, kGround, 2, 34);
  const float top = 60, nw = 10, nh = 18, r = 22;
  const float cy = FlaskCentreY(top, nw, nh, r);
  Flask(p, cx, top, nw, nh, r, false, 10);
  const float gauze = cy + r + 1;
  Gauze(p, cx - 26, gauze, 52);
  RingOn(p, 10, gauze + 1.5f, cx, 22);
  Lamp(p, cx, kGround, 26, (kGround - gauze - 1 - 28) / 0.85f, true);
  ClampOn(p, 10, top + 12, cx, nw / 2);
  Stopper(p, cx, top - 5, nw + 2, 6);
  SepFunnel(p, cx - 1, 2, 24, 30, 32);
  Delivery(p, {{cx + 3.5f, top + 1}, {cx + 3.5f, top - 10}, {108, top - 10}});
}

void DrawAbsorption(Pen& p) {
  // The gas goes down into an upturned funnel whose rim just meets the solution, so the liquid
  // cannot be drawn back.
  Delivery(p, {{2, 10}, {40, 10}, {40, 44}});
  p.Line(38.4f, 44, 38.4f, 52);
  p.Line(41.6f, 44, 41.6f, 52);
  p.Line(38.4f, 52, 24, 70);
  p.Line(41.6f, 52, 56, 70);
  p.Line(23, 70, 57, 70, 1.4f);
  Beaker(p, 14, 40, 52, 60, 30);
}

void DrawFountain(Pen& p) {
  // The flask of gas upside down, a long tube from it into water; a dropper of water through the
  // stopper starts it.
  constexpr float kGround = 168, cx = 52;
  Stand(p, 10, 4, kGround, 2, 34);
  const float mouth = 84;
  FlaskDown(p, cx, mouth, 10, 18, 26);
  ClampOn(p, 10, mouth - 10, cx, 5);
  // The stopper upside down with the flask: its wide end outside.
  p.Poly({{cx - 5, mouth - 4}, {cx + 5, mouth - 4}, {cx + 6.5f, mouth + 3}, {cx - 6.5f, mouth + 3}}, true,
         1.0f);
  Pipe(p, cx + 2, 40, cx + 2, 150, 1.2f, 0.8f);
  // The jet inside the flask.
  for (const float dx : {-12.0f, -5.0f, 5.0f, 12.0f})
    p.Arc(cx + 2 + dx / 2, 40, std::fabs(dx) / 2, 12, dx < 0 ? 180 : 270, 90, 0.6f);
  // The dropper's tip inside the stopper, its bulb below.
  p.Line(cx - 3.4f, mouth - 8, cx - 3.4f, mouth + 10, 0.8f);
  p.Line(cx - 1.2f, mouth - 8, cx - 1.2f, mouth + 10, 0.8f);
  p.Arc(cx - 2.3f, mouth + 14, 3.2f, 5, 0, 360, 1.0f);
  Beaker(p, cx - 16, 120, 52, kGround - 120, 26);
}

void DrawGasVolume(Pen& p) {
  // The gas pushes water out of the full bottle through the long tube into the measuring cylinder.
  GasJar(p, 20, 34, 34, 62, false);
  Stopper(p, 37, 29, 22, 6);
  p.Water(22, 52, 42);
  Delivery(p, {{2, 14}, {30, 14}, {30, 38}});
  Delivery(p, {{44, 90}, {44, 14}, {86, 14}, {86, 56}});
  p.Poly({{78, 34}, {80, 38}, {80, 118}});
  p.Line(94, 36, 94, 118);
  p.Line(80, 118, 94, 118);
  p.Poly({{76, 124}, {78, 118}, {96, 118}, {98, 124}}, true);
  p.Ticks(80, 50, 112, 10, 4);
  p.Water(81, 93, 96);
}

void DrawBulbCondenser(Pen& p) { BulbCondenser(p, 14, 4, 146); }

void DrawReflux(Pen& p) {
  // The flask heated on gauze, the bulb condenser upright in its neck, water in at the bottom.
  constexpr float kGround = 188, cx = 46;
  Stand(p, 10, 4, kGround, 2, 34);
  const float top = 72, nw = 9, nh = 16, r = 20;
  const float cy = FlaskCentreY(top, nw, nh, r);
  Flask(p, cx, top, nw, nh, r, false, 10);
  for (float x = cx - 8; x <= cx + 8; x += 5) p.Ellipse(x, cy + r - 4, 0.9f, 0.9f, 0.6f);
  const float gauze = cy + r + 1;
  Gauze(p, cx - 24, gauze, 48);
  RingOn(p, 10, gauze + 1.5f, cx, 20);
  Lamp(p, cx, kGround, 26, (kGround - gauze - 1 - 28) / 0.85f, true);
  BulbCondenser(p, cx, 4, top + 8);
  ClampOn(p, 10, 42, cx, 8);
  ClampOn(p, 10, top + 10, cx, nw / 2);
}

void DrawDialysis(Pen& p) {
  // The bag of colloid hangs from a rod laid across the beaker, in the water.
  Beaker(p, 12, 30, 60, 70, 56);
  p.Line(2, 26, 82, 26, 1.6f);
  p.Line(38, 26, 38, 34, 1.0f);
  p.Line(46, 26, 46, 34, 1.0f);
  p.Line(36, 34, 48, 34, 1.2f);
  p.Poly({{38, 34}, {34, 40}, {30, 54}, {30, 78}, {34, 86}, {50, 86}, {54, 78}, {54, 54}, {50, 40}, {46, 34}},
         false, 0.9f);
  for (float y = 52; y <= 80; y += 5)
    for (float x = 34; x <= 50; x += 4.5f) p.FillEllipse(x + std::fmod(y, 2.0f), y, 0.4f, 0.4f);
}

void DrawSublimation(Pen& p) {
  // A flask of cold water sits in the beaker's mouth; the vapour settles as crystals under it.
  constexpr float kGround = 150, cx = 44;
  const float gauze = 88;
  HeatedOnTripod(p, cx, gauze, kGround, 24);
  Beaker(p, 22, 44, 44, gauze - 1 - 44);
  for (float x = 28; x <= 60; x += 4) p.FillEllipse(x, gauze - 3, 1.2f, 0.9f);
  Flask(p, cx, 4, 9, 16, 24, false, 18);
  const float under = FlaskCentreY(4, 9, 16, 24) + 24 + 1.5f;
  for (float x = cx - 8; x <= cx + 8; x += 4) p.Line(x - 1.2f, under - 0.5f, x + 1.2f, under + 1, 1.0f);
}

void DrawSuctionFilter(Pen& p) {
  // The flat funnel in the stopper of the thick flask, its stem's bevel facing away from the side
  // arm that leads to the pump.
  Conical(p, 40, 48, 12, 10, 56, 64, 12);
  p.Line(46, 56, 72, 56, 1.0f);
  p.Line(46, 59, 72, 59, 1.0f);
  Stopper(p, 40, 43, 14, 7);
  p.Poly({{24, 14}, {24, 34}, {37, 40}, {37, 56}});
  p.Poly({{56, 14}, {56, 34}, {43, 40}, {43, 54}});
  p.Line(37, 56, 43, 54, 0.8f);
  p.Line(22, 14, 58, 14, 1.4f);
  p.Line(25, 32, 55, 32, 1.0f);
  for (float x = 28; x <= 52; x += 4) p.Line(x, 32, x, 30, 0.5f);
}

void DrawPressureFunnel(Pen& p) {
  // The dropping funnel whose side tube joins the space above the liquid to the flask below, so
  // the liquid runs down at any pressure.
  const float cx = 20;
  p.Rect(cx - 5, 2, 10, 6, 1.0f);
  p.Line(cx - 4, 8, cx - 4, 14);
  p.Line(cx + 4, 8, cx + 4, 14);
  p.Poly({{cx - 4, 14}, {cx - 8, 16}, {cx - 8, 62}, {cx - 1.8f, 70}, {cx - 1.8f, 88}});
  p.Poly({{cx + 4, 14}, {cx + 8, 16}, {cx + 8, 62}, {cx + 1.8f, 70}, {cx + 1.8f, 88}});
  p.Ticks(cx - 8, 24, 58, 8, 3);
  p.Water(cx - 7, cx + 7, 38);
  p.Rect(cx - 4, 73, 8, 3.5f, 1.0f);
  p.Ellipse(cx + 7, 74.75f, 3, 2, 1.0f);
  // The ground joint round the stem and the pressure tube.
  p.Poly({{cx - 6, 88}, {cx - 4.5f, 112}});
  p.Poly({{cx + 6, 88}, {cx + 4.5f, 112}});
  p.Line(cx - 6, 88, cx + 6, 88, 1.0f);
  p.Line(cx - 1.8f, 88, cx - 1.8f, 116);
  p.Line(cx + 1.8f, 88, cx + 1.8f, 114);
  p.Line(cx - 1.8f, 116, cx + 1.8f, 114, 0.8f);
  Delivery(p, {{cx + 8, 19}, {cx + 15, 19}, {cx + 15, 94}, {cx + 5.6f, 94}});
}

void DrawRubberStoppers(Pen& p) {
  // A stopper with one hole and one with two, seen from the side; the holes dashed through them.
  for (const float cx : {20.0f, 62.0f}) {
    p.Poly({{cx - 15, 6}, {cx + 15, 6}, {cx + 12, 30}, {cx - 12, 30}}, true, 1.2f);
    p.Ellipse(cx, 6, 15, 3, 1.0f);
  }
  for (const float x : {20.0f, 56.0f, 68.0f})
    for (const float dx : {-1.8f, 1.8f})
      for (float y = 10; y < 30; y += 4) p.Line(x + dx, y, x + dx, y + 2.2f, 0.6f);
  for (const float x : {20.0f, 56.0f, 68.0f}) p.Ellipse(x, 6, 1.8f, 0.8f, 0.7f);
}

void DrawBuretteStand(Pen& p) {
  // The butterfly clamp on the rod holds the acid burette and the alkali burette; the conical flask
  // under the acid burette's jet stands on the base.
  constexpr float kGround = 146, rod = 45;
  Stand(p, rod, 4, kGround, 6, 84);
  Burette(p, 27, 10, 72, true);
  Burette(p, 63, 10, 72, false);
  {
    const float y = 40;
    p.Rect(rod - 4, y - 3, 8, 6, 1.1f);
    p.Line(rod - 4, y, 27 + 5.5f, y, 1.4f);
    p.Line(rod + 4, y, 63 - 5.5f, y, 1.4f);
    p.Arc(27, y, 5.5f, 3.5f, -30, 240, 1.1f);
    p.Arc(63, y, 5.5f, 3.5f, 150, 240, 1.1f);
  }
  Conical(p, 27, 98, 10, 10, 30, kGround - 5 - 98, 8);
}

void DrawBlastBurner(Pen& p) {
  // The spirit pot, the dish round the tube for preheating, the burner tube with its air ring, and
  // the hot flame above it.
  const float cx = 30;
  p.Poly({{cx - 22, 124}, {cx - 20, 104}, {cx - 8, 98}, {cx + 8, 98}, {cx + 20, 104}, {cx + 22, 124}}, true,
         1.2f);
  p.Line(cx - 24, 126, cx + 24, 126, 1.6f);
  p.Rect(cx + 12, 96, 6, 5, 1.0f);
  p.Arc(cx, 92, 14, 5, 0, 180, 1.1f);
  p.Line(cx - 14, 92, cx + 14, 92, 1.1f);
  p.Line(cx - 3, 40, cx - 3, 98);
  p.Line(cx + 3, 40, cx + 3, 98);
  p.Line(cx - 4, 40, cx + 4, 40, 1.3f);
  p.Rect(cx - 5, 70, 10, 6, 1.0f);
  p.Line(cx + 5, 73, cx + 16, 68, 1.2f);
  p.Poly({{cx, 4},
          {cx + 3.5f, 18},
          {cx + 4.5f, 32},
          {cx + 3, 38},
          {cx - 3, 38},
          {cx - 4.5f, 32},
          {cx - 3.5f, 18}},
         true, 0.9f);
  p.Poly({{cx, 18}, {cx + 2, 28}, {cx + 1.6f, 36}, {cx - 1.6f, 36}, {cx - 2, 28}}, true, 0.6f);
}

}  // namespace

const std::vector<Apparatus>& AllApparatus() {
  static const std::vector<Apparatus> all = [] {
    const std::u16string c1 = u"常用仪器", c2 = u"加热与夹持", c3 = u"气体制备与收集", c4 = u"分离与提纯装置";
    std::vector<Apparatus> v;
    v.push_back({u"试管", c1, 20, 90, [](Pen& p) { TestTube(p, 10, 4, kPi / 2, 84, 11); }});
    v.push_back({u"烧杯", c1, 60, 66, [](Pen& p) { Beaker(p, 8, 8, 44, 54, 18); }});
    v.push_back({u"烧瓶", c1, 56, 84, [](Pen& p) { Flask(p, 28, 4, 10, 32, 23, false, 12); }});
    v.push_back({u"平底烧瓶", c1, 56, 82, [](Pen& p) { Flask(p, 28, 4, 10, 32, 23, true); }});
    v.push_back({u"锥形瓶", c1, 64, 84, [](Pen& p) { Conical(p, 32, 4, 13, 18, 56, 76, 16); }});
    v.push_back({u"集气瓶", c1, 48, 84, [](Pen& p) { GasJar(p, 8, 10, 32, 70); }});
    v.push_back({u"量筒", c1, 34, 110, [](Pen& p) {
                   p.Poly({{7, 2}, {10, 6}, {10, 98}});
                   p.Line(24, 4, 24, 98);
                   p.Line(10, 98, 24, 98);
                   p.Poly({{4, 106}, {7, 98}, {27, 98}, {30, 106}}, true);
                   p.Ticks(10, 14, 92, 12, 5);
                   p.Water(11, 23, 50);
                 }});
    v.push_back({u"漏斗", c1, 50, 80, [](Pen& p) { Funnel(p, 25, 6, 42, 30, 40); }});
    v.push_back({u"分液漏斗", c1, 44, 100, [](Pen& p) { SepFunnel(p, 20, 2, 32, 48, 30); }});
    v.push_back({u"长颈漏斗", c1, 30, 124, [](Pen& p) { LongFunnel(p, 15, 4, 24, 118); }});
    v.push_back({u"酒精灯", c1, 44, 84, [](Pen& p) { Lamp(p, 22, 80, 36, 40, true); }});
    v.push_back({u"蒸发皿", c1, 70, 30, [](Pen& p) {
                   p.Arc(35, 8, 30, 18, 0, 180, 1.3f);
                   p.Line(3, 8, 67, 8, 1.4f);
                   p.Poly({{3, 8}, {1, 6}, {5, 6}}, false, 1.0f);
                   p.Line(28, 25.6f, 42, 25.6f, 1.2f);
                 }});
    v.push_back({u"坩埚", c1, 44, 50, [](Pen& p) {
                   p.Poly({{6, 16}, {13, 46}, {31, 46}, {38, 16}});
                   p.Ellipse(22, 16, 16, 3, 1.0f);
                   p.Arc(22, 11, 18, 5, 180, 180, 1.2f);
                   p.Line(4, 11, 40, 11, 1.0f);
                   p.Rect(19, 3, 6, 4, 1.0f);
                 }});
    v.push_back({u"玻璃棒", c1, 12, 100, [](Pen& p) {
                   p.Line(4.5f, 4, 4.5f, 96);
                   p.Line(7.5f, 4, 7.5f, 96);
                   p.Arc(6, 4, 1.5f, 1.5f, 180, 180);
                   p.Arc(6, 96, 1.5f, 1.5f, 0, 180);
                 }});
    v.push_back({u"胶头滴管", c1, 24, 88, DrawDropper});
    v.push_back({u"水槽", c1, 120, 56, DrawTrough});
    v.push_back({u"铁架台", c1, 66, 112, DrawIronStand});
    v.push_back({u"托盘天平", c1, 124, 72, DrawBalance});
    v.push_back({u"细口瓶", c1, 80, 96, DrawNarrowBottle});
    v.push_back({u"滴瓶", c1, 68, 96, DrawDropperBottle});
    v.push_back({u"研钵", c1, 72, 50, DrawMortar});
    v.push_back({u"表面皿", c1, 80, 22, DrawWatchGlass});
    v.push_back({u"温度计", c1, 14, 110, [](Pen& p) {
                   Thermometer(p, 7, 4, 102);
                   p.Ticks(8.5f, 20, 90, 14, 3);
                 }});
    v.push_back({u"容量瓶", c1, 48, 106, DrawVolumetricFlask});
    v.push_back({u"酸式滴定管", c1, 24, 152, DrawAcidBurette});
    v.push_back({u"碱式滴定管", c1, 24, 156, DrawBaseBurette});
    v.push_back({u"广口瓶", c1, 68, 92, DrawWideBottle});
    v.push_back({u"U形管", c1, 60, 94, DrawUTube});
    v.push_back({u"硬质玻璃管", c1, 140, 30, DrawHardTube});
    v.push_back({u"三颈烧瓶", c1, 92, 98, DrawThreeNeckFlask});
    v.push_back({u"注射器", c1, 122, 32, DrawSyringe});
    v.push_back({u"具支试管", c1, 48, 96, DrawSideArmTube});
    v.push_back({u"干燥器", c1, 100, 88, DrawDesiccator});
    v.push_back({u"点滴板", c1, 122, 44, DrawSpotPlate});
    v.push_back({u"恒压滴液漏斗", c1, 44, 120, DrawPressureFunnel});
    v.push_back({u"橡胶塞", c1, 82, 36, DrawRubberStoppers});
    v.push_back({u"试管夹", c2, 100, 28, DrawTubeHolder});
    v.push_back({u"坩埚钳", c2, 90, 40, DrawCrucibleTongs});
    v.push_back({u"陶土网", c2, 72, 72, DrawGauzeTop});
    v.push_back({u"三脚架", c2, 80, 76, DrawTripod});
    v.push_back({u"泥三角", c2, 80, 70, DrawClayTriangle});
    v.push_back({u"试管架", c2, 100, 74, DrawTubeRack});
    v.push_back({u"燃烧匙", c2, 60, 72, DrawSpoon});
    v.push_back({u"镊子", c2, 30, 94, DrawTweezers});
    v.push_back({u"药匙", c2, 112, 24, DrawSpatula});
    v.push_back({u"止水夹", c2, 88, 68, DrawPinchClamp});
    v.push_back({u"给试管里的液体加热", c2, 134, 140, DrawLiquidInTube});
    v.push_back({u"坩埚灼烧装置", c2, 90, 132, DrawCrucibleHeating});
    v.push_back({u"水浴加热装置", c2, 90, 144, DrawWaterBath});
    v.push_back({u"滴定管夹", c2, 90, 150, DrawBuretteStand});
    v.push_back({u"酒精喷灯", c2, 60, 130, DrawBlastBurner});
    v.push_back({u"加热固体制气装置", c3, 208, 136, DrawSolidHeating});
    v.push_back({u"固液不加热制气装置", c3, 134, 98, DrawLiquidNoHeat});
    v.push_back({u"启普发生器", c3, 90, 110, DrawKipp});
    v.push_back({u"排水集气法", c3, 120, 88, DrawWaterCollection});
    v.push_back({u"向上排空气法", c3, 56, 88, DrawUpwardAir});
    v.push_back({u"向下排空气法", c3, 56, 90, DrawDownwardAir});
    v.push_back({u"洗气瓶", c3, 72, 84, DrawWashBottle});
    v.push_back({u"干燥管", c3, 98, 52, DrawDryingTube});
    v.push_back({u"固液加热制气装置", c3, 112, 184, DrawHeatedLiquidGas});
    v.push_back({u"尾气吸收装置", c3, 80, 104, DrawAbsorption});
    v.push_back({u"喷泉实验装置", c3, 96, 172, DrawFountain});
    v.push_back({u"排水量气装置", c3, 104, 128, DrawGasVolume});
    v.push_back({u"铁与水蒸气反应装置", c3, 190, 136, DrawIronAndSteam});
    v.push_back({u"过滤装置", c4, 96, 130, DrawFiltration});
    v.push_back({u"蒸发装置", c4, 84, 130, DrawEvaporation});
    v.push_back({u"蒸馏装置", c4, 206, 152, DrawDistillation});
    v.push_back({u"分液装置", c4, 90, 142, DrawSeparation});
    v.push_back({u"蒸馏烧瓶", c4, 72, 86, DrawDistillingFlask});
    v.push_back({u"冷凝管", c4, 122, 74, DrawCondenserAlone});
    v.push_back({u"牛角管", c4, 50, 60, DrawAdapterAlone});
    v.push_back({u"球形冷凝管", c4, 36, 150, DrawBulbCondenser});
    v.push_back({u"回流装置", c4, 82, 192, DrawReflux});
    v.push_back({u"渗析装置", c4, 86, 104, DrawDialysis});
    v.push_back({u"升华装置", c4, 90, 154, DrawSublimation});
    v.push_back({u"抽滤装置", c4, 80, 116, DrawSuctionFilter});
    return v;
  }();
  return all;
}

std::vector<std::u16string> Categories() {
  return {u"常用仪器", u"加热与夹持", u"气体制备与收集", u"分离与提纯装置"};
}

}  // namespace tarnwick::galgen
