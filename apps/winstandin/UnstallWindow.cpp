/*
 * Finds uninstall.exe's form window on the screen and turns a control named in that form's
 * embedded description into a screen rectangle. Both functions share one description, which is
 * loaded on first use. A control's position is given in twips and is summed up through its
 * containers. That sum is scaled by the screen's DPI and placed inside the window's client area.
 * The client area is located from the window's outer rectangle, on the rule that the side and
 * bottom borders are equally wide.
 */
#include "apps/winstandin/UnstallWindow.h"

#include <string>

#include "controls/DescribedControls.h"
#include "platform/forms/FormDescription.h"
#include "platform/win32/ui/WindowQuery.h"

TARNWICK_FORM_TEXT(frmUnstall)

namespace tarnwick::win32 {

namespace {

// Parsed on the first call and kept for the rest of the process; the function-local static is
// initialised once even if two threads ask together.
const forms::FormDescription& Layout() {
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmUnstall, controls::DescribedControlTypes());
  return layout;
}

}  // namespace

HWND FindUnstallWindow() {
  std::u16string caption;
  // The caption stays empty when the description has no Caption property, and a later Caption
  // entry overwrites an earlier one; a Caption that is not text makes std::get throw.
  for (const auto& [key, value] : Layout().props)
    if (key == u"Caption") caption = std::get<std::u16string>(value);
  const std::wstring title(caption.begin(), caption.end());
  // A hidden window of the form class counts as absent, so a caller polling for the form sees it
  // only once it is shown.
  const HWND window = FindWindowW(kFormWindowClass, title.c_str());
  return window && IsWindowVisible(window) ? window : nullptr;
}

std::optional<RECT> UnstallControlRect(HWND window, std::u16string_view name) {
  const forms::FormDescription& layout = Layout();
  const forms::ControlDescription* control = layout.Find(name);
  if (control == nullptr) return std::nullopt;
  // Twips from the client area's corner, through every container.
  double x = control->left, y = control->top;
  // parent is an index into controls and is negative at the top level, so the loop stops after the
  // outermost container.
  for (int32_t p = control->parent; p >= 0; p = layout.controls[static_cast<size_t>(p)].parent)
    x += layout.controls[static_cast<size_t>(p)].left, y += layout.controls[static_cast<size_t>(p)].top;
  const HDC screen = GetDC(nullptr);
  // LOGPIXELS is pixels per inch and an inch is 1440 twips, so these are pixels per twip; at 96
  // dpi a control 1440 twips wide is 96 pixels wide.
  const double dpiX = GetDeviceCaps(screen, LOGPIXELSX) / 1440.0,
               dpiY = GetDeviceCaps(screen, LOGPIXELSY) / 1440.0;
  ReleaseDC(nullptr, screen);
  // The window draws its own caption and borders: its client area, as described, lies at the
  // bottom of the window between borders of equal width.
  RECT outer{};
  GetWindowRect(window, &outer);
  // For example, an outer width of 420 pixels and a client width of 6000 twips at 96 dpi (400
  // pixels) give a border of 10 on each side.
  const LONG border = (outer.right - outer.left - static_cast<LONG>(layout.clientWidth * dpiX)) / 2;
  const LONG left = outer.left + border;
  // The top is measured up from the window's bottom edge, so the caption's height never has to be
  // known.
  const LONG top = outer.bottom - border - static_cast<LONG>(layout.clientHeight * dpiY);
  RECT r{};
  r.left = left + static_cast<LONG>(x * dpiX);
  r.top = top + static_cast<LONG>(y * dpiY);
  r.right = left + static_cast<LONG>((x + control->width) * dpiX);
  r.bottom = top + static_cast<LONG>((y + control->height) * dpiY);
  return r;
}

}  // namespace tarnwick::win32
