#pragma once
// The pictures of the editor's tool and edit buttons, drawn here at 20 by 20 pixels on white
// (the buttons show white as transparent).
#include <string_view>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Picture.h"

namespace tarnwick::drawing {

// By the button's tooltip; a tooltip without a picture of its own gets its first character.
platform::Picture ToolIcon(platform::Canvas& canvas, std::u16string_view tip);

}  // namespace tarnwick::drawing
