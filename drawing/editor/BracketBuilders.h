#pragma once
// The square brackets "[" and "]" of electron formulas of ions: three lines in the box of two
// points, the serifs spanning the box's width.
#include <cstdint>

#include "drawing/model/vbdObject.h"

namespace tarnwick::drawing {

inline constexpr int32_t kShpLeftBracket = 19, kShpRightBracket = 20;

vbdObject& CreateLeftBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2);
vbdObject& CreateRightBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2);

}  // namespace tarnwick::drawing
