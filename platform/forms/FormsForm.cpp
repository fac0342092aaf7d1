#include "platform/sim/ui/SimForm.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/ui/SimRenderer.h"
#include "platform/sim/ui/SimWidgets.h"

namespace tarnwick::sim {

using namespace platform::ui;
using platform::RectI;

SimForm::SimForm(SimWindowSystem& system, std::u16string name)
    : SimWindow(system, u"ThunderRT6Form", false, this, name, -1) {
  caption = name;
  visible = false;
  rect = {0, 0, 320, 240};
}

SimForm::~SimForm() {
  if (loaded_) {
    DestroyControls();
    system_.Unregister(*this);
  }
}

PixelRect SimForm::NonClient() const {
  switch (border_) {
    case BorderStyle::kNone:
      return {};
    case BorderStyle::kFixedToolWindow:
    case BorderStyle::kSizableToolWindow:
      return {3, 22, 3, 3};
    default:
      return {3, 26, 3, 3};
  }
}

intptr_t SimForm::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return SimNode::DefaultProc(message, wParam, lParam);
}

void SimForm::LoadForm() {
  if (loaded_) return;
  loaded_ = true;
  shownSinceLoad_ = false;
  visible = false;
  system_.Register(*this, nullptr);
  if (Load) Load();
}

void SimForm::Show() {
  LoadForm();
  if (!loaded_) return;
  if (!shownSinceLoad_) {
    shownSinceLoad_ = true;
    PixelRect area = system_.ScreenBounds();
    if (startUp_ == StartUpPosition::kCenterOwner && owner_ != nullptr && owner_->hWnd() != 0)
      area = owner_->ScreenRect();
    if (startUp_ != StartUpPosition::kManual) {
      int32_t x = area.left + (area.Width() - rect.Width()) / 2;
      int32_t y = area.top + (area.Height() - rect.Height()) / 2;
      rect = {x, y, x + rect.Width(), y + rect.Height()};
    }
  }
  visible = true;
  system_.SetForegroundWindow(hwnd_);
}

void SimForm::Hide() {
  if (!loaded_) return;
  SimWindow::SetVisible(false);
  if (system_.GetForegroundWindow() == hwnd_) system_.SetFocusTo(nullptr);
}

void SimForm::SetVisible(bool v) {
  if (v)
    Show();
  else
    Hide();
}

bool SimForm::DoUnload(int16_t mode) {
  if (!loaded_) return true;
  int16_t cancel = 0;
  if (QueryUnload) QueryUnload(cancel, mode);
  if (cancel != 0) return false;
  if (Unload) Unload(cancel);
  if (cancel != 0) return false;
  DestroyControls();
  system_.Unregister(*this);
  loaded_ = false;
  visible = false;
  lastFocus = nullptr;
  return true;
}

void SimForm::DestroyNode(SimNode* node) {
  // Children first, then the node; timers owned by it go too.
  std::vector<SimNode*> kids = node->children;
  for (SimNode* c : kids) DestroyNode(c);
  std::erase_if(timers_, [&](const auto& t) { return t->owner() == node; });
  system_.Unregister(*node);
  for (auto it = controls_.begin(); it != controls_.end(); ++it)
    if (it->get() == node) {
      system_.Bury(std::move(*it));
      controls_.erase(it);
      break;
    }
}

void SimForm::DestroyControls() {
  std::vector<SimNode*> kids = children;
  for (SimNode* c : kids) DestroyNode(c);
  timers_.clear();
  menus_.clear();
  imageLists_.clear();
  for (auto& c : controls_) system_.Bury(std::move(c));
  controls_.clear();
  default_ = nullptr;
  nextTab_ = 0;
}

SimNode* SimForm::ContainerNode(Window* container) {
  if (!loaded_) throw PlatformError(kErrInvalidArgument, "the form is not loaded");
  if (container == nullptr) return this;
  auto* node = dynamic_cast<SimNode*>(container);
  if (node == nullptr || node->OwningForm() != this || node->handle() == 0)
    throw PlatformError(kErrInvalidArgument, "the container is not a window of this form");
  return node;
}

template <class T, class... Args>
T& SimForm::Place(std::u16string_view name, Window* container, int32_t index, Args&&... args) {
  SimNode* parent = ContainerNode(container);
  // Names are unique within the form or user control that holds the control.
  SimNode* scope = parent;
  while (scope != this && dynamic_cast<SimUserControl*>(scope) == nullptr) scope = scope->parent;
  for (const auto& c : controls_) {
    SimNode* s = c->parent;
    while (s != nullptr && s != this && dynamic_cast<SimUserControl*>(s) == nullptr) s = s->parent;
    Window* w = c->AsWindow();
    if (s == scope && EqualsNoCase(w->Name(), name) && (w->Index() == index || index < 0 || w->Index() < 0))
      throw PlatformError(kErrInvalidArgument, "a control of that name already exists");
  }
  auto control = std::make_unique<T>(system_, this, std::u16string(name), index, std::forward<Args>(args)...);
  T& ref = *control;
  ref.SetTabIndex(nextTab_++);
  ref.SetFont(font_);
  system_.Register(ref, parent);
  controls_.push_back(std::move(control));
  return ref;
}

Label& SimForm::AddLabel(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimLabel>(name, container, index);
}
PictureBox& SimForm::AddPictureBox(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimPictureBox>(name, container, index);
}
ImageBox& SimForm::AddImage(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimImageBox>(name, container, index);
}
Frame& SimForm::AddFrame(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimFrame>(name, container, index);
}
Shape& SimForm::AddShape(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimShape>(name, container, index);
}
Line& SimForm::AddLine(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimLine>(name, container, index);
}
TextField& SimForm::AddTextField(std::u16string_view name, bool multiLine, Window* container, int32_t index) {
  return Place<SimTextField>(name, container, index, multiLine);
}
RichTextBox& SimForm::AddRichTextBox(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimRichTextBox>(name, container, index);
}
ComboBox& SimForm::AddComboBox(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimComboBox>(name, container, index);
}
TreeView& SimForm::AddTreeView(std::u16string_view name, Window* container, int32_t index) {
  return Place<SimTreeView>(name, container, index);
}
UserControl& SimForm::AddUserControl(std::u16string_view name, std::u16string_view className,
                                     Window* container, int32_t index) {
  return Place<SimUserControl>(name, container, index, std::u16string(className));
}

ImageList& SimForm::AddImageList(std::u16string_view name) {
  ContainerNode(nullptr);
  imageLists_.push_back(std::make_unique<SimImageList>(std::u16string(name)));
  return *imageLists_.back();
}

Timer& SimForm::AddTimer(std::u16string_view name, Window* container) {
  SimNode* owner = ContainerNode(container);
  timers_.push_back(std::make_unique<SimTimer>(system_, std::u16string(name), owner));
  system_.AddTimer(*timers_.back());
  return *timers_.back();
}

Menu& SimForm::AddMenu(std::u16string_view name, std::u16string_view caption) {
  ContainerNode(nullptr);
  menus_.push_back(std::make_unique<SimMenu>(std::u16string(name), std::u16string(caption)));
  return *menus_.back();
}

void SimForm::RemoveControl(Window& control) {
  auto* node = dynamic_cast<SimNode*>(&control);
  if (node == nullptr || node == this || node->OwningForm() != this)
    throw PlatformError(kErrInvalidArgument, "not a control of this form");
  if (default_ == &control) default_ = nullptr;
  DestroyNode(node);
}

Window* SimForm::FindControl(std::u16string_view name, int32_t index) const {
  for (const auto& c : controls_) {
    SimNode* s = c->parent;
    while (s != nullptr && s != this && dynamic_cast<SimUserControl*>(s) == nullptr) s = s->parent;
    Window* w = c->AsWindow();
    if (s == this && EqualsNoCase(w->Name(), name) && w->Index() == index) return w;
  }
  return nullptr;
}

std::vector<Window*> SimForm::Controls() const {
  std::vector<Window*> out;
  for (const auto& c : controls_) out.push_back(c->AsWindow());
  return out;
}

Menu* SimForm::FindMenu(std::u16string_view name) const {
  for (const auto& m : menus_)
    if (SimMenu* found = m->Find(name)) return found;
  return nullptr;
}

void SimForm::PopupMenu(Menu& menu, double x, double y) {
  PopupRecord record;
  record.menu = menu.Name();
  for (Menu* item : menu.Items())
    if (item->Visible()) record.items.push_back(item->Caption());
  PixelPoint client{scaleMode_ == ScaleMode::kPixels ? ToInt32(x) : system_.Pixels(x),
                    scaleMode_ == ScaleMode::kPixels ? ToInt32(y) : system_.Pixels(y)};
  PixelPoint origin = ClientOrigin();
  record.screen = {origin.x + client.x, origin.y + client.y};
  std::optional<std::u16string> choice = system_.NextPopupChoice();
  Menu* picked = nullptr;
  if (choice) {
    for (Menu* item : menu.Items())
      if (EqualsNoCase(item->Name(), *choice) && item->Visible() && item->Enabled() &&
          item->Caption() != u"-")
        picked = item;
  }
  record.picked = picked ? picked->Name() : std::u16string();
  system_.RecordPopup(std::move(record));
  // A copy: the item may go away with its form inside its own Click.
  if (picked == nullptr) return;
  auto click = picked->Click;
  if (click) click();
}

std::vector<SimNode*> SimForm::TabOrder() const {
  std::vector<SimNode*> out;
  for (const auto& c : controls_)
    if (c->CanTakeFocus() && c->handle() != 0 && c->IsShown() && c->enabled && c->AsWindow()->TabStop())
      out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(), [](SimNode* a, SimNode* b) {
    return a->AsWindow()->TabIndex() < b->AsWindow()->TabIndex();
  });
  return out;
}

void SimForm::SetDefaultControl(Window* w) {
  Window* old = default_;
  default_ = w;
  for (Window* c : {old, w})
    if (auto* uc = dynamic_cast<SimUserControl*>(c); uc && uc->AmbientChanged)
      uc->AmbientChanged(u"DisplayAsDefault");
}

void SimForm::NotifyAmbient(std::u16string_view property) {
  for (const auto& c : controls_)
    if (auto* uc = dynamic_cast<SimUserControl*>(c.get()); uc && uc->AmbientChanged)
      uc->AmbientChanged(property);
}

void SimForm::SetBackColor(platform::ColorRef c) {
  SimWindow::SetBackColor(c);
  NotifyAmbient(u"BackColor");
}
void SimForm::SetForeColor(platform::ColorRef c) {
  SimWindow::SetForeColor(c);
  NotifyAmbient(u"ForeColor");
}
void SimForm::SetFont(const platform::Font& f) {
  SimWindow::SetFont(f);
  NotifyAmbient(u"Font");
}

void SimForm::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  PixelRect nc = NonClient();
  s.FillRect({x, y, x + w, y + h}, SimRenderer::Color(*this, backColor_));
  if (!picture_.IsEmpty()) s.DrawPicture(picture_, x + nc.left, y + nc.top);
  if (border_ == BorderStyle::kNone) return;
  s.FillRect({x, y, x + w, y + nc.top},
             SimRenderer::Color(*this, SimRenderer::SysColor(platform::kColorBtnFace)));
  s.DrawEdge({x, y, x + w, y + h}, platform::kEdgeRaised, platform::kBfRect);
  bool active = system_.GetForegroundWindow() == hwnd_ && hwnd_ != 0;
  RectI bar{x + 3, y + 3, x + w - 3, y + nc.top - 1};
  s.GradientFillV(
      bar,
      SimRenderer::Color(*this, SimRenderer::SysColor(active ? platform::kColorActiveCaption
                                                             : platform::kColorInactiveCaption)),
      SimRenderer::Color(*this, SimRenderer::SysColor(active ? platform::kColorGradientActiveCaption
                                                             : platform::kColorGradientInactiveCaption)));
  int32_t textLeft = bar.left + 4;
  int32_t barHeight = bar.Height();
  if (smallIcon && !smallIcon->IsEmpty()) {
    s.DrawPicture(*smallIcon, bar.left + 2, bar.top + (barHeight - 16) / 2, 16, 16);
    textLeft += 18;
  }
  // The close box, the only caption button of these windows.
  int32_t box = std::max(8, barHeight - 6);
  RectI close{bar.right - 2 - box - 2, bar.top + (barHeight - box) / 2, bar.right - 2,
              bar.top + (barHeight - box) / 2 + box};
  s.DrawEdge(close, platform::kEdgeRaised, platform::kBfRect | platform::kBfMiddle);
  platform::ColorRef ink = SimRenderer::Color(*this, SimRenderer::SysColor(platform::kColorBtnText));
  int32_t d = box / 4 + 1;
  for (int32_t t = 0; t < 2; ++t) {
    s.Line(close.left + d + t, close.top + d, close.right - d + t, close.bottom - d, ink);
    s.Line(close.right - d - 1 + t, close.top + d, close.left + d - 1 + t, close.bottom - d, ink);
  }
  platform::Font captionFont = font_;
  captionFont.bold = true;
  s.DrawText(caption, {textLeft, bar.top, close.left - 2, bar.bottom}, captionFont,
             SimRenderer::Color(*this, SimRenderer::SysColor(active ? platform::kColorCaptionText
                                                                    : platform::kColorInactiveCaptionText)),
             platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
}

}  // namespace tarnwick::sim
