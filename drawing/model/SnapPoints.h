#pragma once
// The snap points of a drawing: the canvas positions of its objects' key points, gathered once
// and handed out x first, then y, for one pass of the editor.
#include <memory>
#include <span>
#include <vector>

#include "drawing/model/vbdObject.h"

namespace tarnwick::drawing {

class SnapPoints {
 public:
  // Adds the key points of the objects neither listed in leftOut (from element 1) nor flagged
  // bNotDraw; with all, of every object not flagged.
  void Gather(std::span<const std::shared_ptr<vbdObject>> objects,
              const std::vector<std::shared_ptr<vbdObject>>& leftOut, bool all);
  // Gathers when this coordinate's cache is empty, returns a copy of it (element 0 unused) and
  // empties it.
  std::vector<float> TakeX(std::span<const std::shared_ptr<vbdObject>> objects,
                           const std::vector<std::shared_ptr<vbdObject>>& leftOut, bool all);
  std::vector<float> TakeY(std::span<const std::shared_ptr<vbdObject>> objects,
                           const std::vector<std::shared_ptr<vbdObject>>& leftOut, bool all);

 private:
  std::vector<float> x_{0}, y_{0};
};

}  // namespace tarnwick::drawing
