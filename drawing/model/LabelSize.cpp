#include "drawing/model/LabelSize.h"

#include <algorithm>

#include "base/vbnum.h"

namespace tarnwick::drawing {

namespace {
constexpr float kSmallShare = 0.9f;
}  // namespace

float LabelSize(const vbdBaseText& label) {
  float size = 0;
  for (const TextRun& run : label.Runs())
    size = std::max(size, run.charOffset != 0 ? run.fontSize / kSmallShare : run.fontSize);
  // Rich text sizes go in half points.
  return size > 0 ? static_cast<float>(RoundHalfEven(size * 2.0) / 2) : label.gFontSize;
}

}  // namespace tarnwick::drawing
