#pragma once
// One user action described once: the command's name (the ribbon control's id and the Word 2003
// button's tag), its place on the ribbon, its place on the Word 2003 bar, its hotkey and what runs
// it. The host builds the ribbon XML, the bar and the hotkey registration from these.
#include <cstdint>
#include <string_view>

#include "platform/ui/UiTypes.h"
#include "platform/word/Word.h"

namespace tarnwick {

class AddinContext;
class clsFunc;

// The ids the hotkeys are registered under; the window system reports them back on each press.
namespace hotkey {
// Alt with a number-pad digit: the search window's result of that place, or the circled digit.
inline constexpr int32_t kCircled1 = 1, kCircled2 = 2, kCircled3 = 3, kCircled4 = 4, kCircled5 = 5,
                         kCircled6 = 6, kCircled7 = 7, kCircled8 = 8, kCircled9 = 9;
inline constexpr int32_t kTenthResult = 10;  // only the search window's tenth result
inline constexpr int32_t kSearch = 20;
inline constexpr int32_t kFillBlank = 21;
inline constexpr int32_t kArrowLeft = 31;
inline constexpr int32_t kArrowUp = 32;
inline constexpr int32_t kArrowRight = 33;
inline constexpr int32_t kArrowDown = 34;
inline constexpr int32_t kMiddleDot = 101;
inline constexpr int32_t kEnumerationComma = 102;
inline constexpr int32_t kChemInput = 103;
inline constexpr int32_t kPlay = 104;
inline constexpr int32_t kF7 = 105;
inline constexpr int32_t kF8 = 106;
inline constexpr int32_t kF9 = 107;
}  // namespace hotkey

// Hotkey modifiers as the window system takes them.
inline constexpr int32_t kModNone = 0;
inline constexpr int32_t kModAlt = platform::ui::kModAlt;

// Virtual-key codes of the hotkeys (Windows' numbering).
namespace vk {
namespace pvk = platform::ui::vk;
inline constexpr int32_t kNumpad0 = pvk::kNumpad0;
inline constexpr int32_t kNumpad1 = kNumpad0 + 1, kNumpad2 = kNumpad0 + 2, kNumpad3 = kNumpad0 + 3,
                         kNumpad4 = kNumpad0 + 4, kNumpad5 = kNumpad0 + 5, kNumpad6 = kNumpad0 + 6,
                         kNumpad7 = kNumpad0 + 7, kNumpad8 = kNumpad0 + 8, kNumpad9 = kNumpad0 + 9;
inline constexpr int32_t kLeft = pvk::kLeft, kUp = pvk::kUp, kRight = pvk::kRight, kDown = pvk::kDown;
inline constexpr int32_t kF2 = pvk::kF1 + 1, kF3 = pvk::kF1 + 2, kF5 = pvk::kF1 + 4, kF6 = pvk::kF1 + 5,
                         kF7 = pvk::kF1 + 6, kF8 = pvk::kF1 + 7, kF9 = pvk::kF1 + 8;
inline constexpr int32_t kPeriod = pvk::kOemPeriod;  // the main keyboard's full stop
inline constexpr int32_t kBackslash = pvk::kOem5;
}  // namespace vk

// One press of a hotkey as its action sees it. An action that inserts text records where, so the
// closing steps clear script formatting on that and never on text the user had selected.
struct KeyPress {
  AddinContext& ctx;
  int32_t insertedStart = -1;
  int32_t insertedEnd = -1;
};
using KeyAction = void (*)(KeyPress&);

enum class KeyFlow : uint8_t {
  kBare,     // the action alone; screen updating and the selection are left as they are
  kWrapped,  // screen updating off, the action, then the closing steps on the selection
  kTaken,    // kept from every program and otherwise ignored: screen updating off and on again
};

struct HotkeyBinding {
  int32_t id = 0;  // 0: no hotkey
  int32_t modifiers = kModNone;
  int32_t virtualKey = 0;
  KeyFlow flow = KeyFlow::kWrapped;
  // The key is system-wide; one that edits the document acts only while Word is in front.
  bool editsDocument = false;
  KeyAction action = nullptr;  // null: the key activates its command's action
};

// The ribbon's groups, in the tab's order.
enum class RibbonGroup : uint8_t { kNone, kEQ, kN, kDraw, kPlay, kSymbol, kSetting };

// A control on the ribbon; the ribbon lists them in the order of the descriptors.
struct RibbonPlace {
  RibbonGroup group = RibbonGroup::kNone;  // kNone: not on the ribbon
  std::u16string_view label = {};
  bool large = false;
  bool imageOnly = false;  // the label is hidden
  bool toggle = false;     // a toggle button whose pressed state Word asks for
  std::u16string_view screentip = {};
  std::u16string_view tag = {};  // the image's bitmap number, or the face tag of a label-only button
  bool getImage = false;
};

// The Word 2003 bar: its own row of buttons, then four popup menus.
enum class BarMenu : uint8_t { kNone, kBar, kDraw, kPlay, kSymbol, kHelp };

inline constexpr int32_t kDefaultMaskColor = 14215660;  // red 236, green 233, blue 216
inline constexpr int32_t kMaskBlack = 0;
inline constexpr int32_t kMaskGrey240 = 15790320;

struct BarPlace {
  BarMenu menu = BarMenu::kNone;  // kNone: not on the bar
  int8_t order = 0;               // within its menu, where the bar's order differs from the ribbon's
  std::u16string_view caption = {};
  int16_t bitmap = -1;  // -1: neither picture nor mask
  bool beginGroup = false;
  int32_t style = platform::word::msoButtonIconAndCaption;
  int32_t maskColor = kDefaultMaskColor;  // the picture's colour shown as transparent
};

struct CommandDescriptor {
  std::u16string_view name = {};        // empty for an action that only a hotkey reaches
  void (clsFunc::*method)() = nullptr;  // null until the command is built: the name reaches nothing
  RibbonPlace ribbon = {};
  BarPlace bar = {};
  HotkeyBinding hotkey = {};
};

}  // namespace tarnwick
