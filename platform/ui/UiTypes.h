#pragma once
// Small types and constants shared by the window system's interfaces. Values are the forms
// engine's and the window manager's own numbers, so code can compare them as the add-in always has.
#include <cstdint>
#include <string>

#include "platform/canvas/Color.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Geometry.h"
#include "platform/canvas/Picture.h"

namespace tarnwick::platform::ui {

// A window handle; 0 is no window. Windowless controls (labels, images, shapes, lines) have none.
using WindowHandle = int32_t;

// Colours are platform::ColorRef; fonts and pictures are the canvas's own types.
using platform::ColorRef;

// Mouse button masks of the forms engine's events, compared exactly.
enum MouseButtonMask : int16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
// Shift masks of the forms engine's events.
enum ShiftMask : int16_t { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };
// Hotkey modifiers (RegisterHotKey).
enum HotkeyModifier : int32_t { kModAlt = 1, kModControl = 2, kModShift = 4, kModWin = 8 };

// Coordinates of a container: twips (1440 to the inch) or pixels.
enum class ScaleMode : int16_t { kTwips = 1, kPixels = 3 };

enum class BorderStyle : int16_t {
  kNone = 0,
  kFixedSingle = 1,
  kSizable = 2,
  kFixedDialog = 3,
  kFixedToolWindow = 4,
  kSizableToolWindow = 5
};

// The forms engine's MousePointer values; kCustom shows the window's MouseIcon.
enum class MousePointer : int16_t {
  kDefault = 0,
  kArrow = 1,
  kCross = 2,
  kIBeam = 3,
  kSizeAll = 5,
  kSizeNESW = 6,
  kSizeNS = 7,
  kSizeNWSE = 8,
  kSizeWE = 9,
  kUpArrow = 10,
  kHourglass = 11,
  kNoDrop = 12,
  kHand = 13,
  kCustom = 99
};

// Where a form first appears.
enum class StartUpPosition : int16_t { kManual = 0, kCenterOwner = 1, kCenterScreen = 2 };

// Window positions in pixels: the canvas's whole-pixel types (right and bottom are outside).
using PixelPoint = PointI;
using PixelRect = RectI;

// A custom cursor: an icon picture and its hot spot.
struct CursorImage {
  platform::Picture image;
  PixelPoint hotSpot;
};

// Window messages and their parameters that the add-in sends, posts or watches for.
namespace msg {
inline constexpr uint32_t kActivate = 0x0006;
inline constexpr uint32_t kSetFocus = 0x0007;
inline constexpr uint32_t kKillFocus = 0x0008;
inline constexpr uint32_t kSetIcon = 0x0080;
inline constexpr uint32_t kNcLButtonDown = 0x00A1;
inline constexpr uint32_t kKeyDown = 0x0100;
inline constexpr uint32_t kKeyUp = 0x0101;
inline constexpr uint32_t kChar = 0x0102;
inline constexpr uint32_t kSysKeyDown = 0x0104;
inline constexpr uint32_t kSysKeyUp = 0x0105;
inline constexpr uint32_t kTimer = 0x0113;
inline constexpr uint32_t kCbShowDropDown = 0x014F;
inline constexpr uint32_t kCbGetDroppedState = 0x0157;
inline constexpr uint32_t kMouseMove = 0x0200;
inline constexpr uint32_t kLButtonDown = 0x0201;
inline constexpr uint32_t kLButtonUp = 0x0202;
inline constexpr uint32_t kLButtonDblClk = 0x0203;
inline constexpr uint32_t kRButtonDown = 0x0204;
inline constexpr uint32_t kRButtonUp = 0x0205;
inline constexpr uint32_t kRButtonDblClk = 0x0206;
inline constexpr uint32_t kMButtonDown = 0x0207;
inline constexpr uint32_t kMButtonUp = 0x0208;
inline constexpr uint32_t kMButtonDblClk = 0x0209;
// wParam: the wheel's turn in its high word (kWheelDelta a notch, positive away from the user),
// the buttons in its low word; lParam: the pointer's screen point.
inline constexpr uint32_t kMouseWheel = 0x020A;
inline constexpr int32_t kWheelDelta = 120;
inline constexpr uint32_t kCopy = 0x0301;
inline constexpr uint32_t kPaste = 0x0302;
inline constexpr uint32_t kHotkey = 0x0312;
inline constexpr int32_t kWaActive = 1;
inline constexpr int32_t kHtCaption = 2;
inline constexpr int32_t kIconSmall = 0;
}  // namespace msg

// Window long indexes and style bits.
inline constexpr int32_t kGwlStyle = -16;
inline constexpr int32_t kGwlExStyle = -20;
inline constexpr int32_t kWsExLayered = 0x80000;
inline constexpr int32_t kWsExTopmost = 0x8;
inline constexpr int32_t kLwaColorKey = 1;
inline constexpr int32_t kLwaAlpha = 2;

// SetWindowPos.
inline constexpr WindowHandle kHwndTop = 0;
inline constexpr WindowHandle kHwndBottom = 1;
inline constexpr WindowHandle kHwndTopmost = -1;
inline constexpr WindowHandle kHwndNoTopmost = -2;
inline constexpr uint32_t kSwpNoSize = 0x1;
inline constexpr uint32_t kSwpNoMove = 0x2;
inline constexpr uint32_t kSwpNoZOrder = 0x4;
inline constexpr uint32_t kSwpNoActivate = 0x10;
inline constexpr uint32_t kSwpShowWindow = 0x40;
inline constexpr uint32_t kSwpHideWindow = 0x80;

// mouse_event flags.
inline constexpr uint32_t kMouseEventMove = 0x1;
inline constexpr uint32_t kMouseEventLeftDown = 0x2;
inline constexpr uint32_t kMouseEventLeftUp = 0x4;
inline constexpr uint32_t kMouseEventRightDown = 0x8;
inline constexpr uint32_t kMouseEventRightUp = 0x10;
inline constexpr uint32_t kMouseEventMiddleDown = 0x20;
inline constexpr uint32_t kMouseEventMiddleUp = 0x40;

// Virtual-key codes the add-in names.
namespace vk {
inline constexpr int32_t kBack = 8, kTab = 9, kReturn = 13, kShift = 16, kControl = 17, kMenu = 18,
                         kEscape = 27, kSpace = 32, kPrior = 33, kNext = 34, kEnd = 35, kHome = 36,
                         kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46, kNumpad0 = 96,
                         kF1 = 112, kLShift = 160, kRShift = 161, kLControl = 162, kRControl = 163,
                         kLMenu = 164, kRMenu = 165, kOemPeriod = 190, kOem5 = 220;
}  // namespace vk

}  // namespace tarnwick::platform::ui
