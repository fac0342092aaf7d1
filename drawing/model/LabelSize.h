#pragma once
// The size a label is written at, read from its own text: a label's size setting is not kept in
// the picture data string, so a drawing read back takes it from there.
#include "drawing/model/vbdBaseText.h"

namespace tarnwick::drawing {

// The size in points a label is written at: that of its largest run, a raised or lowered run
// counted as the size it is 0.9 of, in half points. The label's own size setting when it has no
// runs.
float LabelSize(const vbdBaseText& label);

}  // namespace tarnwick::drawing
