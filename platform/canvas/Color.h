#pragma once
// Colours. A colour number (ColorRef) is red + 256 * green + 65536 * blue, as window layouts, Word
// and GDI take it; a value with the top bit set names a system colour by the index in its low
// byte and must be translated before it is drawn. A GDI+ colour (Argb) is 0xAARRGGBB.
#include <cstdint>

namespace tarnwick::platform {

using ColorRef = int32_t;
using Argb = uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return c & 0xFF; }
constexpr int GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

constexpr Argb MakeArgb(int a, int r, int g, int b) {
  return (static_cast<Argb>(a & 0xFF) << 24) | (static_cast<Argb>(r & 0xFF) << 16) |
         (static_cast<Argb>(g & 0xFF) << 8) | static_cast<Argb>(b & 0xFF);
}
constexpr Argb ArgbOf(ColorRef c) { return MakeArgb(255, RedOf(c), GreenOf(c), BlueOf(c)); }
constexpr ColorRef ColorRefOf(Argb a) {
  return Rgb(static_cast<int>((a >> 16) & 0xFF), static_cast<int>((a >> 8) & 0xFF),
             static_cast<int>(a & 0xFF));
}

constexpr ColorRef kBlack = Rgb(0, 0, 0);
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kRed = Rgb(255, 0, 0);

// What TranslateColor and GetPixel give for a colour they cannot produce.
constexpr ColorRef kInvalidColor = -1;

// System colour indices (COLOR_*); the OLE form of one is 0x80000000 | index.
enum SysColor : int32_t {
  kColorScrollbar = 0,
  kColorBackground = 1,
  kColorActiveCaption = 2,
  kColorInactiveCaption = 3,
  kColorMenu = 4,
  kColorWindow = 5,
  kColorWindowFrame = 6,
  kColorMenuText = 7,
  kColorWindowText = 8,
  kColorCaptionText = 9,
  kColorActiveBorder = 10,
  kColorInactiveBorder = 11,
  kColorAppWorkspace = 12,
  kColorHighlight = 13,
  kColorHighlightText = 14,
  kColorBtnFace = 15,
  kColorBtnShadow = 16,
  kColorGrayText = 17,
  kColorBtnText = 18,
  kColorInactiveCaptionText = 19,
  kColorBtnHighlight = 20,
  kColor3DDkShadow = 21,
  kColor3DLight = 22,
  kColorInfoText = 23,
  kColorInfoBk = 24,
  kColorHotLight = 26,
  kColorGradientActiveCaption = 27,
  kColorGradientInactiveCaption = 28,
  kColorMenuHilight = 29,
  kColorMenuBar = 30,
};
constexpr int32_t kSysColorCount = 31;

constexpr ColorRef SystemColor(SysColor index) {
  return static_cast<ColorRef>(0x80000000u | static_cast<uint32_t>(index));
}
// The face of buttons and dialogs, the colour most controls start from.
constexpr ColorRef kBtnFace = SystemColor(kColorBtnFace);

}  // namespace tarnwick::platform
