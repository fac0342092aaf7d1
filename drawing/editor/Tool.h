#pragma once
// What the canvas does with the pointer is decided by its current tool: the select tool, one of
// the grabs, or the creation tool armed from the tool strip. The canvas routes each press, move
// and release of picDest to the tool of its mode; a tool changes the mode when its action moves
// on, and cancel ends what it has under way when the host picks another tool.
#include <memory>
#include <utility>

#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

struct chemDraw::PointerEvent {
  int16_t button = 0;  // the button pressed or released; the buttons held on a move
  int16_t shift = 0;   // Shift 1, Ctrl 2, Alt 4, added
  float x = 0, y = 0;  // pixels of picDest
};

class chemDraw::Tool {
 public:
  explicit Tool(chemDraw& canvas) : c(canvas) {}
  virtual ~Tool() = default;
  Tool(const Tool&) = delete;
  Tool& operator=(const Tool&) = delete;

  // A press after the steps every press takes (the right button, Ctrl, the press point and its
  // snap). False when the press stopped short: the snap targets stay as they were.
  virtual bool Press(const PointerEvent& e) = 0;
  virtual void Move(const PointerEvent& e) = 0;
  virtual void Release(const PointerEvent& e) = 0;
  // Another tool is picked: what this one has under way is ended.
  virtual void Cancel() {}
  // A right press hands the host its menu (no open polyline).
  virtual bool OffersMenu() const { return false; }

 protected:
  chemDraw& c;
};

template <class T, class... Args>
T& chemDraw::Keep(Args&&... args) {
  auto tool = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& kept = *tool;
  tools_.push_back(std::move(tool));
  return kept;
}

}  // namespace tarnwick::drawing
