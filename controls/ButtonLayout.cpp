/*
 * Works out where a push button draws its picture and caption, in pixels, from the values in
 * ButtonLayoutInput alone. LayOutButton places both by PictureAlign and keeps the picture at least
 * one pixel from the top-left corner. It then fixes the picture's drawn size, lets CaptionAlign
 * move the caption (and for some alignments the picture), nudges the caption for an access key,
 * and last shifts both by style and press state. The helpers all edit one Places value in turn, so
 * the order of the calls matters: AlignCaption keeps or tests the caption position PictureAlign
 * left in several cases.
 */
#include "controls/ButtonLayout.h"

#include <algorithm>

namespace tarnwick::controls {

namespace {

// Integer division that drops the fraction, as the layout rules are written.
int32_t Div(int32_t a, int32_t b) { return a / b; }

// Top-left corners as they are built up: px and py for the picture, cx and cy for the caption.
struct Places {
  int32_t px = 0, py = 0, cx = 0, cy = 0;
};

// The picture and the caption placed by PictureAlign alone.
Places PlaceByPictureAlign(const ButtonLayoutInput& in) {
  const int32_t W = in.width, H = in.height, tw = in.textWidth, th = in.textHeight;
  const int32_t pw = in.picWidth, ph = in.picHeight;
  // The caption's top when it is centred vertically; for example H = 23 and th = 13 give 11 - 6 =
  // 5.
  const int32_t middle = Div(H, 2) - Div(th, 2);
  switch (in.pictureAlign) {
    case 0:
      // Picture at the left margin; the caption is centred, pushed right by half the picture, and
      // never starts before the picture's right edge plus 4. For example W = 100, tw = 40, pw = 16
      // gives max(50 - 20 + 8, 24) = 38.
      return {4, Div(H - ph, 2), std::max(Div(W, 2) - Div(tw, 2) + Div(pw, 2), pw + 8), middle};
    case 1:
      return {std::max(Div(W - (pw + tw), 2), 4), Div(H - ph, 2),
              std::max(Div(W, 2) - Div(tw, 2) + Div(pw, 2) + 3, pw + 8), middle};
    case 2:
      // Picture flush right with a 4-pixel margin, caption ending where the picture begins; W =
      // 100, pw = 16, tw = 40 give px = 80 and cx = 40.
      return {W - pw - 4, Div(H - ph, 2), W - tw - 4 - pw, middle};
    case 3: {
      int32_t cx = Div(W, 2) - Div(tw, 2) - Div(pw, 2) - 3;
      // When centring the caption left of the picture would start it before the left edge, it is
      // placed directly left of the picture instead.
      if (cx < 0) cx = W - tw - 4 - pw;
      return {std::min(Div(W - (pw - tw), 2), W - pw - 4), Div(H - ph, 2), cx, middle};
    }
    case 4:
      return {Div(W - pw, 2), Div(H - ph, 2), Div(W, 2) - Div(tw, 2), middle};
    case 5:
      // Picture at the top margin; the caption sits below the centre by half the picture's height
      // plus 2.
      return {Div(W - pw, 2), 4, Div(W, 2) - Div(tw, 2), Div(ph, 2) + Div(H, 2) - Div(th, 2) + 2};
    case 6:
      return {Div(W - pw, 2), std::max(Div(H - (th + ph), 2), 4), Div(W, 2) - Div(tw, 2),
              Div(ph, 2) + Div(H, 2) - Div(th, 2) + 2};
    case 7:
      // Picture at the bottom margin; the caption sits above the centre by half the picture's
      // height plus 2.
      return {Div(W - pw, 2), H - ph - 4, Div(W, 2) - Div(tw, 2), Div(H, 2) - Div(ph, 2) - Div(th, 2) - 2};
    case 8:
      return {Div(W - pw, 2), std::min(Div(H - (ph - th), 2), H - ph - 4), Div(W, 2) - Div(tw, 2),
              Div(H, 2) - Div(ph, 2) - Div(th, 2) - 2};
    default:
      // An alignment outside 0 to 8 leaves everything at 0; LayOutButton then moves the picture to
      // 1, 1.
      return {};
  }
}

// Without a picture the caption goes by CaptionAlign alone; with one, CaptionAlign moves the
// caption (and for some alignments the picture) away from where PictureAlign put them.
void AlignCaption(const ButtonLayoutInput& in, Places& p) {
  const int32_t W = in.width, H = in.height, tw = in.textWidth, th = in.textHeight, pw = in.picWidth;
  // With no picture, px and py are reset to 0, below the 1 that LayOutButton clamped them to, and
  // the picture rectangle is built there.
  if (!in.hasPicture) {
    switch (in.captionAlign) {
      case 0:
        p.cx = 4;
        break;
      case 1:
        p.cx = Div(W, 2) - Div(tw, 2);
        break;
      case 2:
        p.cx = W - tw - 4;
        break;
      // A caption alignment outside 0 to 2 keeps the caption's left from PictureAlign.
      default:
        break;
    }
    p.cy = Div(H, 2) - Div(th, 2);
    p.px = p.py = 0;
    return;
  }
  switch (in.captionAlign) {
    case 0:
      switch (in.pictureAlign) {
        case 0:
          p.cx = pw + 8;
          break;
        case 1:
          p.cx = pw + 8;
          p.px = 4;
          break;
        case 2:
          // A caption already left of 4 stays where it is; it can be negative when the caption is
          // wider than the space beside a right-hand picture.
          if (p.cx >= 4) p.cx = 4;
          break;
        case 3:
          p.cx = 4;
          // Caption at the left margin, and the picture moved to follow it 4 pixels after the
          // caption's width.
          p.px = tw + 4;
          break;
        default:
          p.cx = 4;
          break;
      }
      break;
    case 1:
      // A centred caption is recentred only for a right-hand picture, and only when its left is
      // not negative.
      if (in.pictureAlign == 2 && p.cx >= 0) p.cx = Div(W, 2) - Div(tw, 2);
      break;
    case 2:
      switch (in.pictureAlign) {
        case 0:
          // A right-aligned caption never starts before a left picture's right edge: at least pw +
          // 4.
          p.cx = std::max(W - tw - 4, pw + 4);
          break;
        case 1:
          p.cx = W - tw - 4;
          // The picture moves to sit 4 pixels left of the right-aligned caption.
          p.px = p.cx - pw - 4;
          break;
        case 2:
          p.cx = W - tw - 4 - pw;
          break;
        case 3:
          p.cx = W - tw - 4 - pw;
          p.px = W - pw - 4;
          break;
        default:
          p.cx = W - tw - 4;
          break;
      }
      break;
    default:
      break;
  }
}

// Some styles move the picture and the caption when pressed (style 5 also when not), and the
// skin style draws its caption a pixel higher.
platform::RectI OffsetByStyle(const ButtonLayoutInput& in, Places& p) {
  // The caption's place is read before any picture offset. The picture moves through p, and the
  // caption rectangle is the return value.
  const int32_t cx = p.cx, cy = p.cy, tw = in.textWidth, th = in.textHeight;
  switch (in.buttonStyle) {
    case 0:
    case 1:
    case 3:
    case 8:
      if (!in.pressed) break;
      p.px += 1;
      p.py += 1;
      // For example cx = 38, cy = 5, tw = 40, th = 13 give {39, 6, 79, 19}.
      return {cx + 1, cy + 1, cx + tw + 1, cy + th + 1};
    case 5:
      if (in.pressed) {
        p.px += 2;
        p.py += 2;
        // Style 5 pressed: the picture moves 2 pixels down and right. The caption's top moves 2
        // pixels but its bottom only 1, so the rectangle is a pixel shorter.
        return {cx + 1, cy + 2, cx + tw + 1, cy + th + 1};
      }
      p.px -= 1;
      p.py -= 1;
      // Style 5 at rest: the picture moves up-left by 1 and the caption by 2.
      return {cx - 2, cy - 2, cx + tw - 2, cy + th - 2};
    case 14:
      return {cx, cy - 1, cx + tw, cy + th - 1};
    default:
      break;
  }
  return {cx, cy, cx + tw, cy + th};
}

}  // namespace

platform::SizeI PictureSizeFor(int32_t pictureSize, bool hasPicture, platform::SizeI own,
                               platform::SizeI last) {
  switch (pictureSize) {
    case 0:
      return hasPicture ? own : platform::SizeI{};
    case 1:
      return {16, 16};
    case 2:
      return {24, 24};
    case 3:
      return {32, 32};
    default:
      return last;
  }
}

ButtonLayout LayOutButton(const ButtonLayoutInput& in) {
  Places p = PlaceByPictureAlign(in);
  // Applied before the fit test below, so that test uses a left and top of at least 1.
  p.px = std::max(p.px, 1);
  p.py = std::max(p.py, 1);
  // A picture that does not fit is cut to the button, less a margin.
  const int32_t picW = in.width < p.px + in.picWidth ? in.width - 8 : in.picWidth;
  const int32_t picH = in.height < p.py + in.picHeight ? in.height - 4 : in.picHeight;
  AlignCaption(in, p);
  // The access-key nudge comes after alignment and before the style offset, so a pressed style
  // adds to it.
  if (in.hasAccessKey) p.cx += 3;
  ButtonLayout out;
  out.caption = OffsetByStyle(in, p);
  out.picture = {p.px, p.py, p.px + picW, p.py + picH};
  return out;
}

}  // namespace tarnwick::controls
