#pragma once
// Painting a drawing's objects: every call composes its frame off-screen and shows it with one
// block copy; none refreshes a window.
#include <memory>
#include <span>
#include <vector>

#include "drawing/model/vbdObject.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::platform {
class Canvas;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

class DrawingPainter {
 public:
  // The canvas makes the off-screen frames; PlatformError(kErrObjectNotSet) from a paint without one.
  explicit DrawingPainter(platform::Canvas* canvas) : canvas_(canvas) {}

  // Surface pixels per drawing pixel: a drawing is laid out in pixels of a 96-dpi screen and shown
  // larger on a screen of more dots per inch.
  void SetScale(float scale) { scale_ = scale; }
  float Scale() const { return scale_; }

  // The listed objects (from element 1) over what the surface shows, with their handles when
  // showSel; each is marked drawn.
  void DrawObjects(platform::Surface& picDrawOn, const std::vector<std::shared_ptr<vbdObject>>& objects,
                   bool showSel);
  // One object over what the surface shows, with its handles and its selected member's when showSel.
  void DrawObject(platform::Surface& picDrawOn, vbdObject& object, bool showSel);
  // Every object on a blank frame, passing over (and clearing) those flagged bNotDraw.
  void RedrawAll(platform::Surface& picDrawOn, std::span<const std::shared_ptr<vbdObject>> objects);
  // As RedrawAll, at the drawing's own size whatever the scale: the picture a drawing makes.
  void RenderAll(platform::Surface& picDrawOn, std::span<const std::shared_ptr<vbdObject>> objects);
  // The snap points (from element 1) within 4 pixels of a moving point, as discs.
  void DrawSnaps(platform::Surface& picDrawOn, const std::vector<float>& allX, const std::vector<float>& allY,
                 const std::vector<float>& tX, const std::vector<float>& tY);

 private:
  template <class Draw>
  void Frame(platform::Surface& picDrawOn, bool copy_current, float scale, Draw draw);
  void Redraw(platform::Surface& picDrawOn, std::span<const std::shared_ptr<vbdObject>> objects, float scale);

  platform::Canvas* canvas_;
  float scale_ = 1;
  std::unique_ptr<platform::Surface> frame_;  // the off-screen frame of the last paint
};

}  // namespace tarnwick::drawing
