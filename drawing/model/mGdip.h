#pragma once
// Graphics procedures shared by the drawing classes and the structure editor: GDI+ start and stop,
// coordinate extremes, the offset band of a segment and angle snapping.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Geometry.h"

namespace tarnwick::platform {
class Canvas;
class Graphics;
class Surface;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

// x of corners 1 to 4, then their y. Corners 1 and 3 belong to the first end, 2 and 4 to the
// second; 1 and 2 lie on the side the side distance points to.
using SegmentQuad = std::array<float, 8>;

// The process's GDI+ session: one token, started once, stopped by the first editor to close.
class mGdip {
 public:
  // The platform's start-up; returns a status, 0 on success. The default always succeeds, as the
  // drawing facility here needs no start.
  using StartupFn = std::function<int32_t()>;
  using ShowMessageFn =
      std::function<void(std::u16string_view prompt, int32_t style, std::u16string_view title)>;

  explicit mGdip(StartupFn startup = {}, ShowMessageFn show_message = {});

  int32_t StartGdiplus(bool bShowMsg, bool bUnused, std::u16string_view sPrompt, int32_t lStyle,
                       std::u16string_view sTitle);
  void StopGdiplus();
  void ClearGdipCache();
  bool Started() const { return token_ != 0; }
  int32_t StartupCalls() const { return startup_calls_; }

 private:
  StartupFn startup_;
  ShowMessageFn show_message_;
  uint32_t token_ = 0;
  int32_t startup_calls_ = 0;
};

// Largest (smallest) element from the start index to the end; PlatformError(kErrSubscript) for a
// start index outside the array.
float ArrayMax(const std::vector<float>& values, int32_t start);
float ArrayMin(const std::vector<float>& values, int32_t start);

SegmentQuad GetSegmentQuad(float x1, float y1, float x2, float y2, float d1, float d2);

// The end of a drag from (x1, y1) to (x2, y2) forced onto 0, 30, 45, 60 or 90 degrees.
platform::PointI SnapAngle15(float x1, float y1, float x2, float y2);

float TanOf(float angle);

// Draws on a copy of the surface with antialiasing, then copies the frame back in one block, so a
// shape drawn alone never shows half-drawn.
void DrawOffscreen(platform::Canvas& canvas, platform::Surface& surface,
                   const std::function<void(platform::Graphics&)>& draw);

}  // namespace tarnwick::drawing
