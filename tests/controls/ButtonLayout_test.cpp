/*
 * Checks where LayOutButton places a button's caption and picture rectangles for each alignment,
 * style, pressed state and access key, and which size PictureSizeFor picks for a size setting.
 * Each test fills a ButtonLayoutInput, lays it out once per case and compares the rectangles edge
 * by edge.
 */
#include "controls/ButtonLayout.h"

#include <gtest/gtest.h>

#include <array>

namespace tarnwick::controls::testing {
namespace {

using platform::RectI;
using platform::SizeI;

// A 100 x 30 button with a 40 x 12 caption and a 16 x 16 picture, in a style that moves nothing.
ButtonLayoutInput WithPicture(int32_t pictureAlign, int32_t captionAlign) {
  ButtonLayoutInput in;
  in.width = 100;
  in.height = 30;
  in.textWidth = 40;
  in.textHeight = 12;
  in.picWidth = in.picHeight = 16;
  in.hasPicture = true;
  in.pictureAlign = pictureAlign;
  in.captionAlign = captionAlign;
  in.buttonStyle = 2;
  return in;
}

// Turning a rectangle into an array lets EXPECT_EQ compare all four edges at once and print them
// when they differ.
std::array<int32_t, 4> Sides(const RectI& r) { return {r.left, r.top, r.right, r.bottom}; }
using Sides4 = std::array<int32_t, 4>;

TEST(ButtonLayout, CaptionAloneIsCentredAndMovedForTheAccessKey) {
  ButtonLayoutInput in;
  in.width = 100;
  in.height = 25;
  in.textWidth = 40;
  in.textHeight = 12;
  in.buttonStyle = 1;
  // Centred: (100 - 40) / 2 = 30 across and (25 - 12) / 2 = 6 down, with the half pixel dropped.
  EXPECT_EQ(Sides(LayOutButton(in).caption), (Sides4{30, 6, 70, 18}));
  in.hasAccessKey = true;
  // An access key moves the caption three pixels right without changing its width.
  EXPECT_EQ(Sides(LayOutButton(in).caption), (Sides4{33, 6, 73, 18}));
  in.hasAccessKey = false;
  in.captionAlign = 0;
  // Alignment 0 puts the caption 4 pixels from the left edge, and alignment 2 ends it 4 pixels
  // from the right edge: 100 - 40 - 4 = 56.
  EXPECT_EQ(LayOutButton(in).caption.left, 4);
  in.captionAlign = 2;
  EXPECT_EQ(LayOutButton(in).caption.left, 56);
}

TEST(ButtonLayout, PictureAboveTheCaption) {
  ButtonLayoutInput in;
  in.width = 100;
  in.height = 80;
  in.textWidth = 30;
  in.textHeight = 12;
  in.picWidth = in.picHeight = 32;
  in.hasPicture = true;
  in.pictureAlign = 5;
  in.buttonStyle = 4;
  const ButtonLayout at = LayOutButton(in);
  // The 32-pixel picture is centred across, (100 - 32) / 2 = 34, and sits 4 pixels below the top.
  EXPECT_EQ(Sides(at.picture), (Sides4{34, 4, 66, 36}));
  EXPECT_EQ(at.caption.top, 16 + 40 - 6 + 2);
}

// Where PictureAlign puts the two, and how CaptionAlign moves them.
TEST(ButtonLayout, PictureAndCaptionAlignments) {
  struct Case {
    int32_t pictureAlign, captionAlign;
    int32_t px, py, cx, cy;
  };
  // Each row gives PictureAlign and CaptionAlign, then the expected top-left corner of the 16 x 16
  // picture and of the 40 x 12 caption; the sizes never change, only the places.
  const Case cases[] = {
      {0, 1, 4, 7, 38, 9},    {1, 1, 22, 7, 41, 9},  {2, 1, 80, 7, 30, 9},  {3, 1, 62, 7, 19, 9},
      {4, 1, 42, 7, 30, 9},   {5, 1, 42, 4, 30, 19}, {6, 1, 42, 4, 30, 19}, {7, 1, 42, 10, 30, -1},
      {8, 1, 42, 10, 30, -1}, {9, 1, 1, 1, 0, 0},    {0, 0, 4, 7, 24, 9},   {1, 0, 4, 7, 24, 9},
      {2, 0, 80, 7, 4, 9},    {3, 0, 44, 7, 4, 9},   {5, 0, 42, 4, 4, 19},  {0, 2, 4, 7, 56, 9},
      {1, 2, 36, 7, 56, 9},   {2, 2, 80, 7, 40, 9},  {3, 2, 80, 7, 40, 9},  {6, 2, 42, 4, 56, 19},
      {4, 7, 42, 7, 30, 9},  // an unknown caption alignment keeps PictureAlign's places
  };
  for (const Case& c : cases) {
    const ButtonLayout at = LayOutButton(WithPicture(c.pictureAlign, c.captionAlign));
    EXPECT_EQ(Sides(at.picture), (Sides4{c.px, c.py, c.px + 16, c.py + 16}))
        << c.pictureAlign << "/" << c.captionAlign;
    EXPECT_EQ(Sides(at.caption), (Sides4{c.cx, c.cy, c.cx + 40, c.cy + 12}))
        << c.pictureAlign << "/" << c.captionAlign;
  }
}

TEST(ButtonLayout, PictureLargerThanTheButtonIsCut) {
  ButtonLayoutInput in = WithPicture(4, 1);
  in.picWidth = in.picHeight = 120;
  // A 120-pixel picture in the 100 x 30 button is cut to the rectangle from (1, 1) to (93, 27)
  // instead of reaching past the edges.
  EXPECT_EQ(Sides(LayOutButton(in).picture), (Sides4{1, 1, 93, 27}));
}

TEST(ButtonLayout, StyleOffsets) {
  struct Case {
    int32_t style;
    bool pressed;
    int32_t dpx, dcx, dcy;  // moves against style 2
  };
  const Case cases[] = {
      {1, false, 0, 0, 0},    {1, true, 1, 1, 1}, {8, true, 1, 1, 1},    {2, true, 0, 0, 0},
      {5, false, -1, -2, -2}, {5, true, 2, 1, 2}, {14, false, 0, 0, -1}, {14, true, 0, 0, -1},
  };
  // Each case is measured against style 2 unpressed with the same alignments, so a row gives only
  // the shift, and dpx moves the picture by the same amount across and down.
  const ButtonLayout plain = LayOutButton(WithPicture(4, 1));
  for (const Case& c : cases) {
    ButtonLayoutInput in = WithPicture(4, 1);
    in.buttonStyle = c.style;
    in.pressed = c.pressed;
    const ButtonLayout at = LayOutButton(in);
    EXPECT_EQ(at.picture.left - plain.picture.left, c.dpx) << c.style << c.pressed;
    EXPECT_EQ(at.picture.top - plain.picture.top, c.dpx) << c.style << c.pressed;
    EXPECT_EQ(at.caption.left - plain.caption.left, c.dcx) << c.style << c.pressed;
    EXPECT_EQ(at.caption.top - plain.caption.top, c.dcy) << c.style << c.pressed;
  }
  // Style 5 pressed keeps the caption's bottom one pixel above where its top moved to.
  ButtonLayoutInput in = WithPicture(4, 1);
  in.buttonStyle = 5;
  in.pressed = true;
  EXPECT_EQ(LayOutButton(in).caption.Height(), 12 - 1);
}

TEST(ButtonLayout, PictureSizes) {
  const SizeI own{40, 30}, last{7, 9};
  // Setting 0 keeps the picture's own size when the second argument is true and gives an empty
  // size when it is false; settings 1 to 3 give squares of 16, 24 and 32.
  EXPECT_EQ(PictureSizeFor(0, true, own, last), own);
  EXPECT_EQ(PictureSizeFor(0, false, own, last), (SizeI{0, 0}));
  EXPECT_EQ(PictureSizeFor(1, false, own, last), (SizeI{16, 16}));
  EXPECT_EQ(PictureSizeFor(2, true, own, last), (SizeI{24, 24}));
  EXPECT_EQ(PictureSizeFor(3, true, own, last), (SizeI{32, 32}));
  EXPECT_EQ(PictureSizeFor(4, true, own, last), last);  // an unknown size keeps the last one
}

}  // namespace
}  // namespace tarnwick::controls::testing
