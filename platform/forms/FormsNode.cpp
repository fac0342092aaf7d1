/*
 * Gives every forms node its geometry and default message handling. Rects are held relative to the
 * parent's client area, and ClientOrigin and ScreenRect climb the parent chain to reach the top
 * node's coordinates. DefaultProc turns native mouse, key and focus messages into the window's
 * events. Mouse messages go to a windowless child under the point, or otherwise to the node
 * itself. Keys reach the form's preview handlers first, and a key or character left at 0 by a
 * handler stops further handling.
 */
#include "platform/forms/FormsNode.h"

#include <algorithm>

#include "base/error.h"
#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsForm.h"

namespace tarnwick::forms {

using namespace platform::ui;

// Adds the parent's client origin, this node's offset and its non-client inset. A child at 10,20
// with a 2-pixel border, inside a parent whose client origin is 100,50, gives 112,72.
PixelPoint FormsNode::ClientOrigin() const {
  PixelPoint base = parent ? parent->ClientOrigin() : PixelPoint{0, 0};
  PixelRect nc = NonClient();
  return {base.x + rect.left + nc.left, base.y + rect.top + nc.top};
}

// Outer rect in the same coordinates as ClientOrigin, without this node's own inset.
PixelRect FormsNode::ScreenRect() const {
  PixelPoint base = parent ? parent->ClientOrigin() : PixelPoint{0, 0};
  return {base.x + rect.left, base.y + rect.top, base.x + rect.right, base.y + rect.bottom};
}

// Clamped to 0 rather than negative when the borders exceed the rect; a width of 3 with 2-pixel
// borders on each side gives 0.
PixelRect FormsNode::ClientSize() const {
  PixelRect nc = NonClient();
  return {0, 0, std::max(0, rect.Width() - nc.left - nc.right),
          std::max(0, rect.Height() - nc.top - nc.bottom)};
}

void FormsNode::SetCaptionText(std::u16string_view text) {
  caption = text;
  // The native text is set only when the node has a handle; otherwise only the field changes.
  if (hwnd_ != 0) engine_.native().SetText(hwnd_, caption);
}

// Visibility is stored before Place runs, so Place sees the new state.
void FormsNode::Placed(const PixelRect& r, bool shown) {
  visible = shown;
  Place(r);
}

// Records this node as the form's last focused control; the form itself is never recorded.
void FormsNode::TakingFocus() {
  FormsForm* form = OwningForm();
  if (form != nullptr && form != this) form->lastFocus = this;
}

// Tab without Ctrl or Alt moves focus, backward with Shift, and is consumed. Alt with a letter or
// digit and without Ctrl asks the engine to resolve an access key on the owning form and returns
// its answer. Any other key returns false and is handled normally.
bool FormsNode::PreTranslateKey(int32_t vkCode, int16_t shift) {
  bool ctrl = (shift & kCtrlMask) != 0;
  bool alt = (shift & kAltMask) != 0;
  if (vkCode == vk::kTab && !ctrl && !alt) {
    engine_.TabMove((shift & kShiftMask) != 0);
    return true;
  }
  if (alt && !ctrl && ((vkCode >= 'A' && vkCode <= 'Z') || (vkCode >= '0' && vkCode <= '9')))
    if (FormsForm* form = OwningForm()) return engine_.AccessKey(*form, static_cast<char16_t>(vkCode));
  return false;
}

// A node counts as shown only if it and every ancestor are visible.
bool FormsNode::IsShown() const {
  for (const FormsNode* n = this; n != nullptr; n = n->parent)
    if (!n->visible) return false;
  return true;
}

intptr_t FormsNode::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Window* w = AsWindow();
  // Nodes that are not windows handle nothing and return 0.
  if (w == nullptr) return 0;
  auto& ev = w->events;
  auto pointOf = [&](intptr_t l) {
    // Signed 16-bit halves of lParam, so negative coordinates survive.
    return PixelPoint{static_cast<int16_t>(l & 0xFFFF), static_cast<int16_t>((l >> 16) & 0xFFFF)};
  };
  // Windowless children (labels, images) take the mouse over their area.
  auto target = [&](PixelPoint p, PixelPoint& local) -> FormsNode* {
    // The first windowless child in children order that is visible, enabled and under the point
    // wins, and the point is made relative to it. Otherwise the node keeps the point as given.
    for (FormsNode* c : children)
      if (c->windowless() && c->visible && c->enabled && c->rect.Contains(p)) {
        local = {p.x - c->rect.left, p.y - c->rect.top};
        return c;
      }
    local = p;
    return this;
  };
  // Read once from the native layer and passed to every key handler below.
  int16_t shift = engine_.native().ShiftState();
  switch (message) {
    case msg::kMouseMove:
    case msg::kLButtonDown:
    case msg::kRButtonDown:
    case msg::kMButtonDown:
    case msg::kLButtonUp:
    case msg::kRButtonUp:
    case msg::kMButtonUp:
    case msg::kLButtonDblClk:
    case msg::kRButtonDblClk:
    case msg::kMButtonDblClk: {
      PixelPoint local;
      FormsNode* t = target(pointOf(lParam), local);
      Window* tw = t->AsWindow();
      auto& te = tw->events;
      // The target's local pixels converted into its own scale.
      float x = static_cast<float>(t->OwnScaleOf(local.x));
      float y = static_cast<float>(t->OwnScaleOf(local.y));
      // The keys and buttons held with the press or move, as the message has them.
      const int16_t keys = engine_.native().MouseShiftState(wParam);
      int16_t button = kLeftButton;
      if (message == msg::kMouseMove)
        button = engine_.native().MouseButtonState(wParam);
      else if (message >= msg::kRButtonDown && message <= msg::kRButtonDblClk)
        button = kRightButton;
      else if (message >= msg::kMButtonDown)
        button = kMiddleButton;
      switch (message) {
        case msg::kMouseMove:
          if (te.MouseMove) te.MouseMove(button, keys, x, y);
          break;
        case msg::kLButtonDown:
        case msg::kRButtonDown:
        case msg::kMButtonDown:
          // Focus goes to this node, even when the press lands on a windowless child, and only if
          // it can take focus, is enabled, has a handle and is not already focused.
          if (CanTakeFocus() && enabled && hwnd_ != 0 && engine_.native().GetFocus() != hwnd_)
            engine_.native().SetFocus(hwnd_);
          if (te.MouseDown) te.MouseDown(button, keys, x, y);
          break;
        case msg::kLButtonDblClk:
        case msg::kRButtonDblClk:
        case msg::kMButtonDblClk:
          // A double-click raises only DblClick, with no MouseDown.
          if (te.DblClick) te.DblClick();
          break;
        default:
          // Reached by the three button-up messages. Click follows MouseUp only when wParam
          // carries kClickFlag and this node still has a handle.
          if (te.MouseUp) te.MouseUp(button, keys, x, y);
          // No Click when the handler unloaded the window.
          if ((wParam & kClickFlag) != 0 && hwnd_ != 0 && te.Click) te.Click();
          break;
      }
      return 0;
    }
    case msg::kKeyDown:
    case msg::kSysKeyDown:
    case msg::kKeyUp:
    case msg::kSysKeyUp: {
      bool down = message == msg::kKeyDown || message == msg::kSysKeyDown;
      int16_t key = static_cast<int16_t>(wParam);
      FormsForm* form = OwningForm();
      // With KeyPreview on, the form's handlers see the key first, and a key of 0 afterwards ends
      // handling before the control's own events run.
      if (form != nullptr && form != this && form->KeyPreview()) {
        auto& fe = form->events;
        if (down && fe.KeyDown) fe.KeyDown(key, shift);
        if (!down && fe.KeyUp) fe.KeyUp(key, shift);
        if (key == 0) return 1;
      }
      if (down && ev.KeyDown) ev.KeyDown(key, shift);
      if (!down && ev.KeyUp) ev.KeyUp(key, shift);
      // A key of 0 after the control's own handler skips OnKeyDown and returns 1.
      if (key == 0) return 1;
      // Only key-down messages reach OnKeyDown.
      if (down) OnKeyDown(key, shift);
      return 0;
    }
    case msg::kChar: {
      int16_t ascii = static_cast<int16_t>(wParam);
      FormsForm* form = OwningForm();
      // Characters follow the same order as keys: the form's KeyPress first when it previews, then
      // the control's own handler, then OnChar, with a 0 at either stage stopping there.
      if (form != nullptr && form != this && form->KeyPreview() && form->events.KeyPress) {
        form->events.KeyPress(ascii);
        if (ascii == 0) return 1;
      }
      if (ev.KeyPress) ev.KeyPress(ascii);
      if (ascii == 0) return 1;
      OnChar(static_cast<char16_t>(ascii));
      return 0;
    }
    case msg::kSetFocus:
      if (ev.GotFocus) ev.GotFocus();
      return 0;
    case msg::kKillFocus:
      if (ev.LostFocus) ev.LostFocus();
      return 0;
    case msg::kSetIcon:
      return 0;
    case msg::kMouseWheel:
      // A window that does not scroll passes the wheel to its container, as the system's does.
      return parent != nullptr ? parent->DefaultProc(message, wParam, lParam) : 0;
    default:
      return 0;
  }
}

}  // namespace tarnwick::forms
