#pragma once
// The picture `snapshot Word` draws of a document: its text laid out in the page's text column as
// Word lays it out, for people to look at (the README's lesson page).
#include <cstdint>

#include "platform/canvas/Image.h"
#include "platform/richtext/RichText.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace tarnwick::sim {

// The text of `doc` in a column `column` pixels wide on white, with `margin` pixels of white
// round it, cut below the last line. Lines break between words (each Chinese character is one) and
// at paragraph marks; raised and lowered text makes its line taller. A condition written over its
// sign (an EQ field that overstrikes its arguments, \o) stands centred over the sign, as Word draws
// the field; other fields show their results. Pictures and floating shapes are left out.
platform::Image DrawPagePicture(const richtext::RichText& doc, SimCanvas& canvas, int32_t column,
                                int32_t margin);

}  // namespace tarnwick::sim
