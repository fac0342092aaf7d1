#include "platform/forms/LayoutCheck.h"

#include <algorithm>

#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/forms/FormDescription.h"
#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsFrame.h"
#include "platform/forms/FormsLabel.h"
#include "platform/forms/FormsUserControl.h"

namespace tarnwick::forms {

namespace ui = platform::ui;

namespace {

// Room a user control's face takes beside its caption: its edges, two pixels a side.
constexpr int32_t kFaceMargin = 4;
// A frame's caption starts this far in and keeps a pixel from the far edge (FormsFrame::Paint).
constexpr int32_t kFrameCaptionInset = 6 + 2 + 2;

std::string NameOf(const FormsNode& node) {
  const ui::Window* w = const_cast<FormsNode&>(node).AsWindow();
  if (!w) return ToUtf8(node.className());
  std::string name = ToUtf8(w->Name());
  if (w->Index() >= 0) name += "(" + std::to_string(w->Index()) + ")";
  return name;
}

// Lines, shapes and images are drawn on their container, under its controls, and may cross them.
bool Decoration(const FormsNode& node) {
  const std::u16string& c = node.className();
  return c == u"Line" || c == u"Shape" || c == u"Image";
}

// Two controls cover part of one another beyond a joint: a strip as thin as `joint` along their
// edges is a shared border (a tab strip set on its panel's edge, picture cells sharing their lines).
bool Overlap(const ui::PixelRect& a, const ui::PixelRect& b, int32_t joint) {
  const int32_t wide = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int32_t high = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return wide > joint && high > joint;
}

bool Holds(const ui::PixelRect& outer, const ui::PixelRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

class Checker {
 public:
  Checker(const platform::Canvas& canvas, int32_t dpi, std::vector<std::string>& faults)
      : canvas_(canvas), joint_(ScaledPixels(2, dpi) + 1), faults_(faults) {}

  void Container(const FormsNode& holder) {
    // A user control's own parts are laid out by its code; the controls a window's description put
    // in it (a panel's fields and buttons) are the window's, and count among themselves.
    const bool userControl = dynamic_cast<const FormsUserControl*>(&holder) != nullptr;
    std::vector<const FormsNode*> shown;
    for (const FormsNode* child : holder.children)
      if (child->visible && !Decoration(*child) && child->rect.Width() > 0 && child->rect.Height() > 0 &&
          !(userControl && child->nameScope == &holder))
        shown.push_back(child);
    std::vector<bool> backdrop(shown.size(), false);
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = 0; j < shown.size(); ++j)
        if (i != j && Holds(shown[i]->rect, shown[j]->rect) && shown[i]->rect != shown[j]->rect)
          backdrop[i] = true;
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        if (backdrop[i] || backdrop[j] || shown[i]->floating || shown[j]->floating) continue;
        const ui::PixelRect& a = shown[i]->rect;
        const ui::PixelRect& b = shown[j]->rect;
        if (Overlap(a, b, joint_)) faults_.push_back(NameOf(*shown[i]) + " overlaps " + NameOf(*shown[j]));
      }
    }
    for (const FormsNode* child : shown) {
      Caption(*child);
      Container(*child);
    }
  }

 private:
  void Caption(const FormsNode& node) {
    if (const auto* label = dynamic_cast<const FormsLabel*>(&node)) {
      if (label->WordWrap() || label->caption.empty()) return;
      Fits(node, label->caption, const_cast<FormsLabel*>(label)->GetFont(), 0, 0);
    } else if (const auto* frame = dynamic_cast<const FormsFrame*>(&node)) {
      if (frame->caption.empty()) return;
      Fits(node, frame->caption, const_cast<FormsFrame*>(frame)->GetFont(), kFrameCaptionInset, -1);
    } else if (const auto* uc = dynamic_cast<const FormsUserControl*>(&node)) {
      auto& control = const_cast<FormsUserControl&>(*uc);
      ui::PropertyBag bag;
      // Read as the control would save itself, without marking its properties saved.
      if (control.WriteProperties) control.WriteProperties(bag);
      const std::u16string text = bag.Read<std::u16string>(u"Caption", u"");
      if (text.empty()) return;
      Fits(node, text, bag.Read<platform::Font>(u"Font", control.Ambient().font), kFaceMargin, kFaceMargin);
    }
  }

  // margin_y < 0: only the width counts (a frame's caption stands on its edge).
  void Fits(const FormsNode& node, std::u16string_view caption, const platform::Font& font, int32_t margin_x,
            int32_t margin_y) {
    const std::u16string shown = platform::ParseAccessText(caption).text;
    int32_t width = 0, height = 0;
    for (const std::u16string& line : Split(shown, u"\n")) {
      const platform::SizeI size = canvas_.TextExtent(line, font);
      width = std::max(width, size.cx);
      height += size.cy;
    }
    const bool wide = width + margin_x > node.rect.Width();
    const bool tall = margin_y >= 0 && height + margin_y > node.rect.Height();
    if (!wide && !tall) return;
    faults_.push_back(NameOf(node) + " cuts off its caption \"" + ToUtf8(shown) + "\" (" +
                      std::to_string(width) + "x" + std::to_string(height) + " in " +
                      std::to_string(node.rect.Width()) + "x" + std::to_string(node.rect.Height()) + ")");
  }

  const platform::Canvas& canvas_;
  int32_t joint_;  // pixels: two at 96 dpi, scaled, and one for rounding
  std::vector<std::string>& faults_;
};

}  // namespace

std::vector<std::string> LayoutFaults(ui::Form& form, const platform::Canvas& canvas) {
  std::vector<std::string> faults;
  if (auto* node = dynamic_cast<FormsNode*>(&form))
    Checker(canvas, node->engine().Dpi(), faults).Container(*node);
  return faults;
}

}  // namespace tarnwick::forms
