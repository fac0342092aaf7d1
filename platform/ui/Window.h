#pragma once
// Every form and control of the forms engine: a place in the window tree, geometry in the
// container's scale, visibility, focus, cursor, and the events the engine raises on it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

class Form;

// The forms engine's events. Mouse coordinates are in the window's own scale (its ScaleMode,
// from its client area's top-left corner) and may lie outside it while the mouse is captured.
// Key events pass their parameters by reference: a handler that sets the key to 0 swallows it.
// A double-click arrives as MouseDown, MouseUp, Click, DblClick, MouseUp.
struct WindowEvents {
  Event<int16_t, int16_t, float, float> MouseDown;  // button, shift, x, y
  Event<int16_t, int16_t, float, float> MouseUp;    // button, shift, x, y
  Event<int16_t, int16_t, float, float> MouseMove;  // button, shift, x, y
  Event<> Click;
  Event<> DblClick;
  Event<int16_t&, int16_t&> KeyDown;  // keyCode, shift
  Event<int16_t&, int16_t&> KeyUp;    // keyCode, shift
  Event<int16_t&> KeyPress;           // keyAscii
  Event<> GotFocus;
  Event<> LostFocus;
  Event<> Resize;
  Event<> Paint;
};

class Window {
 public:
  virtual ~Window() = default;

  WindowEvents events;

  virtual WindowHandle hWnd() const = 0;
  virtual std::u16string Name() const = 0;
  // Position in a control array, -1 for a control outside one.
  virtual int32_t Index() const = 0;
  // The window this one sits in; null for a form.
  virtual Window* Container() const = 0;
  virtual Form& ParentForm() = 0;
  virtual std::vector<Window*> Children() const = 0;

  // Geometry in the container's scale (screen twips for a form). Whole pixels are kept, so a
  // value reads back rounded to the pixel.
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void SetLeft(double v) = 0;
  virtual void SetTop(double v) = 0;
  virtual void SetWidth(double v) = 0;
  virtual void SetHeight(double v) = 0;
  virtual void Move(double left, std::optional<double> top = std::nullopt,
                    std::optional<double> width = std::nullopt,
                    std::optional<double> height = std::nullopt) = 0;
  // The client area in the window's own scale.
  virtual ScaleMode GetScaleMode() const = 0;
  virtual void SetScaleMode(ScaleMode mode) = 0;
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // The window's rectangle on the screen, in pixels.
  virtual PixelRect ScreenRect() const = 0;

  virtual bool Visible() const = 0;
  virtual void SetVisible(bool v) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool v) = 0;

  // PlatformError(kErrInvalidArgument) when the window cannot take the focus (hidden, disabled,
  // windowless, or on a form that is not shown).
  virtual void SetFocus() = 0;
  virtual int32_t TabIndex() const = 0;
  virtual void SetTabIndex(int32_t v) = 0;
  virtual bool TabStop() const = 0;
  virtual void SetTabStop(bool v) = 0;

  virtual ColorRef BackColor() const = 0;
  virtual void SetBackColor(ColorRef c) = 0;
  virtual ColorRef ForeColor() const = 0;
  virtual void SetForeColor(ColorRef c) = 0;
  virtual platform::Font GetFont() const = 0;
  virtual void SetFont(const platform::Font& f) = 0;

  virtual MousePointer GetMousePointer() const = 0;
  virtual void SetMousePointer(MousePointer p) = 0;
  virtual void SetMouseIcon(std::optional<CursorImage> icon) = 0;

  virtual std::u16string Tag() const = 0;
  virtual void SetTag(std::u16string_view tag) = 0;
  virtual std::u16string ToolTipText() const = 0;
  virtual void SetToolTipText(std::u16string_view text) = 0;

  // 0 brings the window to the front of its siblings, 1 sends it to the back.
  virtual void ZOrder(int32_t position = 0) = 0;
  // Repaints at once (raises Paint for windows that do not keep their drawing).
  virtual void Refresh() = 0;
};

}  // namespace tarnwick::platform::ui
