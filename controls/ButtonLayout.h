#pragma once
// Where the push button puts its picture and its caption: a pure function of the button's size,
// the caption's measured size, the picture's laid-out size and the alignments, so that it can be
// checked without a window.
#include <cstdint>

#include "platform/canvas/Geometry.h"

namespace tarnwick::controls {

struct ButtonLayoutInput {
  int32_t width = 0;  // the drawing surface, in pixels
  int32_t height = 0;
  int32_t textWidth = 0;  // the caption as measured with the button's font
  int32_t textHeight = 0;
  int32_t picWidth = 0;  // the picture's size before the layout (see PictureSizeFor)
  int32_t picHeight = 0;
  bool hasPicture = false;
  int32_t pictureAlign = 1;  // 0 to 8
  int32_t captionAlign = 1;  // 0 left, 1 centre, 2 right
  bool hasAccessKey = false;
  int32_t buttonStyle = 0;
  bool pressed = false;
};

struct ButtonLayout {
  // The picture's place and the size it is drawn at; that size can be cut to fit the button and
  // is the one the next layout starts from.
  platform::RectI picture;
  // The caption is drawn on one line into this rectangle, clipped to it.
  platform::RectI caption;
};

// The picture's size by PictureSize: 0 its own size (nothing without a picture), 1 to 3 fixed
// squares of 16, 24 and 32 pixels; any other value keeps the size the last layout left.
platform::SizeI PictureSizeFor(int32_t pictureSize, bool hasPicture, platform::SizeI own,
                               platform::SizeI last);

ButtonLayout LayOutButton(const ButtonLayoutInput& in);

}  // namespace tarnwick::controls
