/*
 * Implements the Window interface once for every form and control type by deriving from that
 * interface and from FormsNode, whose inherited fields (rect, parent, children, visible, enabled,
 * hwnd_) hold the state. Places and sizes are stored in pixels and converted on each get or set
 * through the container's scale mode, while ScaleWidth and ScaleHeight use the window's own mode.
 * Every change of place or size passes through SetPixelRect, which calls OnResized before the
 * Resize event. Visibility, enabling, focus, z-order and placement update the node first and reach
 * the native window only when hwnd_ is non-zero.
 */
#pragma once
// The Window members of every form and control, over the engine's record of it.
#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/vbnum.h"
#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsNode.h"

namespace tarnwick::forms {

template <class Interface>
class FormsWindow : public Interface, public FormsNode {
 public:
  FormsWindow(FormsEngine& engine, std::u16string className, bool windowless, FormsForm* form,
              std::u16string name, int32_t index)
      : FormsNode(engine, std::move(className), windowless),
        form_(form),
        name_(std::move(name)),
        index_(index) {}

  platform::ui::Window* AsWindow() override { return this; }
  FormsForm* OwningForm() override { return form_; }

  platform::ui::WindowHandle hWnd() const override { return hwnd_; }
  std::u16string Name() const override { return name_; }
  int32_t Index() const override { return index_; }
  // The container is the parent node's window; no parent, or a parent whose AsWindow gives null,
  // yields null.
  platform::ui::Window* Container() const override { return parent ? parent->AsWindow() : nullptr; }
  platform::ui::Form& ParentForm() override;
  std::vector<platform::ui::Window*> Children() const override {
    std::vector<platform::ui::Window*> out;
    // Only children that are windows are returned; nodes whose AsWindow is null are skipped.
    for (auto* c : children)
      if (auto* w = c->AsWindow()) out.push_back(w);
    return out;
  }

  double Left() const override { return FromPx(rect.left); }
  double Top() const override { return FromPx(rect.top); }
  double Width() const override { return FromPx(rect.Width()); }
  double Height() const override { return FromPx(rect.Height()); }
  // Each setter calls Move with the current values of the earlier coordinates, so SetHeight keeps
  // left, top and width and changes only the height.
  void SetLeft(double v) override { Move(v); }
  void SetTop(double v) override { Move(Left(), v); }
  void SetWidth(double v) override { Move(Left(), Top(), v); }
  void SetHeight(double v) override { Move(Left(), Top(), Width(), v); }
  void Move(double left, std::optional<double> top = std::nullopt, std::optional<double> width = std::nullopt,
            std::optional<double> height = std::nullopt) override {
    // An omitted top, width or height keeps the current pixel value, and negative sizes clamp to
    // 0. In a pixel-scaled container, Move(30) on a 100x40 window at 10,10 gives 30,10 to 130,50.
    platform::ui::PixelRect r = rect;
    r.left = ToPx(left);
    r.top = top ? ToPx(*top) : rect.top;
    r.right = r.left + (width ? std::max(0, ToPx(*width)) : rect.Width());
    r.bottom = r.top + (height ? std::max(0, ToPx(*height)) : rect.Height());
    SetPixelRect(r);
  }
  platform::ui::ScaleMode GetScaleMode() const override { return scaleMode_; }
  void SetScaleMode(platform::ui::ScaleMode mode) override { scaleMode_ = mode; }
  double ScaleWidth() const override { return OwnScale(ClientSize().Width()); }
  double ScaleHeight() const override { return OwnScale(ClientSize().Height()); }
  platform::ui::PixelRect ScreenRect() const override { return FormsNode::ScreenRect(); }

  bool Visible() const override { return visible; }
  void SetVisible(bool v) override {
    // Hiding also reports the node to the engine through NodeGoingAway, after the native window,
    // if any, is hidden.
    visible = v;
    if (hwnd_ != 0) engine_.native().Show(hwnd_, v);
    if (!v) engine_.NodeGoingAway(*this);
  }
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool v) override {
    // Disabling reports the node to the engine the same way hiding does.
    enabled = v;
    if (hwnd_ != 0) engine_.native().Enable(hwnd_, v);
    if (!v) engine_.NodeGoingAway(*this);
  }

  void SetFocus() override {
    // All four conditions must hold: a type that can take the focus, shown, enabled and a native
    // handle; otherwise an invalid-procedure-call PlatformError is thrown.
    if (!CanTakeFocus() || !IsShown() || !enabled || hwnd_ == 0)
      throw PlatformError(kErrInvalidArgument, "Invalid procedure call: the window cannot take the focus");
    engine_.native().SetFocus(hwnd_);
  }
  bool HasFocus() const { return hwnd_ != 0 && engine_.native().GetFocus() == hwnd_; }
  int32_t TabIndex() const override { return tabIndex_; }
  void SetTabIndex(int32_t v) override { tabIndex_ = v; }
  bool TabStop() const override { return tabStop_; }
  void SetTabStop(bool v) override { tabStop_ = v; }

  platform::ColorRef BackColor() const override { return backColor_; }
  void SetBackColor(platform::ColorRef c) override { backColor_ = c; }
  platform::ColorRef ForeColor() const override { return foreColor_; }
  void SetForeColor(platform::ColorRef c) override { foreColor_ = c; }
  platform::Font GetFont() const override { return font_; }
  void SetFont(const platform::Font& f) override { font_ = f; }

  platform::ui::MousePointer GetMousePointer() const override { return pointer_; }
  void SetMousePointer(platform::ui::MousePointer p) override { pointer_ = p; }
  void SetMouseIcon(std::optional<platform::ui::CursorImage> icon) override { icon_ = std::move(icon); }

  std::u16string Tag() const override { return tag_; }
  void SetTag(std::u16string_view tag) override { tag_ = tag; }
  std::u16string ToolTipText() const override { return toolTip_; }
  void SetToolTipText(std::u16string_view text) override { toolTip_ = text; }

  void ZOrder(int32_t position) override {
    // Position 0 brings the window to the front and any other value sends it to the back. The node
    // is erased from its parent's children before being reinserted, so it appears there once.
    bool front = position == 0;
    if (parent != nullptr) {
      std::erase(parent->children, static_cast<FormsNode*>(this));
      if (front)
        parent->children.insert(parent->children.begin(), this);
      else
        parent->children.push_back(this);
    }
    if (hwnd_ != 0) engine_.native().ZOrder(hwnd_, front);
  }
  void Refresh() override {
    // Only the Paint event is raised; with no handler set nothing happens.
    if (this->events.Paint) this->events.Paint();
  }

  // Pixels of the container's scale, and of the window's own scale.
  platform::ui::ScaleMode ContainerScale() const {
    // A node whose parent is absent or not a window measures its place in twips.
    if (parent != nullptr)
      if (auto* w = parent->AsWindow()) return w->GetScaleMode();
    return platform::ui::ScaleMode::kTwips;
  }
  double FromPx(int32_t px) const {
    // Only kPixels passes the value through; any other container mode goes through the engine's
    // twip conversion.
    return ContainerScale() == platform::ui::ScaleMode::kPixels ? px : engine_.Twips(px);
  }
  int32_t ToPx(double v) const {
    return ContainerScale() == platform::ui::ScaleMode::kPixels ? ToInt32(v) : engine_.Pixels(v);
  }
  double OwnScaleOf(int32_t px) const override { return OwnScale(px); }
  // Uses the window's own scale mode rather than the container's, for ScaleWidth and ScaleHeight.
  double OwnScale(int32_t px) const {
    return scaleMode_ == platform::ui::ScaleMode::kPixels ? px : engine_.Twips(px);
  }
  float OwnScaleF(int32_t px) const { return static_cast<float>(OwnScale(px)); }

  // Every change of place or size comes here; a change of size raises Resize.
  virtual void SetPixelRect(const platform::ui::PixelRect& r) {
    // Size change is judged before rect is overwritten, so a pure move raises no Resize.
    bool resized = r.Width() != rect.Width() || r.Height() != rect.Height();
    rect = r;
    if (hwnd_ != 0) engine_.native().Move(hwnd_, r);
    if (resized) {
      // OnResized runs before the Resize handlers, so an override such as the user control's kept
      // image has its new size before they draw.
      OnResized();
      if (this->events.Resize) this->events.Resize();
    }
  }
  virtual void OnResized() {}
  void Place(const platform::ui::PixelRect& r) override { SetPixelRect(r); }

 protected:
  FormsForm* form_;
  std::u16string name_;
  int32_t index_;
  // Defaults to twips, so ScaleWidth and ScaleHeight report twips until the mode is set to
  // kPixels.
  platform::ui::ScaleMode scaleMode_ = platform::ui::ScaleMode::kTwips;
  int32_t tabIndex_ = 0;
  bool tabStop_ = true;
  platform::ColorRef backColor_ = static_cast<platform::ColorRef>(0x8000000F);  // button face
  platform::ColorRef foreColor_ = static_cast<platform::ColorRef>(0x80000012);  // button text
  platform::Font font_;
  platform::ui::MousePointer pointer_ = platform::ui::MousePointer::kDefault;
  std::optional<platform::ui::CursorImage> icon_;
  std::u16string tag_;
  std::u16string toolTip_;
};

}  // namespace tarnwick::forms
