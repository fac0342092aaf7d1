#include "resources/galgen/Apparatus.h"

#include <cmath>

namespace tarnwick::galgen {

namespace {
using platform::PointF;
constexpr float kPi = 3.14159265f;
constexpr platform::Argb kInk = 0xFF000000;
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
    p.Poly({{x, y + h}, {x, y + 2}, {x + 2, y}, {x + w - 2, y}, {x + w, y + 2}, {x + w, y + h}});
    p.Line(x - 1, y + h, x + w + 1, y + h, 2.0f);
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

// The separating funnel: stopper, pear-shaped body, tap and stem.
void SepFunnel(Pen& p, float cx, float top, float bw, float bh, float stem, bool layers = false) {
  p.Rect(cx - 3, top, 6, 5, 1.0f);
  p.Line(cx - 2.5f, top + 5, cx - 2.5f, top + 9);
  p.Line(cx + 2.5f, top + 5, cx + 2.5f, top + 9);
  // The body: a rounded top falling to a narrow outlet.
  std::vector<PointF> left, right;
  for (int i = 0; i <= 30; ++i) {
    const float t = static_cast<float>(i) / 30;
    const float y = top + 9 + bh * t;
    const float half =
        2.5f + (bw / 2 - 2.5f) * std::sin(std::min(1.0f, t * 2.2f) * kPi / 2) * (1 - t * t * 0.9f);
    left.push_back({cx - std::max(half, 1.8f), y});
    right.push_back({cx + std::max(half, 1.8f), y});
  }
  p.Poly(left);
  p.Poly(right);
  const float tapY = top + 9 + bh + 2;
  p.Line(cx - 1.8f, top + 9 + bh, cx - 1.8f, tapY + 6);
  p.Line(cx + 1.8f, top + 9 + bh, cx + 1.8f, tapY + 6);
  p.Rect(cx - 4, tapY, 8, 3.5f, 1.0f);
  p.Ellipse(cx + 7, tapY + 1.75f, 3, 2, 1.0f);
  p.Line(cx + 4, tapY + 1.75f, cx + 4, tapY + 1.75f);
  p.Line(cx - 1.6f, tapY + 6, cx - 1.6f, tapY + 6 + stem);
  p.Line(cx + 1.6f, tapY + 6, cx + 1.6f, tapY + 4 + stem);
  p.Line(cx - 1.6f, tapY + 6 + stem, cx + 1.6f, tapY + 4 + stem, 0.8f);
  if (layers) {
    p.Water(cx - bw * 0.42f, cx + bw * 0.42f, top + 9 + bh * 0.45f);
    p.Line(cx - bw * 0.33f, top + 9 + bh * 0.68f, cx + bw * 0.33f, top + 9 + bh * 0.68f, 0.6f);
  }
}

void ThistleFunnel(Pen& p, float cx, float top, float w, float len) {
  p.Line(cx - w / 2 - 1, top, cx + w / 2 + 1, top, 1.4f);
  p.Arc(cx, top, w / 2, w * 0.55f, 0, 180);
  p.Line(cx - 1.6f, top + w * 0.55f - 0.3f, cx - 1.6f, top + len);
  p.Line(cx + 1.6f, top + w * 0.55f - 0.3f, cx + 1.6f, top + len);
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
  // The wick, down into the spirit.
  p.Line(cx, neckTop - 4, cx, shoulder + 6, 0.9f);
  if (flame) {
    p.Poly({{cx, neckTop - 20},
            {cx + 4.5f, neckTop - 9},
            {cx + 3.5f, neckTop - 4},
            {cx, neckTop - 2.5f},
            {cx - 3.5f, neckTop - 4},
            {cx - 4.5f, neckTop - 9}},
           true, 0.9f);
    p.Poly({{cx, neckTop - 13}, {cx + 2, neckTop - 7}, {cx, neckTop - 4.5f}, {cx - 2, neckTop - 7}}, true,
           0.6f);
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

void Adapter(Pen& p, float x, float y, float len, float drop) {
  // Wide end at (x, y) along a gentle bend down to the narrow tip.
  p.Line(x, y - 3.5f, x + len * 0.6f, y - 2.5f);
  p.Line(x, y + 3.5f, x + len * 0.5f, y + 2.5f);
  p.Line(x + len * 0.6f, y - 2.5f, x + len * 0.72f + 2, y + drop);
  p.Line(x + len * 0.5f, y + 2.5f, x + len * 0.72f - 2, y + drop);
  p.Line(x, y - 3.5f, x, y + 3.5f, 1.4f);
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
  p.Poly({{8, 62}, {12, 54}, {108, 54}, {112, 62}}, true);
  p.Rect(55, 24, 10, 30, 1.2f);
  p.Line(20, 24, 100, 24, 2.2f);
  p.Line(30, 22, 60, 22, 0.6f);
  p.Rect(40, 20.5f, 3, 3, 0.8f);
  // Pans on their posts.
  for (float cx : {30.0f, 90.0f}) {
    p.Line(cx, 24, cx, 36, 1.4f);
    p.Arc(cx, 30, 17, 6, 0, 180);
    p.Line(cx - 17, 30, cx + 17, 30, 1.0f);
  }
  p.Line(60, 24, 60, 48, 0.8f);
  p.Arc(60, 50, 8, 4, 200, 140, 0.7f);
  p.Ellipse(18, 24, 2, 2, 0.8f);
  p.Ellipse(102, 24, 2, 2, 0.8f);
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

void DrawSolidHeating(Pen& p) {
  // Test tube held with its mouth a little lower than its bottom, over the lamp.
  Stand(p, 12, 4, 118, 2, 60);
  const float angle = kPi - 0.12f;  // pointing left, bottom slightly raised
  TestTube(p, 112, 38, angle, 62, 10);
  Boss(p, 12, 34);  // the clamp holds the tube near its mouth
  p.Line(15, 34, 100, 36, 1.4f);
  p.Arc(100, 38.5f, 6, 4, -90, 360, 1.0f);
  // Powder at the bottom.
  for (float x = 55; x < 72; x += 3) p.FillEllipse(x, 44 + (x - 55) * 0.02f, 1.0f, 0.8f);
  Lamp(p, 62, 118, 24, 30, true);
  Stopper(p, 115, 36, 7, 5);
  Delivery(p, {{117, 38}, {130, 38}, {130, 70}});
}

void DrawLiquidNoHeat(Pen& p) {
  Conical(p, 40, 30, 12, 12, 56, 64, 14);
  Stopper(p, 40, 26, 14, 6);
  ThistleFunnel(p, 34, 2, 14, 84);
  Delivery(p, {{45, 30}, {45, 18}, {88, 18}, {88, 40}});
}

void DrawKipp(Pen& p) {
  // Upper bulb with its long stem, the middle bulb with the outlet, the bottom reservoir.
  p.Ellipse(40, 20, 14, 12, 1.2f);
  p.Line(37, 2, 37, 8.5f);
  p.Line(43, 2, 43, 8.5f);
  p.Line(38.4f, 32, 38.4f, 102);
  p.Line(41.6f, 32, 41.6f, 102);
  p.Line(34, 32, 34, 40);
  p.Line(46, 32, 46, 40);
  p.Ellipse(40, 56, 22, 16, 1.2f);
  p.Line(36, 72, 36, 78);
  p.Line(44, 72, 44, 78);
  p.Arc(40, 90, 26, 16, 0, 180, 1.2f);
  p.Line(14, 90, 14, 80);
  p.Line(66, 90, 66, 80);
  p.Arc(40, 80, 26, 6, 180, 180, 1.2f);
  p.Water(16, 64, 86);
  // Lumps of solid on the constriction.
  for (float x = 28; x <= 52; x += 5) p.Ellipse(x, 68, 2.2f, 1.8f, 0.8f);
  Delivery(p, {{62, 50}, {82, 50}});
  p.Rect(70, 46, 5, 8, 1.0f);
}

void DrawWaterCollection(Pen& p) {
  // Trough of water, a jar full of water upside down, the tube ending in its mouth.
  p.Poly({{4, 40}, {4, 84}, {116, 84}, {116, 40}});
  p.Water(6, 114, 50);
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
  p.Ellipse(40, 30, 16, 14, 1.2f);
  Pipe(p, 4, 30, 24.3f, 30, 2.2f);
  Pipe(p, 55.7f, 30, 72, 30, 1.4f);
  for (float x = 30; x <= 50; x += 5)
    for (float y = 22; y <= 38; y += 5) p.Ellipse(x + (static_cast<int>(y) % 2) * 2, y, 1.8f, 1.6f, 0.6f);
  p.Line(24, 24, 24, 36, 1.4f);  // the cotton plug
}

void DrawFiltration(Pen& p) {
  Stand(p, 12, 4, 128, 2, 80);
  RingOn(p, 12, 40, 56, 16);
  Funnel(p, 56, 26, 36, 22, 34, true);
  p.Water(44, 68, 34);
  Beaker(p, 40, 84, 36, 40, 12);
  // The rod guides the liquid onto the triple layer of paper.
  p.Line(48, 6, 46, 40, 1.6f);
  Pipe(p, 58, 26, 58, 26, 0);
}

void DrawEvaporation(Pen& p) {
  Stand(p, 12, 4, 128, 2, 80);
  RingOn(p, 12, 58, 52, 18);
  p.Arc(52, 52, 18, 8, 0, 180, 1.2f);
  p.Line(33, 52, 71, 52, 1.4f);
  p.Water(38, 66, 56);
  p.Line(60, 18, 50, 58, 1.6f);
  Lamp(p, 52, 128, 26, 36, true);
}

void DrawDistillation(Pen& p) {
  Stand(p, 12, 4, 150, 2, 74);
  // Flask on gauze over the lamp, held at the neck, thermometer at the side arm.
  const float cx = 46, top = 30;
  Flask(p, cx, top, 9, 22, 18, false, 10);
  const float cy = FlaskCentreY(top, 9, 22, 18);
  Gauze(p, 24, cy + 18 + 1, 44);
  RingOn(p, 12, cy + 20, 46, 20);
  Lamp(p, 46, 150, 26, 32, true);
  ClampOn(p, 12, top + 8, cx, 4.5f);
  Stopper(p, cx, top - 6, 9, 5);
  Thermometer(p, cx, 4, top + 12);
  // Side arm into the condenser, down to the adapter and the receiving flask.
  Pipe(p, cx + 4.5f, top + 12, 72, 26 + 12 + 8, 1.4f, 0.9f);
  Condenser(p, 70, 44, 150, 84);
  Adapter(p, 150, 84, 22, 26);
  Conical(p, 168, 104, 10, 10, 34, 40, 8);
}

void DrawSeparation(Pen& p) {
  Stand(p, 12, 4, 140, 2, 70);
  RingOn(p, 12, 40, 50, 13);
  SepFunnel(p, 50, 4, 28, 42, 26, true);
  Beaker(p, 36, 96, 34, 40, 6);
}

void DrawDistillingFlask(Pen& p) {
  Flask(p, 30, 4, 9, 34, 20, false);
  Pipe(p, 34.5f, 20, 68, 34, 1.4f, 0.9f);
}

void DrawCondenserAlone(Pen& p) { Condenser(p, 6, 10, 116, 62); }

void DrawAdapterAlone(Pen& p) { Adapter(p, 4, 12, 56, 34); }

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

}  // namespace

const std::vector<Apparatus>& AllApparatus() {
  static const std::vector<Apparatus> all = [] {
    const std::u16string c1 = u"常用仪器", c2 = u"加热与夹持", c3 = u"气体制备与收集",
                         c4 = u"分离与提纯装置";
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
    v.push_back({u"长颈漏斗", c1, 30, 110, [](Pen& p) { ThistleFunnel(p, 15, 4, 22, 104); }});
    v.push_back({u"酒精灯", c1, 76, 70, [](Pen& p) {
                   Lamp(p, 28, 66, 40, 40, false);
                   // The cap beside it.
                   p.Poly({{56, 66}, {57, 50}, {61, 45}, {67, 45}, {71, 50}, {72, 66}}, false, 1.1f);
                   p.Line(55, 66, 73, 66, 1.3f);
                 }});
    v.push_back({u"蒸发皿", c1, 70, 30, [](Pen& p) {
                   p.Arc(35, 8, 30, 18, 0, 180, 1.3f);
                   p.Line(3, 8, 67, 8, 1.4f);
                   p.Poly({{3, 8}, {0, 6}, {5, 6}}, false, 1.0f);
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
    v.push_back({u"托盘天平", c1, 120, 66, DrawBalance});
    v.push_back({u"细口瓶", c1, 80, 96, DrawNarrowBottle});
    v.push_back({u"滴瓶", c1, 68, 96, DrawDropperBottle});
    v.push_back({u"研钵", c1, 72, 50, DrawMortar});
    v.push_back({u"表面皿", c1, 80, 22, DrawWatchGlass});
    v.push_back({u"温度计", c1, 14, 110, [](Pen& p) {
                   Thermometer(p, 7, 4, 102);
                   p.Ticks(8.5f, 20, 90, 14, 3);
                 }});
    v.push_back({u"试管夹", c2, 100, 28, DrawTubeHolder});
    v.push_back({u"坩埚钳", c2, 90, 40, DrawCrucibleTongs});
    v.push_back({u"陶土网", c2, 72, 72, DrawGauzeTop});
    v.push_back({u"三脚架", c2, 80, 76, DrawTripod});
    v.push_back({u"泥三角", c2, 80, 70, DrawClayTriangle});
    v.push_back({u"试管架", c2, 100, 74, DrawTubeRack});
    v.push_back({u"燃烧匙", c2, 60, 72, DrawSpoon});
    v.push_back({u"镊子", c2, 30, 94, DrawTweezers});
    v.push_back({u"药匙", c2, 112, 24, DrawSpatula});
    v.push_back({u"加热固体制气装置", c3, 136, 122, DrawSolidHeating});
    v.push_back({u"固液不加热制气装置", c3, 96, 96, DrawLiquidNoHeat});
    v.push_back({u"启普发生器", c3, 90, 110, DrawKipp});
    v.push_back({u"排水集气法", c3, 120, 88, DrawWaterCollection});
    v.push_back({u"向上排空气法", c3, 56, 88, DrawUpwardAir});
    v.push_back({u"向下排空气法", c3, 56, 90, DrawDownwardAir});
    v.push_back({u"洗气瓶", c3, 72, 84, DrawWashBottle});
    v.push_back({u"干燥管", c3, 76, 50, DrawDryingTube});
    v.push_back({u"过滤装置", c4, 84, 130, DrawFiltration});
    v.push_back({u"蒸发装置", c4, 84, 130, DrawEvaporation});
    v.push_back({u"蒸馏装置", c4, 206, 152, DrawDistillation});
    v.push_back({u"分液装置", c4, 74, 140, DrawSeparation});
    v.push_back({u"蒸馏烧瓶", c4, 72, 86, DrawDistillingFlask});
    v.push_back({u"冷凝管", c4, 122, 74, DrawCondenserAlone});
    v.push_back({u"牛角管", c4, 62, 50, DrawAdapterAlone});
    return v;
  }();
  return all;
}

std::vector<std::u16string> Categories() {
  return {u"常用仪器", u"加热与夹持", u"气体制备与收集", u"分离与提纯装置"};
}

}  // namespace tarnwick::galgen
