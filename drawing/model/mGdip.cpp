/*
 * Keeps the start state of the graphics session and holds free geometry helpers used by the
 * shapes. StartGdiplus calls the injected start-up only while no token is held, and StopGdiplus
 * clears the caches before dropping the token, so a later start runs the start-up again.
 */
#include "drawing/model/mGdip.h"

#include <cmath>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

mGdip::mGdip(StartupFn startup, ShowMessageFn show_message)
    : startup_(std::move(startup)), show_message_(std::move(show_message)) {}

int32_t mGdip::StartGdiplus(bool bShowMsg, bool /*bUnused*/, std::u16string_view sPrompt, int32_t lStyle,
                            std::u16string_view sTitle) {
  // When already started, it returns 0 without calling the start-up, so StartupCalls counts real
  // attempts only.
  if (token_ != 0) return 0;
  ++startup_calls_;
  // With no start-up given, the status is 0 and the start succeeds.
  const int32_t status = startup_ ? startup_() : 0;
  if (status == 0) {
    token_ = 1;
  } else if (bShowMsg && show_message_) {
    show_message_(sPrompt, lStyle, sTitle);
  }
  return status;
}

void mGdip::StopGdiplus() {
  if (token_ == 0) return;
  ClearGdipCache();
  token_ = 0;
}

// No operation of the add-in caches GDI+ objects here; the caches exist only as a place to
// release them.
void mGdip::ClearGdipCache() {}

namespace {

void CheckStart(const std::vector<float>& values, int32_t start) {
  // An empty array fails for every start.
  if (start < 0 || static_cast<size_t>(start) >= values.size()) {
    throw PlatformError(kErrSubscript, "Subscript out of range");
  }
}

}  // namespace

float ArrayMax(const std::vector<float>& values, int32_t start) {
  CheckStart(values, start);
  float best = values[start];
  // The loop begins at start itself: for {0, 3, 7, 5} and start 1, ArrayMax gives 7.
  for (size_t i = start; i < values.size(); ++i) {
    if (values[i] > best) best = values[i];
  }
  return best;
}

float ArrayMin(const std::vector<float>& values, int32_t start) {
  CheckStart(values, start);
  float best = values[start];
  for (size_t i = start; i < values.size(); ++i) {
    if (values[i] < best) best = values[i];
  }
  return best;
}

SegmentQuad GetSegmentQuad(float x1, float y1, float x2, float y2, float d1, float d2) {
  // A zero-length segment keeps these: a direction straight up on the screen and a normal to the
  // right.
  double ux = 0, uy = -1, nx = 1, ny = 0;
  if (x1 != x2 || y1 != y2) {
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double len = std::hypot(dx, dy);
    ux = dx / len;
    uy = dy / len;
    if (y1 == y2) {
      nx = 0;
      ny = -1;
    } else if (x1 == x2) {
      nx = 1;
      ny = 0;
    } else {
      // The normal that points to the right on the screen.
      nx = -uy;
      ny = ux;
      if (nx < 0) {
        nx = -nx;
        ny = -ny;
      }
    }
  }
  const auto f = [](double v) { return static_cast<float>(v); };
  // Worked for (0, 0) to (10, 0) with d1 3 and d2 2: u is (1, 0) and n is (0, -1), giving x {2, 8,
  // 2, 8} and y {-3, -3, 3, 3}; d1 moves the ends sideways and d2 pulls them inward along the
  // segment.
  return {f(x1 + d1 * nx + d2 * ux), f(x2 + d1 * nx - d2 * ux), f(x1 - d1 * nx + d2 * ux),
          f(x2 - d1 * nx - d2 * ux), f(y1 + d1 * ny + d2 * uy), f(y2 + d1 * ny - d2 * uy),
          f(y1 - d1 * ny + d2 * uy), f(y2 - d1 * ny - d2 * uy)};
}

platform::PointI SnapAngle15(float x1, float y1, float x2, float y2) {
  if (x1 == x2 || y1 == y2) return {ToInt32(x2), ToInt32(y2)};
  const float t =
      static_cast<float>(std::fabs((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1)));
  const double s = y2 - y1 > 0 ? 1 : -1;
  const float a = static_cast<float>(15.0 / 180.0 * 3.14159265);
  const auto angle = [a](int k) { return static_cast<float>(a * static_cast<float>(k)); };
  const auto tan_f = [&](int k) { return static_cast<float>(std::tan(static_cast<double>(angle(k)))); };
  const double run = std::fabs(static_cast<double>(x2) - x1);
  const auto along = [&](int k) {
    // The end keeps x2 and takes the height of the chosen angle over the same run, signed like the
    // drag.
    return platform::PointI{ToInt32(x2), ToInt32(y1 + s * run * std::tan(static_cast<double>(angle(k))))};
  };
  // Each band goes to the angle at its upper end; a drag exactly on a threshold goes higher.
  if (t <= tan_f(1)) return {ToInt32(x2), ToInt32(y1)};
  // A drag from (0, 0) to (10, 5) has t 0.5, between tan 15° and tan 30°, so its end becomes (10,
  // about 5.77 made whole).
  if (t < tan_f(2)) return along(2);
  if (t < tan_f(3)) return along(3);
  if (t < tan_f(4)) return along(4);
  return {ToInt32(x1), ToInt32(y2)};
}

float TanOf(float angle) {
  return static_cast<float>(std::sin(angle) / std::cos(static_cast<double>(angle)));
}

void DrawOffscreen(platform::Canvas& canvas, platform::Surface& surface,
                   const std::function<void(platform::Graphics&)>& draw) {
  const int32_t w = surface.Width(), h = surface.Height();
  auto off = canvas.CreateSurface(w, h);
  // The copy starts as the current frame, so the drawing lands on top of what the surface already
  // shows.
  off->BitBlt(0, 0, w, h, surface, 0, 0);
  {
    auto g = off->CreateGraphics();
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    draw(*g);
  }
  surface.BitBlt(0, 0, w, h, *off, 0, 0);
}

}  // namespace tarnwick::drawing
