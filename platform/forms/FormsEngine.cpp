/*
 * Keeps forms by lower-cased name and owns them. It also keeps the loaded forms in loading order
 * and maps native handles to nodes. Register and Unregister create and destroy native windows
 * while keeping the parent/children links, the load order and the handle map in step. Nodes
 * destroyed during input wait in buried_ until a deferred callback frees them. TabMove and
 * AccessKey pick the next native focus from a form's TabOrder.
 */
#include "platform/forms/FormsEngine.h"

#include <algorithm>

#include "base/text.h"
#include "base/vbnum.h"
#include "platform/forms/FormsWidgets.h"

namespace tarnwick::forms {

using namespace platform::ui;

FormsEngine::FormsEngine(NativeWindows& native) : native_(native) {}

FormsEngine::~FormsEngine() { DestroyAll(); }

void FormsEngine::DestroyAll() {
  // Forms first: their controls unregister themselves.
  forms_.clear();
  // Clearing buried_ after the forms also frees the controls that the forms' destructors have just
  // buried.
  buried_.clear();
}

// There are 1440 twips in an inch, so at 96 dpi 15 twips is 1 pixel and 1440 twips is 96 pixels.
int32_t FormsEngine::Pixels(double twips) const { return ToInt32(twips * native_.Dpi() / 1440.0); }

Form& FormsEngine::GetForm(std::u16string_view name) {
  // Names compare without case, so "Main" and "MAIN" are one form. The form keeps the casing of
  // its first request as its name.
  std::u16string key = LCase(name);
  auto it = forms_.find(key);
  if (it == forms_.end())
    it = forms_.emplace(key, std::make_unique<FormsForm>(*this, std::u16string(name))).first;
  return *it->second;
}

Form* FormsEngine::FindForm(std::u16string_view name) const {
  auto it = forms_.find(LCase(name));
  return it == forms_.end() ? nullptr : it->second.get();
}

std::vector<Form*> FormsEngine::LoadedForms() const {
  std::vector<Form*> out;
  // A form enters loadOrder_ only when registered (loaded) and leaves it when unregistered, so
  // this lists exactly the loaded forms.
  for (FormsForm* f : loadOrder_) out.push_back(f);
  return out;
}

FormsNode* FormsEngine::NodeOf(WindowHandle hwnd) const {
  auto it = nodes_.find(hwnd);
  return it == nodes_.end() ? nullptr : it->second;
}

Window* FormsEngine::FromHandle(WindowHandle hwnd) const {
  FormsNode* n = NodeOf(hwnd);
  return n ? n->AsWindow() : nullptr;
}

void FormsEngine::Register(FormsNode& node, FormsNode* parent) {
  node.parent = parent;
  // A new child goes in front of its existing siblings.
  if (parent) parent->children.insert(parent->children.begin(), &node);
  // Windowless nodes get no native window and no entry in nodes_.
  if (!node.windowless()) {
    node.hwnd_ = native_.Create(node, parent ? parent->handle() : 0, node.className(), node.caption,
                                node.rect, node.visible);
    nodes_[node.hwnd_] = &node;
    // The native window starts enabled, so a disabled node's window is disabled afterwards.
    if (!node.enabled) native_.Enable(node.hwnd_, false);
  }
  if (auto* f = dynamic_cast<FormsForm*>(&node);
      f && std::find(loadOrder_.begin(), loadOrder_.end(), f) == loadOrder_.end())
    loadOrder_.push_back(f);
}

void FormsEngine::Unregister(FormsNode& node) {
  if (node.hwnd_ != 0) {
    native_.Destroy(node.hwnd_);
    nodes_.erase(node.hwnd_);
  }
  NodeGoingAway(node);
  if (node.parent) std::erase(node.parent->children, &node);
  node.parent = nullptr;
  // With the handle reset to 0, a second Unregister destroys no native window.
  node.hwnd_ = 0;
  if (auto* f = dynamic_cast<FormsForm*>(&node)) std::erase(loadOrder_, f);
}

void FormsEngine::NodeGoingAway(FormsNode& node) {
  // The walk climbs from each form's remembered focus through its parents. If the node is that
  // control or one of its ancestors, the memory is cleared. For example, unregistering a frame
  // clears a lastFocus that is a text field inside it.
  for (FormsForm* f : loadOrder_)
    for (FormsNode* n = f->lastFocus; n != nullptr; n = n->parent)
      if (n == &node) {
        f->lastFocus = nullptr;
        break;
      }
}

void FormsEngine::Bury(std::unique_ptr<FormsNode> node) {
  buried_.push_back(std::move(node));
  // Only one deferred callback is queued at a time; it frees everything buried before it runs.
  if (burialPending_) return;
  burialPending_ = true;
  native_.Defer([this] {
    burialPending_ = false;
    buried_.clear();
  });
}

void FormsEngine::TabMove(bool backwards) {
  FormsNode* focused = NodeOf(native_.GetFocus());
  FormsForm* form = focused ? focused->OwningForm() : nullptr;
  // When the focus is on no node, the foreground form is used.
  if (form == nullptr) form = dynamic_cast<FormsForm*>(NodeOf(native_.Foreground()));
  if (form == nullptr) return;
  std::vector<FormsNode*> order = form->TabOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), focused);
  size_t pos;
  if (it == order.end()) {
    // When the focused window is not in the order (for example the form itself), forward goes to
    // the first control and backward to the last.
    pos = backwards ? order.size() - 1 : 0;
  } else {
    size_t cur = static_cast<size_t>(it - order.begin());
    // Moves wrap around. With 3 controls, forward from index 2 gives 0, and backward from 0 gives
    // (0 + 3 - 1) % 3 = 2.
    pos = backwards ? (cur + order.size() - 1) % order.size() : (cur + 1) % order.size();
  }
  native_.SetFocus(order[pos]->handle());
}

bool FormsEngine::AccessKey(FormsForm& form, char16_t key) {
  std::vector<FormsNode*> order = form.TabOrder();
  for (Window* w : form.Controls()) {
    auto* n = dynamic_cast<FormsNode*>(w);
    // Controls are tried in creation order and the first match wins. The upper-cased access key
    // must equal key exactly as passed.
    if (n == nullptr || !n->IsShown() || !n->enabled || UpperChar(n->AccessKey()) != key) continue;
    if (auto* uc = dynamic_cast<FormsUserControl*>(n)) {
      if (uc->CanTakeFocus()) native_.SetFocus(uc->handle());
      if (uc->AccessKeyPress) uc->AccessKeyPress(static_cast<int16_t>(key));
    } else {
      // A label gives the focus to the control after it in tab order.
      FormsNode* next = nullptr;
      // The target is the tab stop with the smallest TabIndex above the label's. For a label at 3
      // with stops at 5 and 4, that is 4.
      for (FormsNode* o : order)
        if (o->AsWindow()->TabIndex() > w->TabIndex() &&
            (next == nullptr || o->AsWindow()->TabIndex() < next->AsWindow()->TabIndex()))
          next = o;
      if (next) native_.SetFocus(next->handle());
    }
    // The key counts as handled even when no control took the focus.
    return true;
  }
  return false;
}

}  // namespace tarnwick::forms
