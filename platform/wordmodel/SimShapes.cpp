/*
 * Implements the simulated Word shape objects and the pictures that shapes copy as. SimShape,
 * SimShapeRange, SimShapes and SimHeaderFooterShapes are handles over ShapeState records held by a
 * document, so several handles see one change. A deleted flag on the record makes later access
 * throw. A shape's position is an offset from a frame origin (FrameX, FrameY) that comes from its
 * anchor and the current page layout. Changing the frame rewrites that offset so the shape stays
 * on the same spot. Drawn shapes copy as a PNG built here from raw RGBA rows, wrapped in stored
 * zlib blocks and PNG chunks, each chunk sealed with a CRC.
 */
#include "platform/wordmodel/SimShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimSelection.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

namespace {

// Standard CRC-32, as PNG chunks need. The lookup table is a function-local static, so it is
// computed once, on the first call, and the running value is complemented on entry and on exit.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Appends v big-endian, most significant byte first, which is how PNG stores lengths, sizes and
// CRCs; for example, 300 gives the bytes 00 00 01 2C.
void Put32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The length counts only the body, while the CRC covers the four type bytes and the body together.
// Exactly four characters are read from `type`.
void Chunk(std::string& out, const char* type, const std::string& body) {
  Put32(out, static_cast<uint32_t>(body.size()));
  const std::string typed = std::string(type, 4) + body;
  out += typed;
  Put32(out, Crc32(typed));
}

// Where a frame starts on the page, in points.
float FrameX(const SimDocument& doc, const RichShape& s, int32_t frame) {
  // The page frame starts at the page edge. The character frame starts at the anchor's x on its
  // line plus that line's indent. Every other frame value falls to the left margin.
  switch (frame) {
    case pw::wdRelativeHorizontalPositionPage:
      return 0;
    case pw::wdRelativeHorizontalPositionCharacter: {
      float x = 0, y = 0;
      // The layout is rebuilt from the text on each call, so the origin follows the text as it
      // stands now.
      const PageLayout layout(doc.text());
      layout.PagePoint(s.anchor, x, y);
      return x + LineIndent(doc, layout, s.anchor);
    }
    default:
      return PageLayout::kMarginLeft;
  }
}

float FrameY(const SimDocument& doc, const RichShape& s, int32_t frame) {
  // Vertically, the page frame starts at 0 and the margin frame at the top margin. Every other
  // frame takes the y of a text position: the paragraph's start for the paragraph frame, and the
  // anchor itself otherwise.
  switch (frame) {
    case pw::wdRelativeVerticalPositionPage:
      return 0;
    case pw::wdRelativeVerticalPositionMargin:
      return PageLayout::kMarginTop;
    default: {
      float x = 0, y = 0;
      const int32_t at =
          frame == pw::wdRelativeVerticalPositionParagraph ? doc.ParagraphStart(s.anchor) : s.anchor;
      PageLayout(doc.text()).PagePoint(at, x, y);
      return y;
    }
  }
}

}  // namespace

void ShapePagePlace(const SimDocument& doc, const RichShape& shape, int32_t& page, float& x, float& y) {
  // The page is where the anchor falls. x and y add the stored left and top to the origins of the
  // shape's own frames, so a shape with left 10 in the page frame lands at x 10.
  page = PageLayout(doc.text()).PlaceOf(shape.anchor).page;
  x = FrameX(doc, shape, shape.relativeHorizontal) + shape.left;
  y = FrameY(doc, shape, shape.relativeVertical) + shape.top;
}

namespace {

// RGBA rows, each led by its filter byte, as one PNG (stored, uncompressed blocks).
std::string RgbaPng(int32_t width, int32_t height, const std::string& raw);

// Black outlines of a drawn shape (or of each member of a group), on white: what the
// shape's copy shows of it.
void OutlineShape(const RichShape& s, float originX, float originY, float scale, int32_t width,
                  int32_t height, std::string& raw) {
  // A group with members draws each member instead of its own box. The members' lefts and tops are
  // in the same coordinates as the group's, so the shared origin places them inside the image.
  if (s.kind == pw::msoGroup && !s.children.empty()) {
    for (const RichShape& c : s.children) OutlineShape(c, originX, originY, scale, width, height, raw);
    return;
  }
  // This is the pixel box relative to the origin. For example, a 30 x 15 pt shape at the origin
  // with scale 4/3 gives x0 0, x1 40 - 1 = 39, y0 0, y1 20 - 1 = 19. Clamping keeps every corner
  // inside the image and x1, y1 never below x0, y0.
  const int32_t x0 = std::clamp(ToInt32((s.left - originX) * scale), 0, width - 1);
  const int32_t y0 = std::clamp(ToInt32((s.top - originY) * scale), 0, height - 1);
  const int32_t x1 = std::clamp(ToInt32((s.left - originX + s.width) * scale) - 1, x0, width - 1);
  const int32_t y1 = std::clamp(ToInt32((s.top - originY + s.height) * scale) - 1, y0, height - 1);
  const auto ink = [&](int32_t x, int32_t y) {
    // Each row is one filter byte followed by width*4 pixel bytes, so rows step by width*4+1 and a
    // pixel starts one byte into its row. ink writes opaque black.
    const size_t at = static_cast<size_t>(y) * (width * 4 + 1) + 1 + static_cast<size_t>(x) * 4;
    raw[at] = raw[at + 1] = raw[at + 2] = '\0';
    raw[at + 3] = '\xFF';
  };
  if (s.kind == pw::msoLine) {
    // The line itself, from corner to corner as the flips turn it, two pixels wide.
    const int32_t ax = s.flipHorizontal ? x1 : x0, bx = s.flipHorizontal ? x0 : x1;
    const int32_t ay = s.flipVertical ? y1 : y0, by = s.flipVertical ? y0 : y1;
    // There is at least one step, so a zero-length line still inks its start point. For 0,0 to
    // 39,19 there are 39 steps, and step 20 lands on 20, 19*20/39 = 9.
    const int32_t steps = std::max({std::abs(bx - ax), std::abs(by - ay), 1});
    for (int32_t k = 0; k <= steps; ++k) {
      const int32_t x = ax + (bx - ax) * k / steps, y = ay + (by - ay) * k / steps;
      ink(x, y);
      // The extra pixel to the right and the one below are clamped, so a line on the last column
      // or row stays in bounds.
      ink(std::min(x + 1, width - 1), y);
      ink(x, std::min(y + 1, height - 1));
    }
    return;
  }
  // Two pixels wide, inside the frame, so the outline survives being drawn smaller.
  for (int32_t x = x0; x <= x1; ++x) {
    ink(x, y0);
    ink(x, std::min(y0 + 1, y1));
    ink(x, y1);
    ink(x, std::max(y1 - 1, y0));
  }
  for (int32_t y = y0; y <= y1; ++y) {
    ink(x0, y);
    ink(std::min(x0 + 1, x1), y);
    ink(x1, y);
    ink(std::max(x1 - 1, x0), y);
  }
}

}  // namespace

std::string BlankPng(int32_t width, int32_t height) {
  // Each side is kept within 1..4096. Every row is a zero filter byte followed by all-zero pixels,
  // which is fully transparent.
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
  for (int32_t y = 0; y < height; ++y) {
    raw += '\0';
    raw.append(static_cast<size_t>(width) * 4, '\0');
  }
  return RgbaPng(width, height, raw);
}

namespace {
// The deflate data is only stored blocks of at most 65535 bytes each, so raw is cut into pieces;
// for example, 150001 bytes become blocks of 65535, 65535 and 18931.
std::string RgbaPng(int32_t width, int32_t height, const std::string& raw) {
  // zlib stream of stored blocks.
  std::string z = "\x78\x01";
  size_t at = 0;
  // A do-while, so even an empty raw still yields one final block.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // Only the block that reaches the end of raw is marked final. Its length follows
    // little-endian, then the ones' complement of the length, as stored blocks require.
    z += (at + n == raw.size()) ? '\x01' : '\x00';
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // The zlib trailer is two running sums modulo 65521 over the raw bytes, with a starting at 1,
  // written big-endian as b in the high half and a in the low half.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  Chunk(png, "IHDR", header);
  // The whole zlib stream goes into one IDAT chunk, and IEND closes the file with an empty body.
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}
}  // namespace

RichPicture ShapePicture(const RichShape& shape) {
  // A picture shape that carries image bytes copies as those bytes, given the shape's current size
  // in points and its alt text. Anything else, including a picture shape with no bytes, is drawn.
  if (shape.kind == pw::msoPicture && !shape.picture.data.empty()) {
    RichPicture p = shape.picture;
    p.widthPt = shape.width;
    p.heightPt = shape.height;
    p.altText = shape.altText;
    return p;
  }
  RichPicture p;
  // Pixels are points times 4/3 (96 per inch against 72 points), kept within 1..4096. A 30 x 15 pt
  // shape gives 40 x 20 pixels, and a zero-wide shape gives 1 pixel.
  p.widthPx = std::clamp(ToInt32(shape.width * 4 / 3), 1, 4096);
  p.heightPx = std::clamp(ToInt32(shape.height * 4 / 3), 1, 4096);
  // A drawn shape copies as a picture of itself: its outline (each member's, for a group) on white.
  std::string raw;
  raw.reserve(static_cast<size_t>(p.heightPx) * (p.widthPx * 4 + 1));
  // Each row starts with filter byte 0 and opaque white pixels, so the outline is drawn on white.
  for (int32_t y = 0; y < p.heightPx; ++y) {
    raw += '\0';
    for (int32_t x = 0; x < p.widthPx; ++x) raw += "\xFF\xFF\xFF\xFF";
  }
  // The shape's own left and top are the origin, so its box starts at pixel 0,0. The scale matches
  // the 4/3 used for the size.
  OutlineShape(shape, shape.left, shape.top, 4.0f / 3, p.widthPx, p.heightPx, raw);
  p.data = RgbaPng(p.widthPx, p.heightPx, raw);
  p.widthPt = shape.width;
  p.heightPt = shape.height;
  p.altText = shape.altText;
  return p;
}

RichPicture PictureFromClip(const platform::ClipImage& image) {
  RichPicture p;
  p.data = image.png;
  p.widthPx = image.width;
  p.heightPx = image.height;
  // Pixels become points at 0.75 each, so 640 x 480 pixels give 480 x 360 points. The PNG bytes
  // are kept as they come.
  p.widthPt = image.width * 0.75f;
  p.heightPt = image.height * 0.75f;
  return p;
}

// ---- SimShape

RichShape& SimShape::Data() const {
  // Every accessor goes through this check, so any use of a handle whose state is marked deleted
  // throws instead of touching the data.
  if (s_->deleted) throw PlatformError(kWdErrDeleted, "the shape has been deleted");
  return s_->data;
}

void SimShape::SetLeft(float points) {
  RichShape& d = Data();
  // Members move by the same amount as the group, taken from the old left before it is
  // overwritten. A group at 100 set to 130 shifts a member at 120 to 150.
  for (RichShape& child : d.children) child.left += points - d.left;
  d.left = points;
}

void SimShape::SetTop(float points) {
  RichShape& d = Data();
  for (RichShape& child : d.children) child.top += points - d.top;
  d.top = points;
}

void SimShape::SetWidth(float points) {
  RichShape& d = Data();
  if (points < 0) throw PlatformError(pw::kWdErrBadParameter, "negative width");
  // Members are stretched about the group's left edge. With group left 100 and width 50, a member
  // at 120 with width 10, and a new width of 100, k is 2 and the member becomes 140 with width 20.
  // A zero width has no ratio, so the members stay as they are.
  if (d.width > 0) {
    const float k = points / d.width;
    for (RichShape& child : d.children) {
      child.left = d.left + (child.left - d.left) * k;
      child.width *= k;
    }
  }
  d.width = points;
}

void SimShape::SetHeight(float points) {
  RichShape& d = Data();
  if (points < 0) throw PlatformError(pw::kWdErrBadParameter, "negative height");
  // This is the same scaling vertically, about the group's top; a zero height leaves the members
  // unchanged.
  if (d.height > 0) {
    const float k = points / d.height;
    for (RichShape& child : d.children) {
      child.top = d.top + (child.top - d.top) * k;
      child.height *= k;
    }
  }
  d.height = points;
}

void SimShape::SetRelativeHorizontalPosition(int32_t frame) {
  if (frame < 0 || frame > 3) throw PlatformError(pw::kWdErrBadParameter, "unknown frame");
  RichShape& d = Data();
  // delta is the old frame's origin minus the new one's, so adding it keeps the shape in place:
  // moving from an origin at x 50 to the page's 0 adds 50 to left.
  const float delta = FrameX(*doc_, d, d.relativeHorizontal) - FrameX(*doc_, d, frame);
  d.relativeHorizontal = frame;
  // SetLeft also shifts the members by delta, and then they are given the same frame, so they stay
  // measured like the group.
  SetLeft(d.left + delta);
  for (RichShape& child : d.children) child.relativeHorizontal = frame;
}

void SimShape::SetRelativeVerticalPosition(int32_t frame) {
  if (frame < 0 || frame > 3) throw PlatformError(pw::kWdErrBadParameter, "unknown frame");
  RichShape& d = Data();
  // This is the same conversion vertically, with both origins measured from the current layout.
  const float delta = FrameY(*doc_, d, d.relativeVertical) - FrameY(*doc_, d, frame);
  d.relativeVertical = frame;
  SetTop(d.top + delta);
  for (RichShape& child : d.children) child.relativeVertical = frame;
}

void SimShape::Flip(int32_t direction) {
  RichShape& d = Data();
  if (direction == pw::msoFlipHorizontal)
    d.flipHorizontal = !d.flipHorizontal;
  else if (direction == pw::msoFlipVertical)
    d.flipVertical = !d.flipVertical;
  else
    throw PlatformError(pw::kWdErrBadParameter, "unknown flip");
}

void SimShape::Select(bool replace) {
  // Called only for its check: a deleted shape throws before anything is selected.
  Data();
  // Word's selection is the active window's: a shape of another document is selected in that
  // document's own window, which no one here reads.
  const std::shared_ptr<SimDocument> main = doc_->MainDocument();
  // When MainDocument yields nothing, nothing is selected. Otherwise the selection gets the
  // shape's own story, which for a header shape is not the main document.
  if (main && doc_->app().IsActiveDocument(*main))
    doc_->app().SimSelectionObject()->SelectShapes(doc_, {s_}, replace);
}

void SimShape::Delete() {
  Data();
  doc_->RemoveShape(s_);
}

pw::RangePtr SimShape::Anchor() {
  // The range covers the anchor's whole paragraph, from its start to ParagraphEnd.
  const int32_t start = doc_->ParagraphStart(Data().anchor);
  return doc_->Range(start, doc_->ParagraphEnd(start));
}

// ---- SimShapeRange

SimShape SimShapeRange::First() const {
  // The range's getters read this first shape, and an empty range throws instead of giving values.
  if (shapes_.empty()) throw PlatformError(pw::kWdErrCommandFailed, "no shape is selected");
  return SimShape(doc_, shapes_.front());
}

pw::ShapePtr SimShapeRange::Item(int32_t index) {
  // The index is 1-based.
  if (index < 1 || index > Count()) throw PlatformError(pw::kWdErrNoSuchMember, "no such shape");
  return std::make_shared<SimShape>(doc_, shapes_[index - 1]);
}

pw::ShapePtr SimShapeRange::Group() {
  if (shapes_.size() < 2) throw PlatformError(pw::kWdErrCommandFailed, "grouping needs two shapes or more");
  RichShape group;
  group.kind = pw::msoGroup;
  group.anchor = shapes_.front()->data.anchor;
  // The group and each member are put in the page frame, so their lefts and tops compare directly
  // and the box becomes the union in page points.
  group.relativeHorizontal = pw::wdRelativeHorizontalPositionPage;
  group.relativeVertical = pw::wdRelativeVerticalPositionPage;
  // These are sentinels that the first member overwrites. Members spanning 10..40 and 30..90
  // across give left 10 and width 80.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (auto& s : shapes_) {
    SimShape shape(doc_, s);
    // This converts the original shapes themselves, before their data is copied into the group.
    shape.SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
    shape.SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionPage);
    const RichShape& d = s->data;
    left = std::min(left, d.left);
    top = std::min(top, d.top);
    right = std::max(right, d.left + d.width);
    bottom = std::max(bottom, d.top + d.height);
    group.children.push_back(d);
  }
  group.left = left;
  group.top = top;
  group.width = right - left;
  group.height = bottom - top;
  // The originals are removed and the one group is added. The range then holds only the group, so
  // later calls on it act on the group.
  for (auto& s : shapes_) doc_->RemoveShape(s);
  auto state = doc_->AddShape(std::move(group));
  shapes_ = {state};
  return std::make_shared<SimShape>(doc_, state);
}

void SimShape::SetName(std::u16string_view name) {
  if (name.empty()) throw PlatformError(pw::kWdErrBadParameter, "a shape needs a name");
  Data().name = name;
}

pw::LineFormatPtr SimShape::Line() {
  Data();
  // The line format shares this shape's state, so its setters write the shape's line settings
  // directly.
  return std::make_shared<SimLineFormat>(s_);
}

// ---- SimLineFormat, SimColorFormat

void SimColorFormat::SetRGB(int32_t color) {
  if (s_->deleted) throw PlatformError(kWdErrDeleted, "the shape has been deleted");
  // Only the low 24 bits are kept, so 0x12345678 is stored as 0x345678.
  s_->data.lineColor = color & 0xFFFFFF;
}

void SimLineFormat::SetEndArrowheadStyle(int32_t style) {
  if (s_->deleted) throw PlatformError(kWdErrDeleted, "the shape has been deleted");
  // Word's MsoArrowheadStyle numbers (none 1, triangle 2, open 3, stealth 4, diamond 5, oval 6)
  // to the ones documents store (none 0, triangle 1, stealth 2, diamond 3, oval 4, open 5).
  static constexpr int32_t kStored[] = {0, 1, 5, 2, 3, 4};
  if (style < 1 || style > 6) throw PlatformError(pw::kWdErrBadParameter, "unknown arrowhead style");
  // For example, Word's open style 3 reads kStored[2] and is stored as 5.
  s_->data.endArrowhead = kStored[style - 1];
}

void SimLineFormat::SetWeight(float points) {
  if (s_->deleted) throw PlatformError(kWdErrDeleted, "the shape has been deleted");
  // The test is negated so that NaN, which fails both comparisons, is rejected too.
  if (!(points >= 0 && points <= 1584))
    throw PlatformError(pw::kWdErrBadParameter, "line weight out of range");
  s_->data.lineWeight = points;
}

pw::ColorFormatPtr SimLineFormat::ForeColor() { return std::make_shared<SimColorFormat>(s_); }

// ---- SimShapes

pw::ShapePtr SimShapes::Item(int32_t index) {
  if (index < 1 || index > Count()) throw PlatformError(pw::kWdErrNoSuchMember, "no such shape");
  // The index is 1-based into the document's current list, so it follows adds and removals.
  return std::make_shared<SimShape>(doc_, doc_->shapes()[index - 1]);
}

int32_t SimShapes::AnchorOf(const pw::Range& anchor) const {
  const auto* range = dynamic_cast<const SimRange*>(&anchor);
  // The anchor must be one of this simulator's ranges over the same document, and its start is
  // clamped into the text.
  if (!range || range->doc() != doc_)
    throw PlatformError(pw::kWdErrBadParameter, "the anchor is not in this document");
  return doc_->ClampPos(range->Start());
}

pw::ShapePtr SimShapes::AddPicture(std::u16string_view fileName, bool linkToFile, bool saveWithDocument,
                                   float left, float top, float width, float height,
                                   const pw::Range& anchor) {
  if (linkToFile || !saveWithDocument) {
    throw PlatformError(pw::kWdErrBadParameter, "only pictures stored in the document are simulated");
  }
  const int32_t at = AnchorOf(anchor);
  const std::string bytes = doc_->app().Files().ReadBytes(fileName);
  // A PNG's size stands in its header chunk; nothing else is read here.
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  // The file needs at least 24 bytes and the 8-byte signature, which is enough to read the width
  // and height stored at offsets 16 and 20.
  if (bytes.size() < 24 || bytes.compare(0, 8, kPng, 8) != 0) {
    throw PlatformError(pw::kWdErrCommandFailed, "the picture file is not one this Word reads");
  }
  const auto be32 = [&](size_t i) {
    return static_cast<int32_t>((uint32_t(uint8_t(bytes[i])) << 24) |
                                (uint32_t(uint8_t(bytes[i + 1])) << 16) |
                                (uint32_t(uint8_t(bytes[i + 2])) << 8) | uint32_t(uint8_t(bytes[i + 3])));
  };
  RichShape s;
  s.kind = pw::msoPicture;
  s.anchor = at;
  s.picture.data = bytes;
  s.picture.widthPx = be32(16);
  s.picture.heightPx = be32(20);
  // Left out, a size is the picture's own at 96 pixels an inch.
  s.width = width >= 0 ? width : s.picture.widthPx * 0.75f;
  s.height = height >= 0 ? height : s.picture.heightPx * 0.75f;
  s.picture.widthPt = s.width;
  s.picture.heightPt = s.height;
  s.left = left;
  s.top = top;
  // New pictures are placed by column and paragraph, so left and top are offsets from those
  // origins.
  s.relativeHorizontal = pw::wdRelativeHorizontalPositionColumn;
  s.relativeVertical = pw::wdRelativeVerticalPositionParagraph;
  return std::make_shared<SimShape>(doc_, doc_->AddShape(std::move(s)));
}

pw::ShapePtr SimShapes::AddLine(float beginX, float beginY, float endX, float endY, const pw::Range& anchor) {
  RichShape s;
  s.kind = pw::msoLine;
  s.anchor = AnchorOf(anchor);
  // For example, a line from (100, 10) to (40, 50) is stored as left 40, top 10, width 60 and
  // height 40 with a horizontal flip. OutlineShape then draws it from the top-right corner to the
  // bottom-left.
  s.left = std::min(beginX, endX);
  s.top = std::min(beginY, endY);
  s.width = std::abs(endX - beginX);
  s.height = std::abs(endY - beginY);
  // A line is stored from its box's top-left corner to the bottom-right one, turned by its flips.
  s.flipHorizontal = endX < beginX;
  s.flipVertical = endY < beginY;
  s.relativeHorizontal = pw::wdRelativeHorizontalPositionColumn;
  s.relativeVertical = pw::wdRelativeVerticalPositionParagraph;
  return std::make_shared<SimShape>(doc_, doc_->AddShape(std::move(s)));
}

// ---- SimHeaderFooterShapes

std::vector<std::shared_ptr<SimDocument>> SimHeaderFooterShapes::Stories() const {
  // Word's story types of the headers and footers run from the even pages' header to the first
  // page's footer, each header before its footer.
  std::vector<std::shared_ptr<SimDocument>> stories;
  for (int32_t type = pw::wdEvenPagesHeaderStory; type <= pw::wdFirstPageFooterStory; ++type) {
    // Only stories that FindStory reports are taken, so absent headers and footers contribute
    // nothing.
    if (main_->FindStory(type)) stories.push_back(main_->Story(type));
  }
  return stories;
}

int32_t SimHeaderFooterShapes::Count() const {
  size_t count = 0;
  // The count is summed afresh on each call from the stories present now.
  for (const auto& story : Stories()) count += story->shapes().size();
  return static_cast<int32_t>(count);
}

pw::ShapePtr SimHeaderFooterShapes::Item(int32_t index) {
  // Walks the stories in order, subtracting each story's count. With 2 and 3 shapes, index 4
  // starts at 3, passes the first story leaving 1, and lands on the second story's shape at 1. An
  // index of 0 or less, or past the total, throws.
  if (index >= 1) {
    auto left = static_cast<size_t>(index - 1);
    for (const auto& story : Stories()) {
      if (left < story->shapes().size()) return std::make_shared<SimShape>(story, story->shapes()[left]);
      left -= story->shapes().size();
    }
  }
  throw PlatformError(pw::kWdErrNoSuchMember, "no such shape");
}

SimShapes SimHeaderFooterShapes::StoryOf(const pw::Range& anchor) const {
  const auto* range = dynamic_cast<const SimRange*>(&anchor);
  const std::shared_ptr<SimDocument> story = range ? range->doc() : nullptr;
  // Ranges that are not this simulator's, ranges in the main text, and ranges in another
  // document's stories are all refused.
  if (!story || story->StoryType() == pw::wdMainTextStory || story->MainDocument() != main_)
    throw PlatformError(pw::kWdErrBadParameter, "the anchor is not in a header or footer of this document");
  return SimShapes(story);
}

pw::ShapePtr SimHeaderFooterShapes::AddPicture(std::u16string_view fileName, bool linkToFile,
                                               bool saveWithDocument, float left, float top, float width,
                                               float height, const pw::Range& anchor) {
  // The SimShapes built on the anchor's story does the adding, so the shape goes into that header
  // or footer.
  return StoryOf(anchor).AddPicture(fileName, linkToFile, saveWithDocument, left, top, width, height, anchor);
}

pw::ShapePtr SimHeaderFooterShapes::AddLine(float beginX, float beginY, float endX, float endY,
                                            const pw::Range& anchor) {
  return StoryOf(anchor).AddLine(beginX, beginY, endX, endY, anchor);
}

// ---- SimInlineShape

RichPicture& SimInlineShape::Pic() const {
  if (s_->deleted) throw PlatformError(kWdErrDeleted, "the picture has been deleted");
  return s_->picture;
}

// ---- SimInlineShapes

std::vector<int32_t> SimInlineShapes::Positions() const {
  std::vector<int32_t> out;
  // Scans the live range as it stands now for the picture character, collecting positions in text
  // order.
  for (int32_t i = pos_->start; i < pos_->end; ++i) {
    if (doc_->text()[i] == kPictureChar) out.push_back(i);
  }
  return out;
}

pw::InlineShapePtr SimInlineShapes::Item(int32_t index) {
  const std::vector<int32_t> positions = Positions();
  if (index < 1 || index > static_cast<int32_t>(positions.size())) {
    throw PlatformError(pw::kWdErrNoSuchMember, "no such picture");
  }
  // The text position is mapped to its entry in the document's picture list, and that entry's
  // state is what the returned handle shares.
  const int32_t k = doc_->PictureIndexAt(positions[index - 1]);
  return std::make_shared<SimInlineShape>(doc_, doc_->pictures()[k]);
}

}  // namespace tarnwick::sim::word
