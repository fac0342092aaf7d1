/*
 * A form owns its controls, timers, menus and image lists. Its controls hang in the engine's
 * parent/child tree, while ownership stays in the flat controls_ vector. LoadForm registers the
 * form and fires Load. Show loads it first and places it once per load. DoUnload lets QueryUnload
 * and Unload cancel, then destroys controls and unregisters the form, and removed controls go to
 * the engine's Bury. Control names are unique within a scope, either the form or the nearest user
 * control, and tab indices come from a counter that restarts at each unload.
 */
#include "platform/forms/FormsForm.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FacePaint.h"
#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsWidgets.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

FormsForm::FormsForm(FormsEngine& engine, std::u16string name)
    : FormsWindow(engine, u"ThunderRT6Form", false, this, name, -1) {
  caption = name;
  visible = false;
  rect = {0, 0, 320, 240};
}

FormsForm::~FormsForm() {
  // Only a loaded form has controls and a native window to remove; no unload events fire here.
  if (loaded_) {
    DestroyControls();
    engine_.Unregister(*this);
  }
}

PixelRect FormsForm::NonClient() const { return engine_.native().FrameOf(border_); }

void FormsForm::Activated(bool active) {
  if (!active) {
    if (Deactivate) Deactivate();
    return;
  }
  if (Activate) Activate();
  // Focus is restored only if the handle still maps back to that same node.
  if (lastFocus && engine_.NodeOf(lastFocus->handle()) == lastFocus)
    engine_.native().SetFocus(lastFocus->handle());
}

std::optional<platform::Picture> FormsForm::SmallIcon() const {
  // There is no icon before the form has a native window.
  return hwnd_ != 0 ? engine_.native().SmallIcon(hwnd_) : std::nullopt;
}

namespace {

// Where a window of width × height goes when it is centred on `area`, its owner's or the
// screen's rectangle.
PixelRect CentredOn(const PixelRect& area, int32_t width, int32_t height, const PixelRect& screen) {
  // An owner wholly off the screen (Word minimised) gives no place to centre on.
  const bool seen = area.left < screen.right && screen.left < area.right && area.top < screen.bottom &&
                    screen.top < area.bottom;
  // An empty owner rectangle or one that does not overlap the screen falls back to the screen.
  const PixelRect& on = seen && !area.IsEmpty() ? area : screen;
  int32_t x = on.left + (on.Width() - width) / 2;
  int32_t y = on.top + (on.Height() - height) / 2;
  // Kept on the screen; a window larger than it keeps its caption and left edge in view.
  x = std::max(screen.left, std::min(x, screen.right - width));
  y = std::max(screen.top, std::min(y, screen.bottom - height));
  return {x, y, x + width, y + height};
}

}  // namespace

void FormsForm::LoadForm() {
  if (loaded_) return;
  // loaded_ is set before Register and Load, so a LoadForm or Show called from inside Load returns
  // at once.
  loaded_ = true;
  shownSinceLoad_ = false;
  visible = false;
  engine_.Register(*this, nullptr);
  if (Load) Load();
}

void FormsForm::Show() {
  LoadForm();
  // The Load handler may have unloaded the form again.
  if (!loaded_) return;
  // Placement happens only on the first Show after each load, so a form hidden and shown again
  // keeps its position.
  if (!shownSinceLoad_) {
    shownSinceLoad_ = true;
    const PixelRect screen = engine_.native().ScreenBounds();
    PixelRect area = screen;
    if (startUp_ == StartUpPosition::kCenterOwner && ownerWindow_ != 0)
      area = engine_.native().WindowRect(ownerWindow_).value_or(screen);
    if (startUp_ != StartUpPosition::kManual)
      SetPixelRect(CentredOn(area, rect.Width(), rect.Height(), screen));
  }
  visible = true;
  engine_.native().Show(hwnd_, true);
  engine_.native().SetForeground(hwnd_);
}

void FormsForm::Hide() {
  if (!loaded_) return;
  FormsWindow::SetVisible(false);
  // A hidden foreground form keeps no focus.
  if (engine_.native().Foreground() == hwnd_) engine_.native().SetFocus(0);
}

void FormsForm::SetVisible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

// mode is 1 for an unload from code and 0 for the close box. A nonzero cancel from either handler
// keeps the form loaded and returns false. The form object stays in the engine and can be loaded
// again.
bool FormsForm::DoUnload(int16_t mode) {
  if (!loaded_) return true;
  int16_t cancel = 0;
  if (QueryUnload) QueryUnload(cancel, mode);
  if (cancel != 0) return false;
  if (Unload) Unload(cancel);
  if (cancel != 0) return false;
  DestroyControls();
  engine_.Unregister(*this);
  loaded_ = false;
  visible = false;
  lastFocus = nullptr;
  return true;
}

void FormsForm::DestroyNode(FormsNode* node) {
  // Children first, then the node; timers owned by it go too.
  std::vector<FormsNode*> kids = node->children;
  // The list is copied first because unregistering each child erases it from node->children.
  for (FormsNode* c : kids) DestroyNode(c);
  // Timers owned by the node go with it.
  std::erase_if(timers_, [&](const auto& t) { return t->owner() == node; });
  engine_.Unregister(*node);
  for (auto it = controls_.begin(); it != controls_.end(); ++it)
    if (it->get() == node) {
      // Burial keeps the control alive while a handler running on it finishes.
      engine_.Bury(std::move(*it));
      controls_.erase(it);
      break;
    }
}

void FormsForm::DestroyControls() {
  std::vector<FormsNode*> kids = children;
  for (FormsNode* c : kids) DestroyNode(c);
  timers_.clear();
  menus_.clear();
  imageLists_.clear();
  // This buries whatever controls_ still holds after the tree is destroyed.
  for (auto& c : controls_) engine_.Bury(std::move(c));
  controls_.clear();
  default_ = nullptr;
  // Restarting the counter makes a reloaded form's controls start at TabIndex 0.
  nextTab_ = 0;
}

FormsNode* FormsForm::ContainerNode(Window* container) {
  if (!loaded_) throw PlatformError(kErrInvalidArgument, "the form is not loaded");
  if (container == nullptr) return this;
  auto* node = dynamic_cast<FormsNode*>(container);
  // A container must belong to this form and have a native window, so windowless controls cannot
  // hold others.
  if (node == nullptr || node->OwningForm() != this || node->handle() == 0)
    throw PlatformError(kErrInvalidArgument, "the container is not a window of this form");
  return node;
}

const FormsNode* FormsForm::NameScope(FormsNode* holder, bool inFormScope) const {
  if (inFormScope) return this;
  const FormsNode* scope = holder;
  while (scope != this && dynamic_cast<const FormsUserControl*>(scope) == nullptr) scope = scope->parent;
  return scope;
}

void FormsForm::CheckName(std::u16string_view name, const FormsNode* scope, int32_t index) const {
  for (const auto& c : controls_) {
    Window* w = c->AsWindow();
    // Names clash within one scope, ignoring case, when the indices are equal or either is
    // negative. "Cmd" 0 and "Cmd" 1 can coexist, but "Cmd" -1 and "Cmd" 0 cannot.
    if (c->nameScope == scope && EqualsNoCase(w->Name(), name) &&
        (w->Index() == index || index < 0 || w->Index() < 0))
      throw PlatformError(kErrInvalidArgument, "a control of that name already exists");
  }
}

FormsNode& FormsForm::Adopt(std::unique_ptr<FormsNode> control, FormsNode* holder, const FormsNode* scope) {
  FormsNode& ref = *control;
  ref.nameScope = scope;
  Window* w = ref.AsWindow();
  // Tab indices follow creation order.
  w->SetTabIndex(nextTab_++);
  w->SetFont(font_);
  engine_.Register(ref, holder);
  controls_.push_back(std::move(control));
  return ref;
}

template <class T, class... Args>
T& FormsForm::AddControl(std::u16string_view name, Window* container, int32_t index, Args&&... args) {
  // The flag is cleared before anything can throw, so a failed add still uses up the request.
  const bool inFormScope = std::exchange(nextInFormScope_, false);
  FormsNode* holder = ContainerNode(container);
  const FormsNode* scope = NameScope(holder, inFormScope);
  CheckName(name, scope, index);
  auto control = std::make_unique<T>(engine_, this, std::u16string(name), index, std::forward<Args>(args)...);
  return static_cast<T&>(Adopt(std::move(control), holder, scope));
}

Label& FormsForm::AddLabel(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsLabel>(name, container, index);
}
PictureBox& FormsForm::AddPictureBox(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsPictureBox>(name, container, index);
}
ImageBox& FormsForm::AddImage(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsImageBox>(name, container, index);
}
Frame& FormsForm::AddFrame(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsFrame>(name, container, index);
}
Shape& FormsForm::AddShape(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsShape>(name, container, index);
}
Line& FormsForm::AddLine(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsLine>(name, container, index);
}
TextField& FormsForm::AddTextField(std::u16string_view name, bool multiLine, Window* container,
                                   int32_t index) {
  return AddControl<FormsTextField>(name, container, index, multiLine);
}
RichTextBox& FormsForm::AddRichTextBox(std::u16string_view name, Window* container, int32_t index) {
  const bool inFormScope = std::exchange(nextInFormScope_, false);
  FormsNode* holder = ContainerNode(container);
  const FormsNode* scope = NameScope(holder, inFormScope);
  CheckName(name, scope, index);
  // The native side builds this node. The cast to a reference throws std::bad_cast if the node's
  // window is not a RichTextBox.
  FormsNode& box = Adopt(engine_.native().NewRichTextBox(*this, std::u16string(name), index), holder, scope);
  return dynamic_cast<RichTextBox&>(*box.AsWindow());
}
ComboBox& FormsForm::AddComboBox(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsComboBox>(name, container, index);
}
ListBox& FormsForm::AddListBox(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsListBox>(name, container, index);
}
TreeView& FormsForm::AddTreeView(std::u16string_view name, Window* container, int32_t index) {
  return AddControl<FormsTreeView>(name, container, index);
}
UserControl& FormsForm::AddUserControl(std::u16string_view name, std::u16string_view className,
                                       Window* container, int32_t index) {
  return AddControl<FormsUserControl>(name, container, index, std::u16string(className));
}

ImageList& FormsForm::AddImageList(std::u16string_view name) {
  // The call only enforces that the form is loaded; the image list joins no tree. The same holds
  // in AddMenu.
  ContainerNode(nullptr);
  imageLists_.push_back(std::make_unique<FormsImageList>(std::u16string(name)));
  return *imageLists_.back();
}

Timer& FormsForm::AddTimer(std::u16string_view name, Window* container) {
  FormsNode* owner = ContainerNode(container);
  // A timer placed on a control is removed when that control is destroyed.
  timers_.push_back(std::make_unique<FormsTimer>(engine_, std::u16string(name), owner));
  return *timers_.back();
}

Menu& FormsForm::AddMenu(std::u16string_view name, std::u16string_view menuCaption) {
  ContainerNode(nullptr);
  menus_.push_back(std::make_unique<FormsMenu>(std::u16string(name), std::u16string(menuCaption)));
  return *menus_.back();
}

void FormsForm::RemoveControl(Window& control) {
  auto* node = dynamic_cast<FormsNode*>(&control);
  if (node == nullptr || node == this || node->OwningForm() != this)
    throw PlatformError(kErrInvalidArgument, "not a control of this form");
  if (default_ == &control) default_ = nullptr;
  DestroyNode(node);
}

Window* FormsForm::FindControl(std::u16string_view name, int32_t index) const {
  for (const auto& c : controls_) {
    FormsNode* s = c->parent;
    while (s != nullptr && s != this && dynamic_cast<FormsUserControl*>(s) == nullptr) s = s->parent;
    Window* w = c->AsWindow();
    if (s == this && EqualsNoCase(w->Name(), name) && w->Index() == index) return w;
  }
  return nullptr;
}

std::vector<Window*> FormsForm::Controls() const {
  std::vector<Window*> out;
  for (const auto& c : controls_) out.push_back(c->AsWindow());
  return out;
}

void FormsForm::PopupMenu(Menu& menu, double x, double y) {
  std::vector<PopupItem> items;
  std::vector<Menu*> shown;
  for (Menu* item : menu.Items())
    if (item->Visible()) {
      // Items with caption "-" are separators and cannot be picked. shown runs parallel to items,
      // so the picked number maps back to a menu.
      items.push_back({item->Name(), item->Caption(), item->Enabled() && item->Caption() != u"-"});
      shown.push_back(item);
    }
  // The coordinates are pixels in pixel scale mode and twips otherwise. They are then moved from
  // client to screen space.
  PixelPoint client{scaleMode_ == ScaleMode::kPixels ? ToInt32(x) : engine_.Pixels(x),
                    scaleMode_ == ScaleMode::kPixels ? ToInt32(y) : engine_.Pixels(y)};
  PixelPoint origin = ClientOrigin();
  int32_t pick =
      engine_.native().TrackPopupMenu(menu.Name(), items, {origin.x + client.x, origin.y + client.y});
  // A negative pick means the menu was dismissed.
  if (pick < 0 || pick >= static_cast<int32_t>(shown.size()) || !items[static_cast<size_t>(pick)].enabled)
    return;
  // The item may go away with its form inside its own Click; the event allows that.
  shown[static_cast<size_t>(pick)]->Click();
}

std::vector<FormsNode*> FormsForm::TabOrder() const {
  std::vector<FormsNode*> out;
  for (const auto& c : controls_)
    if (c->CanTakeFocus() && c->handle() != 0 && c->IsShown() && c->enabled && c->AsWindow()->TabStop())
      out.push_back(c.get());
  // A stable sort keeps creation order among equal TabIndex values.
  std::stable_sort(out.begin(), out.end(), [](FormsNode* a, FormsNode* b) {
    return a->AsWindow()->TabIndex() < b->AsWindow()->TabIndex();
  });
  return out;
}

void FormsForm::SetDefaultControl(Window* w) {
  Window* old = default_;
  default_ = w;
  // Both the old and the new control are told, so one stops and the other starts showing as
  // default; the same control is told twice.
  for (Window* c : {old, w})
    if (auto* uc = dynamic_cast<FormsUserControl*>(c); uc && uc->AmbientChanged)
      uc->AmbientChanged(u"DisplayAsDefault");
}

void FormsForm::NotifyAmbient(std::u16string_view property) {
  for (const auto& c : controls_)
    if (auto* uc = dynamic_cast<FormsUserControl*>(c.get()); uc && uc->AmbientChanged)
      uc->AmbientChanged(property);
}

void FormsForm::SetBackColor(platform::ColorRef c) {
  FormsWindow::SetBackColor(c);
  NotifyAmbient(u"BackColor");
}
void FormsForm::SetForeColor(platform::ColorRef c) {
  FormsWindow::SetForeColor(c);
  NotifyAmbient(u"ForeColor");
}
void FormsForm::SetFont(const platform::Font& f) {
  FormsWindow::SetFont(f);
  NotifyAmbient(u"Font");
}

void FormsForm::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  PixelRect nc = NonClient();
  s.FillRect({x, y, x + w, y + h}, FacePaint::Color(*this, backColor_));
  // The picture's corner sits at the client area's top-left.
  if (!picture_.IsEmpty()) s.DrawPicture(picture_, x + nc.left, y + nc.top);
  // A borderless form gets only its background and picture.
  if (border_ == BorderStyle::kNone) return;
  s.FillRect({x, y, x + w, y + nc.top},
             FacePaint::Color(*this, FacePaint::SysColor(platform::kColorBtnFace)));
  s.DrawEdge({x, y, x + w, y + h}, platform::kEdgeRaised, platform::kBfRect);
  bool active = engine_.native().Foreground() == hwnd_ && hwnd_ != 0;
  RectI bar{x + 3, y + 3, x + w - 3, y + nc.top - 1};
  s.GradientFillV(
      bar,
      FacePaint::Color(*this, FacePaint::SysColor(active ? platform::kColorActiveCaption
                                                         : platform::kColorInactiveCaption)),
      FacePaint::Color(*this, FacePaint::SysColor(active ? platform::kColorGradientActiveCaption
                                                         : platform::kColorGradientInactiveCaption)));
  int32_t textLeft = bar.left + 4;
  int32_t barHeight = bar.Height();
  std::optional<platform::Picture> smallIcon = SmallIcon();
  if (smallIcon && !smallIcon->IsEmpty()) {
    // The icon is drawn at 16×16, centred in the caption bar, and the text shifts right by 18
    // pixels.
    s.DrawPicture(*smallIcon, bar.left + 2, bar.top + (barHeight - 16) / 2, 16, 16);
    textLeft += 18;
  }
  // The close box, the only caption button of these windows.
  const PixelRect box = CloseBox();
  const RectI close{x + box.left, y + box.top, x + box.right, y + box.bottom};
  s.DrawEdge(close, platform::kEdgeRaised, platform::kBfRect | platform::kBfMiddle);
  platform::ColorRef ink = FacePaint::Color(*this, FacePaint::SysColor(platform::kColorBtnText));
  // Each stroke of the cross is two pixels wide, inset d from the box. For a 14-pixel box, d is 14
  // / 4 + 1 = 4.
  int32_t d = box.Height() / 4 + 1;
  for (int32_t t = 0; t < 2; ++t) {
    s.Line(close.left + d + t, close.top + d, close.right - d + t, close.bottom - d, ink);
    s.Line(close.right - d - 1 + t, close.top + d, close.left + d - 1 + t, close.bottom - d, ink);
  }
  platform::Font captionFont = font_;
  captionFont.bold = true;
  // The caption text is clipped just before the close box.
  s.DrawText(caption, {textLeft, bar.top, close.left - 2, bar.bottom}, captionFont,
             FacePaint::Color(*this, FacePaint::SysColor(active ? platform::kColorCaptionText
                                                                : platform::kColorInactiveCaptionText)),
             platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
}

PixelRect FormsForm::CloseBox() const {
  if (border_ == BorderStyle::kNone) return {};
  const PixelRect nc = NonClient();
  const PixelRect bar{3, 3, rect.Width() - 3, nc.top - 1};
  // With nc.top of 26, the bar runs from 3 to 25 (height 22). The box is 16 tall at top 6, and it
  // spans from the bar's right edge minus 20 to minus 2, which is 18 wide.
  const int32_t box = std::max(8, bar.Height() - 6);
  const int32_t top = bar.top + (bar.Height() - box) / 2;
  return {bar.right - 2 - box - 2, top, bar.right - 2, top + box};
}

intptr_t FormsForm::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == msg::kLButtonDown || message == msg::kLButtonUp) {
    // The pointer comes from the client area's corner; the box lies in the frame above it.
    const PixelRect nc = NonClient();
    // lParam holds the client x in its low 16 bits and y in its high 16 bits, both signed. Adding
    // the frame converts them to window coordinates, where CloseBox lies.
    const PixelPoint at{static_cast<int16_t>(lParam & 0xFFFF) + nc.left,
                        static_cast<int16_t>((lParam >> 16) & 0xFFFF) + nc.top};
    const bool onBox = CloseBox().Contains(at);
    if (message == msg::kLButtonDown) {
      // A press elsewhere clears any earlier press on the box.
      closePressed_ = onBox;
      if (onBox) return 0;
    } else if (closePressed_) {
      // A release closes the form only if both the press and the release were on the box. Either
      // way the release is swallowed once the press began there.
      closePressed_ = false;
      if (onBox) CloseByUser();
      return 0;
    }
  }
  return FormsNode::DefaultProc(message, wParam, lParam);
}

}  // namespace tarnwick::forms
