#pragma once
// A figure of several objects (a flow diagram, a molecule drawn with the tools, an electron
// formula) made bigger or smaller as one when a size is picked for it.
#include <functional>

#include "drawing/model/LabelSize.h"
#include "drawing/model/vbdObjectCol.h"

namespace tarnwick::drawing {

// Whether the objects of sel (from index 1) picked together make one figure: a line or an arc
// among them, or a label that only marks another (a charge, a count, a mass number, electron
// marks) as in a valence or isotope sample. Labels of text alone are no figure: each takes a
// size picked for them.
bool IsFigure(const ObjList& sel);

// Scales the objects of sel (from index 1) as one figure about their top left so that its text
// (the largest labels holding more than digits, signs and electron marks) takes `size`: the
// objects' places, lines, arcs and label places grow by that ratio and every other label keeps
// its proportion to the text. resize gives a label its new size in points. A bond end that meets
// the edge of a label it names meets the grown label's edge. False, with nothing changed, when
// no label says its size.
bool ScaleFigure(const ObjList& sel, float size, const std::function<void(vbdBaseText&, float)>& resize);

}  // namespace tarnwick::drawing
