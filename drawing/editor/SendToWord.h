#pragma once
// A finished drawing leaves its dialog as a picture at Word's selection whose alternative text,
// the marker, carries the drawing: Base64 of a prefix naming the dialog ("VLMR:CD:" ...) and a
// data envelope with an empty name. A double-click on the picture brings the drawing back.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/AddinContext.h"

namespace tarnwick::drawing {

class chemDraw;

inline constexpr std::u16string_view kOrganicPrefix = u"VLMR:CD:";
// Longer alternative texts are not kept whole by Word; such a drawing is refused, never sent cut.
inline constexpr size_t kMaxAltTextLength = 32767;

// envelopeName: what the marker records besides the drawing (the figure dialog's mode); readers
// that do not know it ignore it.
std::u16string AltTextMarker(const platform::CodePage& cp, std::u16string_view prefix,
                             std::u16string_view data, std::u16string_view envelopeName = {});
// Whether an alternative text is a marker of any dialog (a description label before it allowed).
bool IsDrawingMarker(const platform::CodePage& cp, std::u16string_view altText);

// "发送到Word": the drawing replaces a selected picture that carries a marker (the one a
// double-click reopened) or goes in at the selection, leaving any other selected picture where
// it is; the new picture stays selected and carries the marker. Nothing in the document changes
// when the canvas draws nothing or the marker would be too long: the user is told instead.
// Returns whether a picture was placed.
// mark false pastes the picture without a marker.
bool SendDrawingToWord(AddinContext& ctx, chemDraw& canvas, std::u16string_view prefix,
                       std::u16string_view envelopeName = {}, bool mark = true);

}  // namespace tarnwick::drawing
