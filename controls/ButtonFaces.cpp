/*
 * Paints custom button faces in sixteen style numbers from 0 to 15. Each painter reads one
 * FacePaint: its face (size, style, back color, state, flags such as latched, enabled, mouseIn)
 * and its host (the drawing Surface, BuildRegion, HostBackground, Translate). From these it draws
 * the fill, gradients, lines and frames for that state, and some painters also set p.foreColor.
 * PainterFor, DefaultsFor and RegionCorner turn a style number into its painter, its default
 * colors and flag, and its corner number. Styles 0, 1, 11 and 12 share PaintClassic, and every
 * other style has its own painter.
 */
#include "controls/ButtonFaces.h"

#include <array>

#include "base/vbnum.h"
#include "controls/ButtonSkin.h"
#include "controls/DrawKit.h"

namespace tarnwick::controls {

using platform::ColorRef;
using platform::RectI;
using platform::Rgb;

namespace {
using platform::kBtnFace;
// These stay as SystemColor values here. Every painter passes them through p.host.Translate before
// drawing, but DefaultsFor returns kBtnText untranslated.
constexpr ColorRef kBtnText = platform::SystemColor(platform::kColorBtnText);
constexpr ColorRef kGrayText = platform::SystemColor(platform::kColorGrayText);
constexpr ColorRef kAppWorkspace = platform::SystemColor(platform::kColorAppWorkspace);
using platform::kBlack;
using platform::kWhite;

// Rounds halves to even, so a half height is not always rounded up. H = 25 gives 12.5, which
// becomes 12, while H = 27 gives 13.5, which becomes 14.
int32_t Round(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }

// Handles styles 0, 1, 11 and 12, branching on st. A latched face is handled first and returns, so
// a latched button never reaches the state drawing.
void PaintClassic(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height, st = f.style;
  const ColorRef B = f.back;
  const RectI all{0, 0, W, H};
  if (f.latched) {
    // The latched fill is B shifted by 0.02. Style 12 stops after the fill and gets no sunken
    // edge.
    s.FillRect(all, ShiftColor(B, 0.02f));
    if (st == 12) return;
    s.DrawEdge(all, platform::kEdgeSunken, platform::kBfRect);
    // Only style 0 draws the inner frame, and only when the face both shows a focus rect and has
    // focus. The frame starts 4 pixels in from the top left.
    if (st == 0 && f.showFocusRect && f.hasFocus)
      DrawFrameRect(s, 4, 4, W - 7, H - 7, p.host.Translate(kAppWorkspace));
    return;
  }
  // Only the normal state calls BuildRegion. In that state styles 11 and 12 get the flat fill
  // alone, with no edge.
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    s.FillRect(all, B);
    if (st == 0) s.DrawEdge(all, platform::kEdgeRaised, platform::kBfRect);
    if (st == 1) s.DrawEdge(all, platform::kBdrRaisedInner, platform::kBfRect);
  } else if (state == ButtonState::kHot) {
    s.FillRect(all, B);
    // When hot, styles 1 and 12 get the thin inner border, and styles 0 and 11 get the full raised
    // edge.
    if (st == 1 || st == 12)
      s.DrawEdge(all, platform::kBdrRaisedInner, platform::kBfRect);
    else
      s.DrawEdge(all, platform::kEdgeRaised, platform::kBfRect);
  } else if (state == ButtonState::kPressed) {
    s.FillRect(all, B);
    // In the pressed state, style 0 gets a gray inner frame inside a black outer one. Styles 1 and
    // 12 get a white frame, then a gray-text frame one pixel wider and taller drawn over it. Style
    // 11 gets a sunken edge.
    if (st == 0) {
      DrawFrameRect(s, 1, 1, W - 2, H - 2, Rgb(172, 168, 153));
      DrawFrameRect(s, 0, 0, W, H, kBlack);
    } else if (st == 1 || st == 12) {
      DrawFrameRect(s, 0, 0, W, H, kWhite);
      DrawFrameRect(s, 0, 0, W + 1, H + 1, p.host.Translate(kGrayText));
    } else {
      s.DrawEdge(all, platform::kEdgeSunken, platform::kBfRect);
    }
  }
  // Only style 0 draws this, and only when it is focused or the default and not pressed. The three
  // layers are drawn in this order so the black W by H frame lands last, on the outside.
  if (st == 0 && (f.hasFocus || f.displayAsDefault) && state != ButtonState::kPressed) {
    s.DrawEdge({0, 0, W - 1, H - 1}, platform::kEdgeRaised, platform::kBfRect);
    DrawFrameRect(s, 0, 0, W - 1, H - 1, p.host.Translate(kAppWorkspace));
    DrawFrameRect(s, 0, 0, W, H, kBlack);
  }
}

// A disabled style 2 face draws its own flat face and corners and returns, whatever its state, and
// it still calls BuildRegion.
void PaintStyle2(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height;
  const ColorRef B = f.back;
  if (!f.enabled) {
    p.host.BuildRegion();
    s.FillRect({0, 0, W, H}, ShiftColor(B, 0.03f));
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.1f));
    DrawCornerPixels(s, ShiftColor(B, 0.2f));
    return;
  }
  // First a full-height gradient, then a 5-pixel top band. The band is drawn second so it covers
  // the top of the first gradient.
  auto gradients = [&] {
    PaintGradient(s, 0, 0, W, H, ShiftColor(B, 0.07f), B, 1);
    PaintGradient(s, 0, 0, W, 5, ShiftColor(B, 0.2f), ShiftColor(B, 0.08f), 1);
  };
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    gradients();
    // Three bottom lines darken in steps toward the edge: -0.09 at H - 2, -0.05 and -0.01 above
    // it. The right line is dark and the left line is a white mix.
    s.Line(1, H - 2, W - 2, H - 2, ShiftColor(B, -0.09f));
    s.Line(1, H - 3, W - 2, H - 3, ShiftColor(B, -0.05f));
    s.Line(1, H - 4, W - 2, H - 4, ShiftColor(B, -0.01f));
    s.Line(W - 2, 2, W - 2, H - 2, ShiftColor(B, -0.08f));
    s.Line(1, 1, 1, H - 2, MixColors(kWhite, B));
  } else if (state == ButtonState::kHot) {
    gradients();
    s.Line(1, 2, W - 2, 2, Rgb(253, 216, 137));
    s.Line(1, 1, W - 2, 1, Rgb(255, 240, 207));
    s.Line(1, 1, 1, H - 2, Rgb(249, 189, 73));
    s.Line(W - 2, 2, W - 2, H - 2, Rgb(249, 189, 73));
    s.Line(2, 2, 2, H - 3, Rgb(252, 210, 122));
    s.Line(W - 3, 3, W - 3, H - 3, Rgb(252, 210, 122));
    s.Line(2, H - 3, W - 2, H - 3, Rgb(248, 179, 48));
    s.Line(2, H - 2, W - 2, H - 2, Rgb(229, 151, 0));
  } else if (state == ButtonState::kPressed) {
    s.FillRect({0, 0, W, H}, ShiftColor(B, -0.05f));
    s.Line(1, 1, W - 2, 1, ShiftColor(B, -0.16f));
    s.Line(1, 2, W - 2, 2, ShiftColor(B, -0.1f));
    s.Line(1, H - 2, W - 2, H - 2, ShiftColor(B, 0.07f));
    s.Line(1, 1, 1, H - 2, ShiftColor(B, -0.16f));
    s.Line(2, 2, 2, H - 2, ShiftColor(B, -0.1f));
    s.Line(W - 2, 2, W - 2, H - 2, ShiftColor(B, 0.04f));
  }
  // Every enabled state of style 2 ends with the same dark frame and corner pixels.
  DrawFrameRect(s, 0, 0, W, H, Rgb(0, 60, 116));
  DrawCornerPixels(s, Rgb(77, 137, 193));
}

void PaintStyle3(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  // Style 3 starts every paint with the host background, before it takes the surface.
  p.host.HostBackground();
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height, Hh = Round(H / 2.0);
  const ColorRef B = f.back;
  // A latched face that is not pressed keeps a near-white look, and the hot state adds soft lines
  // to it. A latched face that is also pressed falls through to the pressed drawing below.
  if (f.latched && state != ButtonState::kPressed) {
    s.FillRect({0, 0, W, H}, Rgb(254, 254, 254));
    p.foreColor = p.host.Translate(kBtnText);
    DrawFrameRect(s, 0, 0, W, H, Rgb(122, 152, 175));
    DrawCornerPixels(s, Rgb(109, 128, 142));
    if (state == ButtonState::kHot) {
      s.Line(W - 2, 2, W - 2, H - 2, Rgb(242, 240, 237));
      s.Line(2, H - 2, W - 2, H - 2, Rgb(228, 222, 216));
      s.Line(1, H - 3, W - 1, H - 3, Rgb(239, 236, 232));
      s.Line(1, H - 4, W - 1, H - 4, Rgb(250, 249, 248));
    }
    return;
  }
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    s.FillRect({0, 0, W, H}, B);
  } else if (state == ButtonState::kHot) {
    PaintGradient(s, 0, 0, W, Hh, Rgb(254, 254, 253), Rgb(244, 244, 238), 1);
    PaintGradient(s, 0, Hh, W, Hh, Rgb(244, 244, 238), Rgb(241, 241, 234), 1);
    s.Line(W - 2, 2, W - 2, H - 2, Rgb(234, 231, 224));
    s.Line(W - 3, 2, W - 3, H - 2, Rgb(240, 240, 234));
    s.Line(0, H - 4, W, H - 4, Rgb(238, 237, 229));
    s.Line(0, H - 3, W, H - 3, Rgb(228, 225, 214));
    s.Line(0, H - 2, W, H - 2, Rgb(215, 210, 198));
    DrawFrameRect(s, 0, 0, W, H, Rgb(206, 206, 195));
    DrawCornerPixels(s, Rgb(199, 199, 188));
  } else if (state == ButtonState::kPressed) {
    s.FillRect({0, 0, W, H}, Rgb(229, 228, 221));
    s.Line(1, 1, W - 2, 1, Rgb(215, 213, 204));
    s.Line(1, 2, W - 2, 2, Rgb(222, 220, 213));
    s.Line(1, H - 3, W - 2, H - 3, Rgb(235, 234, 227));
    s.Line(1, H - 2, W - 2, H - 2, Rgb(240, 239, 234));
    DrawFrameRect(s, 0, 0, W, H, Rgb(157, 157, 146));
    DrawCornerPixels(s, Rgb(130, 129, 120));
  }
  // Both exits of style 3 set foreColor: white when pressed, translated button text otherwise.
  p.foreColor = state == ButtonState::kPressed ? kWhite : p.host.Translate(kBtnText);
}

void PaintStyle4(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  // Hu and Hl size the 5-pixel side strips. With H = 24: Hh = 12, Hu = 10, Hl = 11. With H = 25:
  // Hh = 12, Hu = Round(10.5) = 10, Hl = Round(11.5) = 12.
  const int32_t W = f.width, H = f.height, Hh = Round(H / 2.0);
  const int32_t Hu = Round(H / 2.0 - 2), Hl = Round(H - H / 2.0 - 1);
  const ColorRef B = f.back;
  // A disabled style 4 face returns after its own flat face, double frame and corners.
  if (!f.enabled) {
    p.host.BuildRegion();
    s.FillRect({0, 0, W, H}, ShiftColor(B, 0.03f));
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.25f));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, ShiftColor(B, 0.25f));
    DrawCornerPixels(s, ShiftColor(B, -0.03f));
    return;
  }
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    PaintGradient(s, 1, 1, W - 1, H, ShiftColor(B, 0.05f), B, 1);
    PaintGradient(s, 1, Hh, W - 2, H - 2, ShiftColor(B, -0.02f), ShiftColor(B, -0.15f), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(112, 112, 112));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
  } else if (state == ButtonState::kHot) {
    PaintGradient(s, 1, 1, W - 2, Hh, Rgb(228, 247, 255), Rgb(218, 243, 255), 1);
    PaintGradient(s, 1, Hh, W - 2, H - 2, Rgb(193, 233, 255), Rgb(174, 225, 253), 1);
    // The left and right strips mirror each other. The left goes from one color to the other, and
    // the right, at W - 6, swaps the pair.
    PaintGradient(s, 1, 3, 5, Hu, Rgb(205, 238, 255), Rgb(228, 247, 255), 0);
    PaintGradient(s, 1, Hh, 5, Hl, Rgb(143, 214, 250), Rgb(175, 228, 255), 0);
    PaintGradient(s, W - 6, 3, 5, Hu, Rgb(228, 247, 255), Rgb(205, 238, 255), 0);
    PaintGradient(s, W - 6, Hh, 5, Hl, Rgb(175, 228, 255), Rgb(143, 214, 250), 0);
    DrawFrameRect(s, 0, 0, W, H, Rgb(50, 117, 167));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
  } else if (state == ButtonState::kPressed) {
    PaintGradient(s, 1, 1, W - 1, H, Rgb(194, 228, 246), Rgb(194, 228, 246), 1);
    PaintGradient(s, 1, Hh, W - 2, H - 2, Rgb(154, 210, 240), Rgb(154, 210, 240), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(29, 65, 92));
    s.Line(1, 1, W - 1, 1, Rgb(113, 156, 179));
    s.Line(1, 2, W - 1, 2, Rgb(169, 198, 214));
    s.Line(1, 3, W - 1, 3, Rgb(185, 217, 236));
    s.Line(1, 1, 1, Round(H / 2.0 - 1), Rgb(115, 176, 207));
    PaintGradient(s, 1, 3, 5, Hu, Rgb(150, 205, 235), Rgb(191, 225, 243), 0);
    PaintGradient(s, 1, Hh, 5, Hl, Rgb(83, 176, 225), Rgb(151, 207, 237), 0);
    PaintGradient(s, W - 6, 3, 5, Hu, Rgb(191, 225, 243), Rgb(150, 205, 235), 0);
    PaintGradient(s, W - 6, Hh, 5, Hl, Rgb(151, 207, 237), Rgb(83, 176, 225), 0);
  }
  // The corner pixels are drawn for every enabled state.
  DrawCornerPixels(s, Rgb(95, 150, 190));
}

void PaintStyle5(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  const int32_t W = f.width, H = f.height;
  const ColorRef B = f.back;
  // A disabled face uses B lightened by 0.1. All of style 5's fills and frames use F.
  const ColorRef F = f.enabled ? B : ShiftColor(B, 0.1f);
  // The pressed face is drawn 3 pixels down and right with no gray frames. It skips BuildRegion
  // but still draws the host background first.
  if (state == ButtonState::kPressed) {
    p.host.HostBackground();
    auto& s = p.host.Surface();
    s.FillRect({3, 3, W, H}, F);
    DrawFrameRect(s, 3, 3, W - 3, H - 3, ShiftColor(F, 0.3f));
    return;
  }
  if (state == ButtonState::kNormal) p.host.BuildRegion();
  p.host.HostBackground();
  auto& s = p.host.Surface();
  // The three gray frames, inset 6, 5 and 4 pixels, are drawn before the face fill. The fill then
  // covers their top-left parts, leaving gray only along the right and bottom.
  DrawFrameRect(s, 6, 6, W - 9, H - 9, Rgb(128, 128, 128));
  DrawFrameRect(s, 5, 5, W - 7, H - 7, Rgb(160, 160, 160));
  DrawFrameRect(s, 4, 4, W - 5, H - 5, Rgb(192, 192, 192));
  s.FillRect({0, 0, W - 5, H - 5}, F);
  DrawFrameRect(s, 0, 0, W - 4, H - 4, ShiftColor(F, 0.3f));
}

void PaintStyle6(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height, Hh = Round(H / 2.0);
  const ColorRef B = f.back;
  // A disabled face is treated as normal. It draws the normal look and calls BuildRegion.
  if (!f.enabled) state = ButtonState::kNormal;
  if (state == ButtonState::kPressed) {
    PaintGradient(s, 0, 0, W, Hh, kWhite, ShiftColor(B, -0.1f), 1);
    PaintGradient(s, 0, Hh, W, H, ShiftColor(B, -0.1f), ShiftColor(B, -0.05f), 1);
    DrawFrameRect(s, 1, 1, W - 2, H, kWhite);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.23f));
    s.Line(2, H - 1, W - 2, H - 1, ShiftColor(B, -0.4f));
  } else {
    if (state == ButtonState::kNormal) p.host.BuildRegion();
    PaintGradient(s, 0, 0, W, Hh, kWhite, B, 1);
    PaintGradient(s, 0, Hh, W, H, B, B, 1);
    DrawFrameRect(s, 1, 1, W - 2, H, kWhite);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.2f));
    s.Line(2, H - 1, W - 2, H - 1, ShiftColor(B, -0.25f));
  }
  DrawCornerPixels(s, ShiftColor(B, 0.05f));
}

void PaintStyle7(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  // Hs and Hr split the height into bands. H = 27 gives Hs = Round(10.0) = 10 and Hr = Round(17.0)
  // = 17.
  const int32_t W = f.width, H = f.height, Hs = Round(H / 2.7), Hr = Round(H - H / 2.7);
  const ColorRef B = f.back;
  const ColorRef frame = ShiftColor(B, -0.34f);
  auto pressedBands = [&] {
    PaintGradient(s, 0, 0, W, Hs, Rgb(255, 193, 88), Rgb(255, 175, 81), 1);
    PaintGradient(s, 0, Hs, W, Hr, Rgb(255, 143, 70), Rgb(255, 211, 95), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
  };
  // A latched face gets warm bands. When the mouse is in, the pressed bands are drawn over them.
  if (f.latched) {
    PaintGradient(s, 0, 0, W, Hs, Rgb(255, 217, 169), Rgb(255, 192, 111), 1);
    PaintGradient(s, 0, Hs, W, Hr, Rgb(255, 171, 63), Rgb(255, 225, 117), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
    if (f.mouseIn) pressedBands();
    return;
  }
  // Style 7 never calls BuildRegion. Its normal face is a B fill, then two gradients, then the
  // frame.
  if (state == ButtonState::kNormal) {
    s.FillRect({0, 0, W, H}, B);
    PaintGradient(s, 0, 0, W, Hs, MixColors(ShiftColor(B, 0.09f), kWhite), MixColors(ShiftColor(B, 0.07f), B),
                  1);
    PaintGradient(s, 0, Hs, W, Hr, B, ShiftColor(B, 0.03f), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
  } else if (state == ButtonState::kHot) {
    PaintGradient(s, 0, 0, W, Hs, Rgb(255, 255, 225), Rgb(255, 234, 172), 1);
    PaintGradient(s, 0, Hs, W, Hr, Rgb(255, 215, 103), Rgb(255, 228, 153), 1);
    DrawFrameRect(s, 0, 0, W, H, frame);
  } else if (state == ButtonState::kPressed) {
    pressedBands();
  }
}

void PaintStyle8(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  // Hb is where the lower flat band starts. H = 34 gives Round(20.0) = 20.
  const int32_t W = f.width, H = f.height, Hb = Round(H / 1.7);
  const ColorRef B = f.back;
  // A disabled face is a flat fill, with corner pixels in the back color itself.
  if (!f.enabled) {
    s.FillRect({0, 0, W, H}, B);
    DrawCornerPixels(s, B);
    return;
  }
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    s.FillRect({0, 0, W, H}, B);
  } else if (state == ButtonState::kHot) {
    PaintGradient(s, 1, 1, W - 2, H - 2, Rgb(241, 249, 253), Rgb(208, 236, 248), 1);
    PaintGradient(s, 1, Hb, W - 2, H - 2, Rgb(208, 236, 248), Rgb(208, 236, 248), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(97, 158, 202));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
    DrawCornerPixels(s, Rgb(174, 235, 255));
  } else if (state == ButtonState::kPressed) {
    PaintGradient(s, 1, 1, W - 2, H - 2, Rgb(176, 222, 241), Rgb(219, 241, 249), 1);
    DrawFrameRect(s, 0, 0, W, H, Rgb(97, 158, 202));
    DrawFrameRect(s, 1, 1, W - 2, H - 2, kWhite);
    DrawCornerPixels(s, Rgb(174, 235, 255));
  }
}

void PaintStyle9(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height;
  const ColorRef B = f.back;
  // A latched face shows one of two looks: hot, or the plain light one. A latched face that is
  // pressed takes the plain look.
  if (f.latched) {
    if (state == ButtonState::kHot) {
      s.FillRect({0, 0, W, H}, Rgb(152, 181, 226));
      DrawFrameRect(s, 0, 0, W, H, Rgb(49, 106, 197));
    } else {
      s.FillRect({0, 0, W, H}, Rgb(225, 230, 232));
      DrawFrameRect(s, 0, 0, W, H, Rgb(88, 88, 124));
    }
    return;
  }
  // Style 9 never calls BuildRegion, and its normal face has no frame.
  if (state == ButtonState::kNormal) {
    PaintGradient(s, 0, 0, W, H, MixColors(ShiftColor(B, 0.26f), kWhite), B, 1);
  } else if (state == ButtonState::kHot) {
    s.FillRect({0, 0, W, H}, Rgb(193, 210, 238));
    DrawFrameRect(s, 0, 0, W, H, Rgb(49, 106, 197));
  } else if (state == ButtonState::kPressed) {
    s.FillRect({0, 0, W, H}, Rgb(152, 181, 226));
    DrawFrameRect(s, 0, 0, W, H, Rgb(75, 75, 111));
  }
}

void PaintStyle10(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height;
  const ColorRef B = f.back;
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    s.FillRect({0, 0, W, H}, B);
    PaintGradient(s, 0, 0, W, 5, ShiftColor(MixColors(B, kWhite), 0.1f), B, 1);
    PaintGradient(s, 0, 6, W, H - 1, ShiftColor(B, -0.05f), MixColors(kWhite, ShiftColor(B, 0.1f)), 1);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.33f));
  } else if (state == ButtonState::kHot) {
    // The hot state builds its fill and top band from B lightened by 0.05, but it starts the lower
    // gradient from plain B.
    const ColorRef B5 = ShiftColor(B, 0.05f);
    s.FillRect({0, 0, W, H}, B5);
    PaintGradient(s, 0, 0, W, 5, ShiftColor(MixColors(B5, kWhite), 0.15f), B5, 1);
    PaintGradient(s, 0, 6, W, H - 1, B, MixColors(kWhite, ShiftColor(B, 0.15f)), 1);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.28f));
  } else if (state == ButtonState::kPressed) {
    s.FillRect({0, 0, W, H}, ShiftColor(B, -0.03f));
    PaintGradient(s, 0, 0, W, 5, ShiftColor(MixColors(B, kWhite), 0.1f), B, 1);
    PaintGradient(s, 0, 6, W, H - 1, ShiftColor(B, -0.08f), MixColors(kWhite, ShiftColor(B, 0.07f)), 1);
    DrawFrameRect(s, 0, 0, W, H, ShiftColor(B, -0.36f));
  }
  // Dark corner pixels are drawn for every state, including any state outside the three branches.
  DrawCornerPixels(s, ShiftColor(B, -0.5f));
}

void PaintStyle13(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height, Hh = Round(H / 2.0);
  const ColorRef B = f.back;
  const ColorRef navy = Rgb(0, 0, 128);
  // A latched face uses the pressed gradient while the mouse is in, and a reversed warm gradient
  // otherwise. Both are framed in navy.
  if (f.latched) {
    if (f.mouseIn)
      PaintGradient(s, 0, 0, W, H, Rgb(254, 145, 78), Rgb(255, 211, 142), 1);
    else
      PaintGradient(s, 0, 0, W, H, Rgb(255, 213, 140), Rgb(255, 173, 85), 1);
    DrawFrameRect(s, 0, 0, W, H, navy);
    return;
  }
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    PaintGradient(s, 0, 0, W, Hh, ShiftColor(B, 0.05f), B, 1);
    // The lower band starts at Hh and is given Round(H / 2.0 + 1) as its last size argument. H =
    // 24 gives 12 and 13.
    PaintGradient(s, 0, Hh, W, Round(H / 2.0 + 1), ShiftColor(B, -0.01f), ShiftColor(B, -0.13f), 1);
  } else if (state == ButtonState::kHot) {
    PaintGradient(s, 0, 0, W, H, Rgb(255, 244, 204), Rgb(255, 208, 145), 1);
    DrawFrameRect(s, 0, 0, W, H, navy);
  } else if (state == ButtonState::kPressed) {
    PaintGradient(s, 0, 0, W, H, Rgb(254, 145, 78), Rgb(255, 211, 142), 1);
    DrawFrameRect(s, 0, 0, W, H, navy);
  }
}

void PaintStyle14(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  // Latched is drawn as pressed. Each state draws a ButtonSkin of its kind at the face's full
  // width and height.
  if (f.latched) state = ButtonState::kPressed;
  p.host.HostBackground();
  auto& s = p.host.Surface();
  if (state == ButtonState::kNormal) {
    p.host.BuildRegion();
    ButtonSkin::Get(ButtonSkin::Kind::kNormal).Draw(s, f.width, f.height);
  } else if (state == ButtonState::kHot) {
    ButtonSkin::Get(ButtonSkin::Kind::kHot).Draw(s, f.width, f.height);
  } else if (state == ButtonState::kPressed) {
    ButtonSkin::Get(ButtonSkin::Kind::kPressed).Draw(s, f.width, f.height);
  }
}

void PaintStyle15(FacePaint& p) {
  const ButtonFace& f = p.face;
  ButtonState state = f.state;
  auto& s = p.host.Surface();
  const int32_t W = f.width, H = f.height;
  const ColorRef B = f.back;
  // A pressed face and a latched face share one gradient. The frame color is the same in every
  // case.
  if (state == ButtonState::kPressed || f.latched) {
    PaintGradient(s, 0, 0, W, H, ShiftColor(B, -0.05f), ShiftColor(B, 0.03f), 0);
  } else {
    if (state == ButtonState::kNormal) p.host.BuildRegion();
    PaintGradient(s, 0, 0, W, H, B, ShiftColor(B, 0.08f), 0);
  }
  DrawFrameRect(s, 0, 0, W, H, Rgb(126, 128, 125));
}

}  // namespace

FacePainter PainterFor(int32_t buttonStyle) {
  // The array is indexed by style number. Styles 11 and 12 reuse PaintClassic, which branches on
  // st for them.
  static constexpr std::array<FacePainter, 16> kPainters{
      PaintClassic, PaintClassic, PaintStyle2,  PaintStyle3,  PaintStyle4,  PaintStyle5,
      PaintStyle6,  PaintStyle7,  PaintStyle8,  PaintStyle9,  PaintStyle10, PaintClassic,
      PaintClassic, PaintStyle13, PaintStyle14, PaintStyle15,
  };
  // An out-of-range style gets nullptr, so callers must check for it before painting.
  if (buttonStyle < 0 || buttonStyle >= static_cast<int32_t>(kPainters.size())) return nullptr;
  return kPainters[buttonStyle];
}

StyleDefaults DefaultsFor(int32_t buttonStyle) {
  const ColorRef face = kBtnFace, text = kBtnText;
  // Built once, on the first call, from the face and text colors. Style 4's back color is itself
  // derived by ShiftColor at that time.
  static const std::array<StyleDefaults, 16> kDefaults{{
      {face, text, true},                                    // 0
      {face, text, true},                                    // 1
      {Rgb(236, 235, 231), text, false},                     // 2
      {face, text, false},                                   // 3
      {ShiftColor(Rgb(212, 212, 212), 0.06f), text, false},  // 4
      {Rgb(0, 109, 170), kWhite, true},                      // 5
      {Rgb(213, 214, 225), text, true},                      // 6
      {Rgb(173, 209, 255), Rgb(21, 66, 139), false},         // 7
      {face, text, false},                                   // 8
      {face, text, false},                                   // 9
      {Rgb(173, 209, 255), Rgb(21, 66, 139), false},         // 10
      {face, text, false},                                   // 11
      {face, text, false},                                   // 12
      {Rgb(202, 225, 252), text, false},                     // 13
      {Rgb(208, 208, 208), text, false},                     // 14
      {Rgb(167, 202, 230), text, true},                      // 15
  }};
  // Outside 0 to 15 there is no back color (nullopt), the text color is the system button text,
  // and the flag is false.
  if (buttonStyle < 0 || buttonStyle >= static_cast<int32_t>(kDefaults.size()))
    return {std::nullopt, text, false};
  return kDefaults[buttonStyle];
}

int32_t RegionCorner(int32_t buttonStyle) {
  // Styles 2, 4, 6 and 8 give 3, styles 3 and 10 give 4, and style 14 gives 18.
  switch (buttonStyle) {
    case 2:
    case 4:
    case 6:
    case 8:
      return 3;
    case 3:
    case 10:
      return 4;
    case 14:
      return 18;
    // Every other style, and any number outside 0 to 15, gives 0.
    default:
      return 0;
  }
}

}  // namespace tarnwick::controls
