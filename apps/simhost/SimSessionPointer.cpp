// Checks of what Word shows (its view, a shape's place), the wheel and the pointer's target
// points; the other pointer verbs (move, press, release, click, dblclick, drag) are the editor's
// file's.
//   wheel TARGET X Y N             the pointer moves there and the wheel turns N notches (positive
//                                  away from the user, as the system counts: the view scrolls up)
//   expect-arrow N X1 Y1 X2 Y2     shape N of the document runs from (X1,Y1) to (X2,Y2) on the screen
//   expect-view print|web normal|full [ZOOM]
// TARGET is "Word" (Word's main window; its client area is the document, pixels from its top-left
// corner) or WINDOW[.CONTROL] of the add-in (pixels from the control's top-left corner).
#include <cstdlib>
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace ui = platform::ui;
namespace pw = platform::word;

namespace {

std::string U8(std::u16string_view s) { return ToUtf8(s); }
[[noreturn]] void Fail(const std::string& message) { throw ScriptError(message); }

}  // namespace

ui::PixelPoint SimSession::TargetPoint(std::u16string_view target, std::u16string_view x,
                                       std::u16string_view y) {
  ui::PixelPoint origin;
  if (target == u"Word") {
    origin = m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
  } else {
    const ui::PixelRect r = ResolveControl(target).ScreenRect();
    origin = {r.left, r.top};
  }
  return {origin.x + ScriptNumber(x), origin.y + ScriptNumber(y)};
}

std::optional<bool> SimSession::RunPointerVerb(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  if (action == u"wheel") {
    if (t.size() != 5) Fail("wheel takes TARGET X Y N");
    m_.ui.MoveMouse(TargetPoint(t[1], t[2], t[3]));
    m_.ui.Wheel(ScriptNumber(t[4]));
    m_.ui.DoEvents();
    return true;
  }
  if (action == u"expect-arrow") {
    if (t.size() != 6) Fail("expect-arrow takes N X1 Y1 X2 Y2");
    const auto doc = m_.word.SimActiveDocument();
    const int32_t n = ScriptNumber(t[1]);
    if (n < 1 || n > static_cast<int32_t>(doc->shapes().size()))
      Fail("the document has no shape " + U8(t[1]));
    const auto& s = doc->shapes()[n - 1]->data;
    int32_t l = 0, top = 0, w = 0, h = 0;
    m_.word.ShapeScreenRect(*doc, s, l, top, w, h);
    const ui::PixelPoint origin = m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
    l += origin.x;
    top += origin.y;
    // The entry's arrow runs from its box's top-left corner to its bottom-right one; flips turn it.
    const int32_t x1 = s.flipHorizontal ? l + w : l, x2 = s.flipHorizontal ? l : l + w;
    const int32_t y1 = s.flipVertical ? top + h : top, y2 = s.flipVertical ? top : top + h;
    const int32_t want[] = {ScriptNumber(t[2]), ScriptNumber(t[3]), ScriptNumber(t[4]), ScriptNumber(t[5])};
    const int32_t got[] = {x1, y1, x2, y2};
    for (int k = 0; k < 4; ++k) {
      // A pixel either way: the shape's place is kept in points.
      if (std::abs(want[k] - got[k]) > 1) {
        err_ << "expected an arrow from (" << want[0] << "," << want[1] << ") to (" << want[2] << ","
             << want[3] << ")\n     got one from (" << x1 << "," << y1 << ") to (" << x2 << "," << y2
             << ")\n";
        return false;
      }
    }
    return true;
  }
  if (action == u"expect-view") {
    if (t.size() != 3 && t.size() != 4) Fail("expect-view takes print|web normal|full [ZOOM]");
    const auto& v = m_.word.view();
    const std::u16string type = v.type == pw::wdPrintView ? u"print"
                                : v.type == pw::wdWebView ? u"web"
                                                          : u"other";
    const std::u16string screen = v.fullScreen ? u"full" : u"normal";
    const bool zoomOk = t.size() == 3 || ScriptNumber(t[3]) == v.zoom;
    if (type != t[1] || screen != t[2] || !zoomOk) {
      err_ << "expected the view " << U8(t[1]) << " " << U8(t[2]) << (t.size() == 4 ? " " + U8(t[3]) : "")
           << "\n     got " << U8(type) << " " << U8(screen) << " " << v.zoom << "\n";
      return false;
    }
    return true;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim
