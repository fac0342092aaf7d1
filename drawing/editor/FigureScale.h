#pragma once
// A figure of several objects (a flow diagram, a molecule drawn with the tools, an electron
// formula) made bigger or smaller as one when a size is picked for it.
#include <functional>

#include "drawing/model/vbdObjectCol.h"

namespace tarnwick::drawing {

// The size in points a label is written at: that of its largest run, a raised or lowered run
// counted as the size it is 0.9 of. The label's own size setting when it has no runs.
float LabelSize(const vbdBaseText& label);

// Scales the objects of sel (from index 1) as one figure about their top left so that its text
// (the largest labels holding more than digits, signs and electron marks) takes `size`: the
// objects' places, lines, arcs and label places grow by that ratio and every other label keeps
// its proportion to the text. resize gives a label its new size in points. A bond end that meets
// the edge of a label it names meets the grown label's edge. False, with nothing changed, when
// no label says its size.
bool ScaleFigure(const ObjList& sel, float size, const std::function<void(vbdBaseText&, float)>& resize);

}  // namespace tarnwick::drawing
