/*
 * Builds the three skin templates and paints them onto a button of any size. For each state the
 * constructor starts from three colour profiles: the seam row across, the seam column down and the
 * middle of the top row. It fills every cell by combining the two seam profiles, then lays the
 * seams exactly over that, patches the top row, the left edge, the outline curve and the bottom
 * rows, and last cuts the rounded corners to kEmpty. Get hands out one shared instance per Kind.
 * Draw fills the face, copies the four corner blocks and stretches the seam column and row between
 * them.
 */
#include "controls/ButtonSkin.h"

#include <algorithm>

namespace tarnwick::controls {

using platform::ColorRef;
using platform::Rgb;

namespace {

// The profiles a template is built from. Their sizes match kCols, kRows and the 21 columns 6 to 26
// that row 0 keeps after its corners are cut.
struct SkinData {
  std::array<ColorRef, 34> seamRow;
  std::array<ColorRef, 22> seamCol;
  std::array<ColorRef, 21> topRow;  // row 0, columns 6-26
};

// A grey with the same value in all three channels.
ColorRef G(int v) { return Rgb(v, v, v); }

// The normal template's profiles. The seam row holds the face colour at column 17, which the
// constructor takes as the face.
SkinData NormalData() {
  SkinData d{};
  ColorRef face = Rgb(232, 231, 234);
  d.seamRow = {G(247),
               G(160),
               G(153),
               G(195),
               G(201),
               G(213),
               G(215),
               G(223),
               G(224),
               G(224),
               G(228),
               Rgb(230, 232, 230),
               Rgb(231, 231, 232),
               face,
               face,
               face,
               face,
               face,
               face,
               face,
               face,
               G(231),
               G(230),
               G(228),
               G(224),
               G(224),
               G(222),
               G(217),
               G(211),
               G(204),
               G(195),
               G(163),
               G(156),
               G(246)};
  d.seamCol = {Rgb(106, 105, 103),
               Rgb(246, 244, 245),
               Rgb(244, 242, 243),
               G(238),
               G(235),
               Rgb(234, 232, 235),
               Rgb(234, 232, 235),
               G(234),
               G(225),
               Rgb(227, 226, 229),
               face,
               Rgb(233, 235, 232),
               Rgb(239, 241, 238),
               G(242),
               G(245),
               Rgb(254, 254, 255),
               G(255),
               G(253),
               G(254),
               G(251),
               G(84),
               G(197)};
  d.topRow = {G(254),
              G(230),
              G(172),
              G(122),
              G(108),
              G(107),
              G(111),
              Rgb(111, 111, 113),
              Rgb(112, 112, 114),
              Rgb(102, 104, 103),
              Rgb(107, 109, 108),
              Rgb(106, 105, 103),
              Rgb(105, 104, 102),
              Rgb(111, 111, 113),
              Rgb(109, 109, 111),
              Rgb(110, 112, 111),
              Rgb(113, 115, 114),
              G(110),
              G(112),
              G(166),
              G(238)};
  return d;
}

SkinData HotData() {
  SkinData d{};
  d.seamRow = {G(247),
               Rgb(158, 160, 176),
               Rgb(19, 46, 113),
               Rgb(20, 95, 189),
               Rgb(39, 115, 209),
               Rgb(49, 127, 212),
               Rgb(61, 140, 217),
               Rgb(75, 148, 217),
               Rgb(79, 148, 215),
               Rgb(85, 156, 220),
               Rgb(87, 155, 220),
               Rgb(98, 163, 227),
               Rgb(101, 162, 227),
               Rgb(103, 163, 226),
               Rgb(101, 161, 224),
               Rgb(106, 166, 227),
               Rgb(106, 166, 227),
               Rgb(106, 166, 226),
               Rgb(106, 166, 226),
               Rgb(100, 164, 225),
               Rgb(99, 163, 224),
               Rgb(99, 163, 224),
               Rgb(97, 161, 225),
               Rgb(91, 159, 224),
               Rgb(85, 152, 222),
               Rgb(82, 151, 220),
               Rgb(75, 147, 219),
               Rgb(57, 141, 214),
               Rgb(45, 127, 209),
               Rgb(38, 116, 214),
               Rgb(19, 93, 192),
               Rgb(20, 53, 124),
               Rgb(152, 155, 171),
               G(246)};
  d.seamCol = {Rgb(8, 6, 69),      Rgb(201, 212, 241),
               Rgb(189, 200, 229), Rgb(161, 192, 232),
               Rgb(152, 184, 224), Rgb(142, 180, 227),
               Rgb(139, 177, 224), Rgb(127, 180, 233),
               Rgb(99, 153, 206),  Rgb(100, 160, 221),
               Rgb(106, 166, 226), Rgb(118, 172, 230),
               Rgb(129, 182, 241), Rgb(138, 189, 243),
               Rgb(146, 197, 252), Rgb(151, 206, 248),
               Rgb(158, 213, 254), Rgb(163, 221, 247),
               Rgb(173, 230, 255), Rgb(197, 226, 233),
               Rgb(64, 93, 99),    G(197)};
  d.topRow = {G(254),          Rgb(229, 229, 230), Rgb(165, 165, 169), Rgb(94, 94, 108), Rgb(41, 39, 72),
              Rgb(12, 13, 55), Rgb(6, 7, 55),      Rgb(5, 6, 54),      Rgb(6, 6, 58),    Rgb(7, 8, 65),
              Rgb(7, 7, 69),   Rgb(8, 6, 69),      Rgb(8, 6, 69),      Rgb(7, 7, 59),    Rgb(6, 7, 55),
              Rgb(7, 5, 54),   Rgb(16, 15, 59),    Rgb(38, 37, 68),    Rgb(78, 78, 96),  Rgb(158, 157, 162),
              G(238)};
  return d;
}

SkinData PressedData() {
  SkinData d{};
  d.seamRow = {G(247),
               Rgb(155, 157, 169),
               Rgb(23, 45, 99),
               Rgb(29, 90, 166),
               Rgb(46, 108, 185),
               Rgb(56, 119, 188),
               Rgb(66, 130, 193),
               Rgb(78, 137, 194),
               Rgb(82, 138, 193),
               Rgb(87, 145, 197),
               Rgb(89, 145, 197),
               Rgb(99, 152, 204),
               Rgb(101, 150, 204),
               Rgb(103, 151, 203),
               Rgb(101, 149, 201),
               Rgb(106, 154, 204),
               Rgb(106, 154, 204),
               Rgb(106, 155, 204),
               Rgb(106, 155, 204),
               Rgb(100, 152, 202),
               Rgb(99, 151, 201),
               Rgb(99, 151, 201),
               Rgb(98, 149, 202),
               Rgb(93, 148, 201),
               Rgb(87, 142, 198),
               Rgb(85, 140, 196),
               Rgb(78, 136, 195),
               Rgb(62, 130, 190),
               Rgb(52, 118, 185),
               Rgb(45, 109, 189),
               Rgb(28, 88, 168),
               Rgb(25, 51, 109),
               Rgb(148, 151, 164),
               G(246)};
  d.seamCol = {Rgb(10, 9, 60),     Rgb(190, 199, 222),
               Rgb(178, 188, 211), Rgb(154, 179, 212),
               Rgb(146, 172, 204), Rgb(138, 168, 207),
               Rgb(135, 165, 204), Rgb(125, 167, 210),
               Rgb(98, 142, 185),  Rgb(100, 148, 198),
               Rgb(106, 155, 204), Rgb(117, 161, 208),
               Rgb(127, 170, 218), Rgb(135, 176, 220),
               Rgb(142, 184, 228), Rgb(147, 191, 225),
               Rgb(153, 198, 231), Rgb(157, 204, 226),
               Rgb(166, 213, 233), Rgb(186, 210, 215),
               Rgb(62, 86, 90),    G(197)};
  d.topRow = {G(254),          Rgb(228, 228, 229), Rgb(162, 162, 165), Rgb(92, 92, 103), Rgb(41, 39, 66),
              Rgb(13, 14, 48), Rgb(9, 10, 48),     Rgb(8, 9, 47),      Rgb(9, 9, 51),    Rgb(10, 10, 57),
              Rgb(10, 10, 60), Rgb(10, 9, 60),     Rgb(10, 9, 60),     Rgb(10, 10, 52),  Rgb(9, 10, 48),
              Rgb(10, 8, 47),  Rgb(17, 16, 52),    Rgb(38, 37, 62),    Rgb(76, 76, 90),  Rgb(155, 155, 158),
              G(238)};
  return d;
}

// Empty cells of the rounded outline, per row: the last empty column on the left (-1 for none)
// and the first empty column on the right (34 for none).
constexpr std::array<int, 22> kLeftEmptyTo = {5,  4,  2,  2,  1,  0, 0, 0, -1, -1, -1,
                                              -1, -1, -1, -1, -1, 0, 0, 1, 1,  2,  4};
constexpr std::array<int, 22> kRightEmptyFrom = {27, 29, 30, 31, 32, 33, 33, 33, 34, 34, 34,
                                                 34, 34, 34, 34, 33, 33, 33, 32, 31, 30, 29};

// Works on each 8-bit lane at shifts 0, 8 and 16 separately: row shade plus column shade less the
// face, clamped to 0 to 255. For example 200 + 180 - 190 = 190. Where either shade equals the
// face, the result is the other shade.
ColorRef Combine(ColorRef rowShade, ColorRef colShade, ColorRef face) {
  auto ch = [&](int shift) {
    int v = ((rowShade >> shift) & 0xFF) + ((colShade >> shift) & 0xFF) - ((face >> shift) & 0xFF);
    return std::clamp(v, 0, 255);
  };
  return Rgb(ch(0), ch(8), ch(16));
}

}  // namespace

// The three templates are function-local statics in one declaration, so the first call of any kind
// builds all three and later calls reuse them. Any Kind other than normal or hot gets the pressed
// template.
const ButtonSkin& ButtonSkin::Get(Kind kind) {
  static const ButtonSkin normal(Kind::kNormal), hot(Kind::kHot), pressed(Kind::kPressed);
  return kind == Kind::kNormal ? normal : kind == Kind::kHot ? hot : pressed;
}

// Each step below overwrites cells set by the ones before, so their order decides the final
// colours.
ButtonSkin::ButtonSkin(Kind kind) : kind_(kind) {
  SkinData d = kind == Kind::kNormal ? NormalData() : kind == Kind::kHot ? HotData() : PressedData();
  // The face is the seam row's colour at the seam column, so it is the colour where the two seams
  // cross.
  ColorRef face = d.seamRow[kSeamCol];
  // The shading between outline and seams is the seam row's profile across plus the seam
  // column's profile down, which meets both seams exactly.
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) cells_[r][c] = Combine(d.seamRow[c], d.seamCol[r], face);
  // Laying the seams over the combined cells keeps them exact even where a profile does not pass
  // through the face at the crossing.
  for (int c = 0; c < kCols; ++c) cells_[kSeamRow][c] = d.seamRow[c];
  for (int r = 0; r < kRows; ++r) cells_[r][kSeamCol] = d.seamCol[r];
  // Only row 0's non-empty columns come from topRow; its corners are cut later anyway.
  for (int c = 6; c <= 26; ++c) cells_[0][c] = d.topRow[c - 6];
  const ColorRef leftEdge[8] = {G(253), G(250), G(247), G(245), G(245), G(247), G(251), G(254)};
  // Rows 8 to 15 are the rows whose left cut leaves column 0 filled, so this sets the outline's
  // straight left edge.
  for (int r = 8; r <= 15; ++r) cells_[r][0] = leftEdge[r - 8];
  // Rows along the top and bottom keep their outline colour out to the corners; the curve itself
  // takes the outline's colour one cell in from the cut.
  for (int r = 1; r < kRows; ++r) {
    // The rim takes the seam column's top colour above the seam row and its row-20 colour below
    // it.
    ColorRef rim = r < kSeamRow ? d.seamCol[0] : d.seamCol[20];
    // The first and last filled cells of the row; for example row 2 gives 3 and 29.
    int left = kLeftEmptyTo[r] + 1, right = kRightEmptyFrom[r] - 1;
    // Only rows 1 to 7 and 16 to 21 get the rim at both ends. Rows 8 to 15 keep the combined or
    // left-edge colours.
    if (r <= 7 || r >= 16) {
      cells_[r][left] = rim;
      cells_[r][right] = rim;
    }
  }
  // The last two rows take one colour each across the full width, over the rim cells just set.
  // Their corners are cut again below.
  for (int c = 0; c < kCols; ++c) {
    cells_[kRows - 2][c] = d.seamCol[kRows - 2];
    cells_[kRows - 1][c] = d.seamCol[kRows - 1];
  }
  // The cut runs after every fill, so no earlier step can colour a corner cell.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c <= kLeftEmptyTo[r]; ++c) cells_[r][c] = kEmpty;
    for (int c = kRightEmptyFrom[r]; c < kCols; ++c) cells_[r][c] = kEmpty;
  }
  // The stretched top and bottom edges come from the seam-column profile itself, not from cells_
  // after the patches above.
  edgeCol_ = d.seamCol;
  // The normal template only gets extra empty cells in rows 16 to 18. Draw skips them, so what
  // lies beneath shows through.
  if (kind == Kind::kNormal) {
    for (int c : {11, 13, 15, 17, 19, 20, 21, 24}) cells_[16][c] = kEmpty;
    for (int c : {9, 22, 24}) cells_[17][c] = kEmpty;
    cells_[18][21] = kEmpty;
  }
}

// The corner blocks assume a button at least 34 by 22 pixels. The face fill is inset 4 pixels on
// each side, and everything drawn after it paints over its edge.
void ButtonSkin::Draw(platform::Surface& s, int32_t W, int32_t H) const {
  s.FillRect({4, 4, W - 4, H - 4}, Face());
  bool normal = kind_ == Kind::kNormal;
  // The normal skin copies corner rows 0 to 12 and 12 to 21; the other kinds copy rows 0 to 10 and
  // 10 to 21.
  int topLast = normal ? 12 : 10, bottomFirst = normal ? 12 : 10;
  auto block = [&](int c0, int c1, int r0, int r1, int dx, int dy) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        if (cells_[r][c] != kEmpty) s.SetPixel(c + dx, r + dy, cells_[r][c]);
  };
  // Left corners use columns 0 to 17 and right corners columns 17 to 33, shifted by W - 34. With W
  // = 100, the right block lands on x 83 to 99.
  block(0, 17, 0, topLast, 0, 0);
  block(0, 17, bottomFirst, 21, 0, H - 22);
  block(17, 33, 0, topLast, W - 34, 0);
  block(17, 33, bottomFirst, 21, W - 34, H - 22);
  // Each seam-row cell is stretched into a vertical line down the side, from y 11 to H - 10,
  // between the top and bottom corner blocks.
  for (int c = 0; c <= 17; ++c) s.Line(c, 11, c, H - 10, cells_[kSeamRow][c]);
  for (int c = 17; c <= 33; ++c) s.Line(W - 34 + c, 11, W - 34 + c, H - 10, cells_[kSeamRow][c]);
  // Column 17's colours are stretched into horizontal lines from x 17 to W - 17: rows 0 to 11
  // along the top and rows 11 to 21 along the bottom, offset by H - 22.
  for (int r = 0; r <= 11; ++r) s.Line(17, r, W - 17, r, edgeCol_[r]);
  for (int r = 11; r <= 21; ++r) s.Line(17, H - 22 + r, W - 17, H - 22 + r, edgeCol_[r]);
}

}  // namespace tarnwick::controls
