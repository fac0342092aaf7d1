#pragma once
// The pointer and window words of a session script, shared by the hosts that run scripts
// (tarnwick-sim here, tarnwick-winhost on Windows) so both read them alike:
//   move|press|release|click|dblclick TARGET [X Y] [left|right|middle] [ctrl] [shift] [alt]
//   drag TARGET X1 Y1 X2 Y2 [button and keys as above]
//   rightclick WINDOW.CONTROL [X Y]
//   close WINDOW                       a click on the close box in the window's caption
// TARGET is "Word" (Word's document window, from its client area's top-left corner) or
// WINDOW[.CONTROL] of the add-in (from the control's top-left corner; its centre when no point is
// given), in pixels of a 96-dpi screen scaled with the screen, as Word's page and the add-in's
// windows are, so a point means the same place on every screen. Button
// and key words may be joined by "+" ("ctrl+shift").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace tarnwick::sim {

struct PointerAction {
  enum class Kind { kMove, kPress, kRelease, kClick, kDoubleClick, kDrag };
  Kind kind = Kind::kMove;
  std::u16string target;
  // From the target's top-left corner; none for its centre. A drag has two.
  std::vector<platform::ui::PixelPoint> offsets;
  int16_t button = platform::ui::kLeftButton;
  int16_t shift = 0;      // the forms engine's shift mask
  bool closeBox = false;  // at the close box of the target window, which has no offsets
  bool OnWord() const { return target == u"Word"; }
  // The screen points the offsets name from `origin` on a screen of `dpi` dots per inch.
  std::vector<platform::ui::PixelPoint> At(platform::ui::PixelPoint origin, int32_t dpi) const;
};

// A script's pixels, of a 96-dpi screen, on a screen of `dpi` dots per inch.
int32_t ScreenPixels(int32_t scriptPixels, int32_t dpi);

// The pointer action of a line; nullopt for another verb, a ScriptError for a malformed one.
std::optional<PointerAction> ParsePointerAction(const std::vector<std::u16string>& tokens);

// The virtual keys of the modifiers in `shift`, in the order the user presses them.
std::vector<int32_t> ModifierKeys(int16_t shift);

// The points a drag passes through after its start, its end the last.
std::vector<platform::ui::PixelPoint> DragPath(platform::ui::PixelPoint from, platform::ui::PixelPoint to);

// A rich-text box shown in a snapshot: its place in the window's picture and its text. Each host
// describes them alike beside the picture (FILE.boxes) when asked, since the system's rich-edit
// control draws its own text: what the box holds is compared as text.
struct SnapshotBox {
  platform::ui::PixelRect place;
  std::u16string text;
};
// One line a box, in reading order: "LEFT TOP RIGHT BOTTOM TEXT", paragraph ends in the text as
// "\n" and backslashes doubled, the text's trailing paragraph ends left out.
std::string DescribeSnapshotBoxes(std::vector<SnapshotBox> boxes);

}  // namespace tarnwick::sim
