#pragma once
// Rich text as it crosses Word, the clipboard, rich-text boxes and the equation database, with
// its RTF reader (RtfReader.h) and writer (RtfWriter.h). Nothing here knows Word.
//
// The model:
//   text        UTF-16. '\r' ends a paragraph, '\v' is a manual line break, '\t' a tab, '\f' a
//               page break, and kPictureChar (U+0001) stands for the next entry of `pictures`.
//   runs        consecutive runs that cover `text` exactly, each with one CharFormat.
//   paragraphs  one ParaFormat per paragraph: one for each '\r', and one more for text after the
//               last '\r' (so an empty text has one).
//   pictures    the inline pictures, in text order.
//   shapes      floating shapes, each anchored at a text position.
//   fields      fields over their results.
//   page        paper and margins, for a whole document.
//
// Building:  RichText rt; rt.Append(u"H", fmt); sub.vertical = kSubscript; rt.Append(u"2", sub);
//            rt.AppendPicture(pic, fmt);
// Reading:   rt.FormatAt(i), rt.Slice(start, end), rt.Paragraph(i), rt.ParagraphCount().
// RTF:       RichText rt = RtfReader(codePage).Read(bytes);   // PlatformError when damaged
//            std::string rtf = RtfWriter(codePage).Write(rt);
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::richtext {

inline constexpr char16_t kPictureChar = u'\x01';
// Colours are 0x00BBGGRR; "automatic" is the text's default colour (black on white).
inline constexpr int32_t kColorAutomatic = -16777216;

enum class VerticalAlign : int8_t { kBaseline, kSubscript, kSuperscript };

struct CharFormat {
  std::u16string fontName = u"宋体";         // Latin text
  std::u16string fontNameFarEast = u"宋体";  // Chinese, Japanese and Korean text
  float size = 10.5f;                        // points
  int32_t color = kColorAutomatic;
  bool bold = false;
  bool italic = false;
  int32_t underline = 0;  // Word's underline kinds: 0 none, 1 single, 2 words, 3 double, 4 dotted ...
  int32_t underlineColor = kColorAutomatic;
  VerticalAlign vertical = VerticalAlign::kBaseline;
  float position = 0;        // raised (positive) or lowered, points
  float spacing = 0;         // added after each character (negative: closer), points
  int32_t emphasisMark = 0;  // 0 none, 1 dot over, 2 comma over, 3 circle over, 4 dot under
  int32_t highlight = 0;     // Word's highlight colour index, 0 none
  bool hidden = false;       // hidden text: kept, not shown

  bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
  int32_t alignment = 0;      // 0 left, 1 centre, 2 right, 3 justified
  float firstLineIndent = 0;  // points
  float leftIndent = 0;       // points
  bool operator==(const ParaFormat&) const = default;
};

// kOther: a format we do not draw (a device bitmap, a Mac picture); its bytes and the control
// words that describe them are kept, so the picture is written back as it came.
enum class PictureFormat : int8_t { kPng, kJpeg, kWmf, kEmf, kOther };

struct RichPicture {
  std::string data;  // PNG bytes, unless `format` says otherwise
  PictureFormat format = PictureFormat::kPng;
  int32_t mapMode = 8;      // kWmf: the metafile's mapping mode (8: anisotropic)
  std::string formatWords;  // kOther: its format's control words as read ("\\dibitmap0...")
  int32_t widthPx = 0;      // metafiles: hundredths of a millimetre
  int32_t heightPx = 0;
  float widthPt = 0;  // displayed size
  float heightPt = 0;
  std::u16string altText;
  bool operator==(const RichPicture&) const = default;
};

struct RichShape {
  int32_t anchor = 0;                              // text position of the anchor
  float left = 0, top = 0, width = 0, height = 0;  // points, against the frames below
  int32_t relativeHorizontal = 0;                  // Word's frames: 0 margin, 1 page, 2 column, 3 character
  int32_t relativeVertical = 0;                    // 0 margin, 1 page, 2 paragraph, 3 line
  bool flipHorizontal = false;
  bool flipVertical = false;
  std::u16string altText;
  std::u16string name;
  int32_t kind = 1;  // 1 drawn shape, 9 line, 13 picture, 6 group
  // kind 9: a line from the box's top-left corner to its bottom-right one, turned by the flips.
  int32_t beginArrowhead = 0;  // Word's arrowhead styles: 0 none, 1 triangle, 2 stealth ...
  int32_t endArrowhead = 0;
  float lineWeight = 0.75f;         // points
  int32_t lineColor = 0;            // 0x00BBGGRR
  RichPicture picture;              // kind 13
  std::vector<RichShape> children;  // kind 6; their left/top are absolute like the group's
  bool operator==(const RichShape&) const = default;
};

struct RichRun {
  int32_t length = 0;
  CharFormat format;
  bool operator==(const RichRun&) const = default;
};

// A field (an EQ field, say): its code with the code's own formats, over the range of text that
// is its result. Results hold no paragraph mark; fields do not overlap.
struct RichField {
  int32_t start = 0;  // the result: [start, end)
  int32_t end = 0;
  std::u16string code;            // "EQ \o\ac(...)", backslashes single
  std::vector<RichRun> codeRuns;  // cover `code`
  bool operator==(const RichField&) const = default;
};

// Paper and margins in points; the default is A4 with the margins of a new Chinese document.
struct PageSetup {
  float width = 595.3f;
  float height = 841.9f;
  float marginLeft = 90;
  float marginRight = 90;
  float marginTop = 72;
  float marginBottom = 72;
  bool operator==(const PageSetup&) const = default;
};

class RichText {
 public:
  std::u16string text;
  std::vector<RichRun> runs;
  std::vector<ParaFormat> paragraphs{ParaFormat{}};
  std::vector<RichPicture> pictures;
  std::vector<RichShape> shapes;
  std::vector<RichField> fields;  // in text order
  std::optional<PageSetup> page;  // a whole document's; a fragment has none

  // Appends text in one format; a '\r' in it starts a paragraph with the current one's format.
  void Append(std::u16string_view part, const CharFormat& format);
  void AppendPicture(RichPicture picture, const CharFormat& format);
  void Append(const RichText& other);

  const CharFormat& FormatAt(int32_t pos) const;  // pos in [0, size)
  void SetFormat(int32_t start, int32_t end, const CharFormat& format);
  ParaFormat& CurrentParagraph() { return paragraphs.back(); }
  int32_t ParagraphCount() const { return static_cast<int32_t>(paragraphs.size()); }
  int32_t Length() const { return static_cast<int32_t>(text.size()); }

  // The part [start, end): see SliceOf.
  RichText Slice(int32_t start, int32_t end) const;

  // Merges neighbouring runs of equal format.
  void Normalize();

  bool operator==(const RichText&) const = default;
};

// Rich text however it is kept (a RichText, a document with a format per character), as the one
// slicer reads it, so a copy keeps the same pieces whichever holds the text.
class RichSource {
 public:
  virtual ~RichSource() = default;
  virtual std::u16string_view Text() const = 0;
  // Calls `emit(from, to, format)` for each stretch of one format within [from, to), in order.
  virtual void Formats(int32_t from, int32_t to,
                       const std::function<void(int32_t, int32_t, const CharFormat&)>& emit) const = 0;
  // The format of paragraph `index` (counted from the start of the text), which begins at `pos`.
  virtual ParaFormat Paragraph(int32_t index, int32_t pos) const = 0;
  // The picture of the index-th kPictureChar; nullptr when there is none for it.
  virtual const RichPicture* Picture(int32_t index) const = 0;
  virtual void Shapes(const std::function<void(const RichShape&)>& visit) const = 0;
  virtual std::span<const RichField> Fields() const = 0;
};

// The part [start, end) of `source` (clamped to the text): its text, formats, paragraph formats,
// pictures, the shapes anchored inside it and the fields whose results lie inside it, with
// positions made relative to `start`. A shape anchored after the last character goes with a
// non-empty part that reaches the end; an empty part holds no shape, so cutting text in two at a
// shape's anchor and joining the parts keeps that shape once.
RichText SliceOf(const RichSource& source, int32_t start, int32_t end);

}  // namespace tarnwick::richtext

// The simulated Word and the simulated rich-text box were written over these names as their own;
// the codec itself belongs to no platform, so the Windows library carries it too.
namespace tarnwick::sim {
using namespace tarnwick::richtext;
}  // namespace tarnwick::sim
