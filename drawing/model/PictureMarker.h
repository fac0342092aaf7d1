#pragma once
// The marker of a drawing sent to Word, in one place for the dialogs that write it and the
// double-click that reads it: the alternative text of the picture is Base64 (of the code page's
// bytes) of a prefix naming the kind of drawing and a data envelope ("//Start@", a name, CR LF,
// the picture data string, CR LF, "//End"). The kind names the dialog that reopens the drawing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::platform {
class CodePage;
}

namespace tarnwick::drawing {

// The prefixes of the three kinds: organic structures, process flows, chemistry figures.
inline constexpr std::u16string_view kOrganicPrefix = u"VLMR:CD:";
inline constexpr std::u16string_view kProcPrefix = u"VLMR:PC:";
inline constexpr std::u16string_view kSymbolPrefix = u"VLMR:SM:";

// Longer alternative texts are not kept whole by Word; such a drawing is refused, never sent cut.
inline constexpr size_t kMaxAltTextLength = 32767;

// The data envelope: "//Start@", a name, CR LF, the string, CR LF, "//End".
std::u16string MakeEnvelope(std::u16string_view name, std::u16string_view data);
// The string inside an envelope: after the first run of line breaks, up to the run of line breaks
// before the last "//End" (case ignored). Nothing when the text has no such shape.
std::optional<std::u16string> ExtractPicData(std::u16string_view envelope);
// The name of an envelope: after "//Start@" (case ignored), up to the first line break. Nothing
// when the text does not begin so.
std::optional<std::u16string> EnvelopeName(std::u16string_view envelope);

// envelopeName: what the marker records besides the drawing (the figure dialog's mode); readers
// that do not know it ignore it.
std::u16string AltTextMarker(const platform::CodePage& cp, std::u16string_view prefix,
                             std::u16string_view data, std::u16string_view envelopeName = {});
// Whether Word keeps a marker whole.
inline bool MarkerFits(std::u16string_view marker) { return marker.size() <= kMaxAltTextLength; }

// The drawing a picture's alternative text carries: the kind naming the dialog and the data
// envelope; nullopt when the text does not begin with the marker prefix. A description label
// "说明:" before it is dropped, with the spaces after it, only at the very start. Text that does
// not decode is no marker.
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

}  // namespace tarnwick::drawing
