#pragma once
// The glossy dialog-button skin: one 34 x 22 template per state, drawn on a button of any size by
// keeping its corners and stretching the seam row and column between them.
#include <array>
#include <cstdint>

#include "platform/canvas/Surface.h"

namespace tarnwick::controls {

class ButtonSkin {
 public:
  static constexpr int32_t kCols = 34;
  static constexpr int32_t kRows = 22;
  static constexpr int32_t kSeamRow = 10;
  static constexpr int32_t kSeamCol = 17;
  static constexpr platform::ColorRef kEmpty = -1;

  enum class Kind { kNormal, kHot, kPressed };
  static const ButtonSkin& Get(Kind kind);

  // A cell's colour, kEmpty for a cell cut out of the rounded outline.
  platform::ColorRef Cell(int32_t col, int32_t row) const { return cells_[row][col]; }
  platform::ColorRef Face() const { return cells_[kSeamRow][kSeamCol]; }
  // Draws over the whole W x H button; empty cells keep what lies beneath.
  void Draw(platform::Surface& s, int32_t width, int32_t height) const;

 private:
  explicit ButtonSkin(Kind kind);
  Kind kind_;
  std::array<std::array<platform::ColorRef, kCols>, kRows> cells_{};
  std::array<platform::ColorRef, kRows> edgeCol_{};  // column 17 as the stretched edges use it
};

}  // namespace tarnwick::controls
