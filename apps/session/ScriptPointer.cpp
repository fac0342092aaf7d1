/*
 * Turns the pointer verbs of a script line into a PointerAction and scales its 96-dpi offsets to
 * the screen. It also lists the modifier keys to hold, splits a drag into steps, and writes
 * snapshot rich-text boxes as sorted lines. The hosts parse the line first, then call At with the
 * target's origin and the screen's dpi, and send the points with ModifierKeys around them.
 */
#include "apps/session/ScriptPointer.h"

#include <algorithm>
#include <utility>

#include "apps/session/ScriptWords.h"
#include "base/text.h"
#include "base/vbnum.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

namespace {

// The button and modifier words after the coordinates.
void ParseButtonWords(const std::vector<std::u16string>& t, size_t from, PointerAction& a) {
  // Every remaining token may join several words with "+" and is lowercased first. A later button
  // word replaces an earlier one, while modifiers accumulate, so "ctrl" and "shift+right" give the
  // right button with both masks.
  for (size_t i = from; i < t.size(); ++i) {
    for (const std::u16string& word : Split(LCase(t[i]), u"+")) {
      if (word == u"left")
        a.button = ui::kLeftButton;
      else if (word == u"right")
        a.button = ui::kRightButton;
      else if (word == u"middle")
        a.button = ui::kMiddleButton;
      else if (word == u"ctrl")
        a.shift |= ui::kCtrlMask;
      else if (word == u"shift")
        a.shift |= ui::kShiftMask;
      else if (word == u"alt")
        a.shift |= ui::kAltMask;
      else
        Fail("unknown button or key: " + ToUtf8(word));
    }
  }
}

}  // namespace

std::optional<PointerAction> ParsePointerAction(const std::vector<std::u16string>& t) {
  using Kind = PointerAction::Kind;
  const std::u16string& verb = t[0];
  PointerAction a;
  if (verb == u"rightclick") {
    // Only two or four tokens are accepted, so a lone X without a Y is an error.
    if (t.size() != 2 && t.size() != 4) Fail("rightclick takes WINDOW.CONTROL [X Y]");
    a.kind = Kind::kClick;
    a.button = ui::kRightButton;
    a.target = t[1];
    if (t.size() == 4) a.offsets.push_back({ScriptNumber(t[2]), ScriptNumber(t[3])});
    return a;
  }
  if (verb == u"close") {
    // A dotted target names a control, and the close box belongs only to a window.
    if (t.size() != 2 || t[1].find(u'.') != std::u16string::npos) Fail("close takes WINDOW");
    a.kind = Kind::kClick;
    a.target = t[1];
    a.closeBox = true;
    return a;
  }
  if (verb == u"move")
    a.kind = Kind::kMove;
  else if (verb == u"press")
    a.kind = Kind::kPress;
  else if (verb == u"release")
    a.kind = Kind::kRelease;
  else if (verb == u"click")
    a.kind = Kind::kClick;
  else if (verb == u"dblclick")
    a.kind = Kind::kDoubleClick;
  else if (verb == u"drag")
    a.kind = Kind::kDrag;
  else
    return std::nullopt;
  if (t.size() < 2) Fail(ToUtf8(verb) + " takes TARGET [X Y] [left|right|middle] [Ctrl] [Shift]");
  a.target = t[1];
  // A pair is taken only when both of its tokens are numbers. Otherwise the tokens are left for
  // ParseButtonWords, so "click Main.Ok left" has no offsets and aims at the control's centre.
  const size_t points = a.kind == Kind::kDrag ? 2 : 1;
  size_t words = 2;
  for (size_t k = 0; k < points; ++k) {
    if (words + 1 < t.size() && IsScriptNumber(t[words]) && IsScriptNumber(t[words + 1])) {
      a.offsets.push_back({ScriptNumber(t[words]), ScriptNumber(t[words + 1])});
      words += 2;
    }
  }
  // Word's window has no centre to aim at; a drag needs both ends.
  const bool centre = a.offsets.empty() && !a.OnWord() && a.kind != Kind::kDrag;
  // "drag Main.List 10 10" has one pair where two are needed and fails, as does "click Word left",
  // which has no point.
  if (a.offsets.size() != points && !centre) Fail(ToUtf8(verb) + " takes CONTROL X1 Y1 X2 Y2");
  ParseButtonWords(t, words, a);
  return a;
}

int32_t ScreenPixels(int32_t scriptPixels, int32_t dpi) {
  // A dpi of zero or less leaves the pixels unscaled. At 144 dpi, 10 script pixels become 15.
  return dpi <= 0 ? scriptPixels : ToInt32(scriptPixels * (dpi / 96.0));
}

std::vector<ui::PixelPoint> PointerAction::At(ui::PixelPoint origin, int32_t dpi) const {
  // Word's page grows with the screen as the add-in's windows do.
  std::vector<ui::PixelPoint> at;
  // Only the offsets are scaled; the origin is already a screen point.
  for (const ui::PixelPoint& o : offsets)
    at.push_back({origin.x + ScreenPixels(o.x, dpi), origin.y + ScreenPixels(o.y, dpi)});
  return at;
}

// The keys come in the fixed order Shift, Ctrl, Alt, whatever order the script named them in.
std::vector<int32_t> ModifierKeys(int16_t shift) {
  std::vector<int32_t> keys;
  if (shift & ui::kShiftMask) keys.push_back(ui::vk::kLShift);
  if (shift & ui::kCtrlMask) keys.push_back(ui::vk::kLControl);
  if (shift & ui::kAltMask) keys.push_back(ui::vk::kLMenu);
  return keys;
}

// There are four evenly spaced points, and integer division truncates toward zero. From (0,0) to
// (10,-6) the path is (2,-1), (5,-3), (7,-4), (10,-6); the start itself is not included.
std::vector<ui::PixelPoint> DragPath(ui::PixelPoint from, ui::PixelPoint to) {
  constexpr int kSteps = 4;
  std::vector<ui::PixelPoint> path;
  for (int k = 1; k <= kSteps; ++k)
    path.push_back({from.x + (to.x - from.x) * k / kSteps, from.y + (to.y - from.y) * k / kSteps});
  return path;
}

std::string DescribeSnapshotBoxes(std::vector<SnapshotBox> boxes) {
  // Boxes are sorted top first, then left, which is reading order. The vector is taken by value,
  // so the caller's order is kept.
  std::sort(boxes.begin(), boxes.end(), [](const SnapshotBox& a, const SnapshotBox& b) {
    return std::pair(a.place.top, a.place.left) < std::pair(b.place.top, b.place.left);
  });
  std::string out;
  for (const SnapshotBox& box : boxes) {
    std::u16string_view text = box.text;
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.remove_suffix(1);
    std::u16string line;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\r' || text[i] == u'\n') {
        line += u"\\n";
        // A CR LF pair counts as one paragraph end, so "a\r\nb" becomes "a\nb" with a literal
        // backslash.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      } else if (text[i] == u'\\') {
        line += u"\\\\";
      } else {
        line += text[i];
      }
    }
    out += std::to_string(box.place.left) + " " + std::to_string(box.place.top) + " " +
           std::to_string(box.place.right) + " " + std::to_string(box.place.bottom) + " " + ToUtf8(line) +
           "\n";
  }
  return out;
}

}  // namespace tarnwick::sim
