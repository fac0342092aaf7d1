#pragma once
// A finished drawing leaves its dialog as a picture at Word's selection whose alternative text,
// the marker (PictureMarker.h), carries the drawing. A double-click on the picture brings the
// drawing back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/AddinContext.h"
#include "drawing/model/PictureMarker.h"

namespace tarnwick::drawing {

class chemDraw;

// "发送到Word": the drawing replaces a selected picture that carries a marker (the one a
// double-click reopened) or goes in at the selection, leaving any other selected picture where
// it is; the new picture stays selected and carries the marker. Nothing in the document changes
// when the canvas draws nothing or the marker would be too long: the user is told instead.
// Returns whether a picture was placed.
// mark false pastes the picture without a marker.
bool SendDrawingToWord(AddinContext& ctx, chemDraw& canvas, std::u16string_view prefix,
                       std::u16string_view envelopeName = {}, bool mark = true);

}  // namespace tarnwick::drawing
