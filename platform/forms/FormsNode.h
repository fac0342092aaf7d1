#pragma once
// The forms engine's record of one form or control: its place in the window tree (windowless
// controls included), its geometry in whole pixels relative to the parent's client area (the
// screen for a form), and the native window that a windowed one has.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/Surface.h"
#include "platform/forms/NativeWindows.h"
#include "platform/ui/Window.h"

namespace tarnwick::forms {

class FormsEngine;
class FormsForm;

class FormsNode : public NativeClient {
 public:
  FormsNode(FormsEngine& engine, std::u16string className, bool windowless)
      : engine_(engine), className_(std::move(className)), windowless_(windowless) {}
  ~FormsNode() override = default;
  FormsNode(const FormsNode&) = delete;
  FormsNode& operator=(const FormsNode&) = delete;

  FormsEngine& engine() const { return engine_; }
  WindowHandle handle() const { return hwnd_; }
  const std::u16string& className() const { return className_; }
  bool windowless() const { return windowless_; }

  virtual FormsForm* OwningForm() { return nullptr; }
  // Whether a click or SetFocus may give this window the keyboard focus.
  virtual bool CanTakeFocus() const { return false; }
  // The forms engine's handling of a message: the mapping from messages to events.
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  bool PreTranslateKey(int32_t virtualKey, int16_t shift) override;
  PixelRect NonClient() const override { return {}; }
  WindowHandle OwnerHandle() const override { return 0; }
  void Placed(const PixelRect& r, bool shown) override;
  void Activated(bool /*active*/) override {}
  void TakingFocus() override;
  // A new place and size in pixels.
  virtual void Place(const PixelRect& r) { rect = r; }
  // Client pixels in the window's own scale (twips or pixels).
  virtual double OwnScaleOf(int32_t px) const { return px; }
  // What a widget does with a key or a character that its handlers let through.
  virtual void OnKeyDown(int32_t /*vk*/, int16_t /*shift*/) {}
  virtual void OnChar(char16_t /*ch*/) {}
  // The access key of the caption, 0 for none.
  virtual char16_t AccessKey() const { return 0; }
  // Draws the window's own face (background, borders, caption, content; not its children) with
  // its top-left corner at (x, y) of the target.
  virtual void Paint(platform::Surface& /*target*/, int32_t /*x*/, int32_t /*y*/) {}

  FormsNode* parent = nullptr;
  // The form, or the user control that made it, within which its name is unique.
  const FormsNode* nameScope = nullptr;
  std::vector<FormsNode*> children;  // front to back
  PixelRect rect;                    // relative to the parent's client area
  bool visible = true;
  bool enabled = true;
  std::u16string caption;
  // Shown over its neighbours on purpose (a description's Floating=True), which it may cover.
  bool floating = false;

  // The client area's top-left corner on the screen, and the window's rectangle there.
  PixelPoint ClientOrigin() const;
  PixelRect ScreenRect() const;
  PixelRect ClientSize() const;
  bool IsShown() const;  // visible, and every ancestor too
  // Sets the caption, which the native window shows as its text.
  void SetCaptionText(std::u16string_view text);

 protected:
  friend class FormsEngine;
  FormsEngine& engine_;
  std::u16string className_;
  bool windowless_;
  WindowHandle hwnd_ = 0;
};

}  // namespace tarnwick::forms
