#pragma once
// Hit testing over a drawing's objects, given in drawing order: the topmost object is the last
// one whose region holds the point.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model/vbdObject.h"

namespace tarnwick::drawing {

using ObjectSpan = std::span<const std::shared_ptr<vbdObject>>;

// The topmost object whose region holds the point, passing over the one named; null when none.
std::shared_ptr<vbdObject> ObjectAt(ObjectSpan objects, float X, float Y,
                                    std::u16string_view notInObjName = {});
// Every object whose region meets the rectangle, in drawing order.
std::vector<std::shared_ptr<vbdObject>> ObjectsInRect(ObjectSpan objects, float x1, float y1, float x2,
                                                      float y2);
// The name of the member of the topmost object under the point: lines first, then labels, then
// arcs, each topmost first; "" when none.
std::u16string MemberAt(ObjectSpan objects, float X, float Y, std::u16string_view notInObjName = {});
// The topmost label whose region holds the point, in whichever object, even where the bond of
// another object lies over it; "" when none.
std::u16string LabelAt(ObjectSpan objects, float X, float Y, std::u16string_view notInObjName = {});

}  // namespace tarnwick::drawing
