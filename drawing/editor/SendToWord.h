#pragma once
// A finished drawing leaves its dialog as a picture at Word's selection whose alternative text,
// the marker, carries the drawing: Base64 of a prefix naming the dialog ("VLMR:CD:" ...) and a
// data envelope with an empty name. A double-click on the picture brings the drawing back.
#include <cstddef>
#include <optional>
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
// The drawing a picture's alternative text carries: the kind naming the dialog and the data
// envelope; nullopt when the text does not begin with the marker prefix. A description label
// "说明:" before it is dropped, with the spaces after it, only at the very start.
struct DrawingMarker {
  std::u16string kind;
  std::u16string data;
};
std::optional<DrawingMarker> DecodeDrawingMarker(const platform::CodePage& cp, std::u16string_view altText);
// The form of a marker's kind: frmChemDrawer, frmProc or frmDrawSymbol; "" for another kind.
std::u16string_view DrawingFormOfKind(std::u16string_view kind);
// Whether an alternative text is a marker that a double-click reopens (the same rule), so a send
// replaces exactly the pictures that reopen.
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
