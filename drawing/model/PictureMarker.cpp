/*
 * Builds and reads the marker that a drawing sent to Word carries in a picture's alternative text.
 * MakeEnvelope wraps the picture data string between a "//Start@" name line and "//End".
 * AltTextMarker puts the kind prefix before that envelope and Base64-encodes it in the code page,
 * and DecodeDrawingMarker reverses this, splitting off the two-character kind. ExtractPicData and
 * EnvelopeName then take the data and the name out of the envelope. IsDrawingMarker accepts only a
 * decoded marker whose kind DrawingFormOfKind maps to a form.
 */
#include "drawing/model/PictureMarker.h"

#include "base/error.h"
#include "base/text.h"
#include "services/modBase.h"

namespace tarnwick::drawing {

namespace {

constexpr std::u16string_view kStart = u"//Start@";
constexpr std::u16string_view kMarkerPrefix = u"VLMR:";
constexpr std::u16string_view kDescriptionLabel = u"说明:";

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The spaces Word or a user may leave after the description label.
bool IsLabelSpace(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

}  // namespace

std::u16string MakeEnvelope(std::u16string_view name, std::u16string_view data) {
  std::u16string out(kStart);
  out += name;
  out += u"\r\n";
  out += data;
  out += u"\r\n//End";
  return out;
}

std::optional<std::u16string> ExtractPicData(std::u16string_view envelope) {
  const size_t first = envelope.find_first_of(u"\r\n");
  if (first == std::u16string_view::npos) return std::nullopt;
  size_t start = first;
  while (start < envelope.size() && IsBreak(envelope[start])) ++start;
  // The last "//End" with a line break before it, after the first run of line breaks.
  constexpr std::u16string_view kEnd = u"//end";
  size_t end_at = std::u16string_view::npos;
  // Scans back from the last place "//end" could start, and stops before the first line break so
  // the end lies after it. For "//Start@A\r\nDATA\r\n//End", first is 9 and start is 11. The match
  // is at 17, stop backs over the CR LF to 15, and the result is "DATA". A text shorter than
  // "//end" starts at 0 and is never scanned.
  for (size_t i = envelope.size() >= kEnd.size() ? envelope.size() - kEnd.size() : 0; i > first; --i) {
    if (IsBreak(envelope[i - 1]) && EqualsNoCase(envelope.substr(i, kEnd.size()), kEnd)) {
      end_at = i;
      break;
    }
  }
  if (end_at == std::u16string_view::npos) return std::nullopt;
  size_t stop = end_at;
  while (stop > start && IsBreak(envelope[stop - 1])) --stop;
  // Only line breaks between the name line and "//End" is an empty string, not nullopt.
  if (stop <= start) return std::u16string();
  return std::u16string(envelope.substr(start, stop - start));
}

std::optional<std::u16string> EnvelopeName(std::u16string_view envelope) {
  if (envelope.size() < kStart.size() || !EqualsNoCase(envelope.substr(0, kStart.size()), kStart))
    return std::nullopt;
  envelope.remove_prefix(kStart.size());
  // With no line break, the name is everything after the prefix.
  return std::u16string(envelope.substr(0, envelope.find_first_of(u"\r\n")));
}

std::u16string AltTextMarker(const platform::CodePage& cp, std::u16string_view prefix,
                             std::u16string_view data, std::u16string_view envelopeName) {
  return Base64Encode(cp, std::u16string(prefix) + MakeEnvelope(envelopeName, data));
}

std::optional<DrawingMarker> DecodeDrawingMarker(const platform::CodePage& cp, std::u16string_view altText) {
  if (StartsWith(altText, kDescriptionLabel)) {
    altText.remove_prefix(kDescriptionLabel.size());
    while (!altText.empty() && IsLabelSpace(altText.front())) altText.remove_prefix(1);
  }
  std::u16string decoded;
  // A decode that fails makes the text no marker, rather than an error for the caller.
  if (!ResumeNext([&] { decoded = Base64Decode(cp, altText); })) return std::nullopt;
  if (!StartsWith(decoded, kMarkerPrefix)) return std::nullopt;
  decoded.erase(0, kMarkerPrefix.size());
  DrawingMarker marker;
  marker.kind = decoded.substr(0, 2);
  marker.data = decoded.size() > 3 ? decoded.substr(3) : std::u16string();
  return marker;
}

std::u16string_view DrawingFormOfKind(std::u16string_view kind) {
  if (kind == u"CD") return u"frmChemDrawer";
  if (kind == u"PC") return u"frmProc";
  if (kind == u"SM") return u"frmDrawSymbol";
  return {};
}

bool IsDrawingMarker(const platform::CodePage& cp, std::u16string_view altText) {
  const std::optional<DrawingMarker> marker = DecodeDrawingMarker(cp, altText);
  return marker && !DrawingFormOfKind(marker->kind).empty();
}

}  // namespace tarnwick::drawing
