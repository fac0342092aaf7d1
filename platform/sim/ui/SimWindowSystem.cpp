#include "platform/sim/ui/SimWindowSystem.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/sim/ui/SimForm.h"
#include "platform/sim/ui/SimRenderer.h"
#include "platform/sim/ui/SimWidgets.h"

namespace tarnwick::sim {

using namespace platform::ui;

namespace {
constexpr uint64_t kDoubleClickMs = 500;
constexpr int32_t kDoubleClickDistance = 4;
constexpr uint32_t kKeyUpFlag = 0x80;
constexpr uint32_t kInjectedFlag = 0x10;
constexpr uint32_t kAltFlag = 0x20;

// A foreign program's window.
class ForeignNode final : public SimNode {
 public:
  ForeignNode(SimWindowSystem& s, std::u16string cls) : SimNode(s, std::move(cls), false) {}
  bool CanTakeFocus() const override { return true; }
};

uint32_t DownMessage(int16_t button) {
  return button == kRightButton    ? msg::kRButtonDown
         : button == kMiddleButton ? msg::kMButtonDown
                                   : msg::kLButtonDown;
}
uint32_t UpMessage(int16_t button) {
  return button == kRightButton    ? msg::kRButtonUp
         : button == kMiddleButton ? msg::kMButtonUp
                                   : msg::kLButtonUp;
}
uint32_t DblMessage(int16_t button) {
  return button == kRightButton    ? msg::kRButtonDblClk
         : button == kMiddleButton ? msg::kMButtonDblClk
                                   : msg::kLButtonDblClk;
}
}  // namespace

// ---------------------------------------------------------------- construction

SimWindowSystem::SimWindowSystem(platform::Canvas* canvas, int32_t dpi, int32_t screenWidth,
                                 int32_t screenHeight)
    : canvas_(canvas), dpi_(dpi), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

SimWindowSystem::~SimWindowSystem() {
  // Forms first: their controls unregister themselves from the tables below.
  forms_.clear();
  buried_.clear();
  foreign_.clear();
}

int32_t SimWindowSystem::Pixels(double twips) const { return ToInt32(twips * dpi_ / 1440.0); }

Form& SimWindowSystem::GetForm(std::u16string_view name) {
  std::u16string key = LCase(name);
  auto it = forms_.find(key);
  if (it == forms_.end())
    it = forms_.emplace(key, std::make_unique<SimForm>(*this, std::u16string(name))).first;
  return *it->second;
}

Form* SimWindowSystem::FindForm(std::u16string_view name) const {
  auto it = forms_.find(LCase(name));
  return it == forms_.end() ? nullptr : it->second.get();
}

std::vector<Form*> SimWindowSystem::LoadedForms() const {
  std::vector<Form*> out;
  for (SimForm* f : loadOrder_) out.push_back(f);
  return out;
}

Window* SimWindowSystem::FromHandle(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n ? n->AsWindow() : nullptr;
}

SimNode* SimWindowSystem::Node(WindowHandle hwnd) const {
  auto it = nodes_.find(hwnd);
  return it == nodes_.end() ? nullptr : it->second;
}

SimForm* SimWindowSystem::FormOf(SimNode* node) const { return node ? node->OwningForm() : nullptr; }

WindowHandle SimWindowSystem::Register(SimNode& node, SimNode* parent) {
  node.parent = parent;
  if (parent)
    parent->children.insert(parent->children.begin(), &node);
  else
    topLevels_.insert(topLevels_.begin(), &node);
  if (!node.windowless()) {
    node.hwnd_ = nextHandle_;
    nextHandle_ += 4;
    nodes_[node.hwnd_] = &node;
  }
  if (auto* f = dynamic_cast<SimForm*>(&node);
      f && std::find(loadOrder_.begin(), loadOrder_.end(), f) == loadOrder_.end())
    loadOrder_.push_back(f);
  return node.hwnd_;
}

void SimWindowSystem::Unregister(SimNode& node) {
  NodeGoingAway(node);
  if (node.parent)
    std::erase(node.parent->children, &node);
  else
    std::erase(topLevels_, &node);
  node.parent = nullptr;
  if (node.hwnd_ != 0) {
    std::erase_if(hotkeys_, [&](const Hotkey& h) { return h.hwnd == node.hwnd_; });
    std::erase_if(posted_, [&](const Posted& p) { return p.hwnd == node.hwnd_; });
    nodes_.erase(node.hwnd_);
    repaints_.erase(node.hwnd_);
    if (foreground_ == node.hwnd_) foreground_ = 0;
    if (locked_ == node.hwnd_) locked_ = 0;
    if (lastDownWindow_ == node.hwnd_) lastDownWindow_ = 0;
    if (downWindow_ == node.hwnd_) downWindow_ = 0;
  }
  node.hwnd_ = 0;
  node.procs.clear();
  if (auto* f = dynamic_cast<SimForm*>(&node)) std::erase(loadOrder_, f);
}

void SimWindowSystem::NodeGoingAway(SimNode& node) {
  auto within = [&](WindowHandle h) {
    for (SimNode* n = Node(h); n != nullptr; n = n->parent)
      if (n == &node) return true;
    return false;
  };
  if (capture_ != 0 && within(capture_)) {
    capture_ = 0;
    autoCapture_ = false;
  }
  if (focus_ != 0 && within(focus_)) {
    SimNode* old = Node(focus_);
    focus_ = 0;
    if (old && old->AsWindow() && old != &node) SendMessage(old->handle(), msg::kKillFocus, 0, 0);
  }
  for (SimForm* f : loadOrder_)
    if (f->lastFocus != nullptr) {
      for (SimNode* n = f->lastFocus; n != nullptr; n = n->parent)
        if (n == &node) {
          f->lastFocus = nullptr;
          break;
        }
    }
}

void SimWindowSystem::Reparent(SimNode& node, SimNode* parent) {
  if (node.parent)
    std::erase(node.parent->children, &node);
  else
    std::erase(topLevels_, &node);
  node.parent = parent;
  if (parent)
    parent->children.insert(parent->children.begin(), &node);
  else
    topLevels_.insert(topLevels_.begin(), &node);
}

void SimWindowSystem::BringToFront(SimNode& node) {
  auto& list = node.parent ? node.parent->children : topLevels_;
  std::erase(list, &node);
  if (node.parent == nullptr && !node.topMost) {
    // Below every top-most window.
    auto it = std::find_if(list.begin(), list.end(), [](SimNode* n) { return !n->topMost; });
    list.insert(it, &node);
  } else {
    list.insert(list.begin(), &node);
  }
}

void SimWindowSystem::SendToBack(SimNode& node) {
  auto& list = node.parent ? node.parent->children : topLevels_;
  std::erase(list, &node);
  if (node.parent == nullptr && node.topMost) {
    auto it = std::find_if(list.begin(), list.end(), [](SimNode* n) { return !n->topMost; });
    list.insert(it, &node);
  } else {
    list.push_back(&node);
  }
}

// ---------------------------------------------------------------- clock and timers

void SimWindowSystem::AddTimer(SimTimer& timer) {
  timer.order = ++nextTimerOrder_;
  timers_.push_back(&timer);
  TimerChanged(timer);
}

void SimWindowSystem::RemoveTimer(SimTimer& timer) { std::erase(timers_, &timer); }

void SimWindowSystem::TimerChanged(SimTimer& timer) {
  if (timer.Running()) timer.due = now_ + static_cast<uint64_t>(timer.Interval());
}

void SimWindowSystem::RunDue() {
  Dispatch dispatch(*this);
  // Messages posted before now, then each timer that is due, in the order of its due time.
  std::deque<Posted> batch;
  batch.swap(posted_);
  for (const Posted& p : batch)
    if (Node(p.hwnd) != nullptr) SendMessage(p.hwnd, p.message, p.wParam, p.lParam);
  for (;;) {
    SimTimer* next = nullptr;
    for (SimTimer* t : timers_)
      if (t->Running() && !t->firing && t->due <= now_ &&
          (next == nullptr || t->due < next->due || (t->due == next->due && t->order < next->order)))
        next = t;
    if (next == nullptr) break;
    next->due = now_ + static_cast<uint64_t>(next->Interval());
    next->firing = true;
    // The timer may go away inside its own handler (its form unloads).
    uint64_t order = next->order;
    auto handler = next->OnTimer;
    if (handler) handler();
    for (SimTimer* t : timers_)
      if (t->order == order) t->firing = false;
  }
}

void SimWindowSystem::DoEvents() { RunDue(); }

void SimWindowSystem::Sleep(int32_t ms) {
  if (ms > 0) now_ += static_cast<uint64_t>(ms);
}

void SimWindowSystem::Advance(int32_t ms) {
  uint64_t target = now_ + static_cast<uint64_t>(std::max(0, ms));
  RunDue();
  for (;;) {
    uint64_t next = target + 1;
    for (SimTimer* t : timers_)
      if (t->Running() && !t->firing) next = std::min(next, t->due);
    if (next > target) break;
    now_ = std::max(now_, next);
    RunDue();
  }
  now_ = target;
  RunDue();
}

// ---------------------------------------------------------------- window procedures

intptr_t SimWindowSystem::RunProcFrom(SimNode& node, size_t position, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  if (position < node.procs.size()) {
    auto proc = node.procs[node.procs.size() - 1 - position].second;
    return proc(node.handle(), message, wParam, lParam);
  }
  return node.DefaultProc(message, wParam, lParam);
}

intptr_t SimWindowSystem::SendMessage(WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
  SimNode* node = Node(hwnd);
  if (node == nullptr) return 0;
  if (message == msg::kActivate && (wParam & 0xFFFF) != 0) SetForegroundWindow(hwnd);
  if (message == msg::kNcLButtonDown && wParam == static_cast<uintptr_t>(msg::kHtCaption)) {
    // Dragging by the caption: the window follows the pointer until the button is released.
    dragByCaption_ = hwnd;
    dragStart_ = cursor_;
    dragOrigin_ = {node->rect.left, node->rect.top};
  }
  // WM_SETICON with no icon removes it; an icon itself comes through SetSmallIcon.
  if (message == msg::kSetIcon && lParam == 0 && wParam == static_cast<uintptr_t>(msg::kIconSmall))
    node->smallIcon.reset();
  return RunProcFrom(*node, 0, message, wParam, lParam);
}

bool SimWindowSystem::PostMessage(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (Node(hwnd) == nullptr) return false;
  posted_.push_back({hwnd, message, wParam, lParam});
  return true;
}

int32_t SimWindowSystem::SetWindowProc(WindowHandle hwnd, WindowProc proc) {
  SimNode* node = Node(hwnd);
  if (node == nullptr || !proc) return 0;
  int32_t previous;
  if (node->procs.empty()) {
    // The window's own procedure gets an id too, so it can be called and put back.
    previous = nextProcId_++;
    procsById_[previous] = [this, hwnd](WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
      SimNode* n = Node(h == 0 ? hwnd : h);
      return n ? n->DefaultProc(m, w, l) : 0;
    };
    baseProc_[hwnd] = previous;
  } else {
    previous = node->procs.back().first;
  }
  int32_t id = nextProcId_++;
  procsById_[id] = proc;
  node->procs.emplace_back(id, std::move(proc));
  return previous;
}

int32_t SimWindowSystem::RestoreWindowProc(WindowHandle hwnd, int32_t procId) {
  SimNode* node = Node(hwnd);
  if (node == nullptr) return 0;
  int32_t current = node->procs.empty() ? baseProc_[hwnd] : node->procs.back().first;
  if (baseProc_.count(hwnd) && baseProc_[hwnd] == procId) {
    node->procs.clear();
    return current;
  }
  auto it =
      std::find_if(node->procs.begin(), node->procs.end(), [&](const auto& p) { return p.first == procId; });
  if (it != node->procs.end()) {
    node->procs.erase(it + 1, node->procs.end());
  } else if (auto known = procsById_.find(procId); known != procsById_.end()) {
    node->procs.emplace_back(procId, known->second);
  } else {
    return 0;
  }
  return current;
}

intptr_t SimWindowSystem::CallWindowProc(int32_t procId, WindowHandle hwnd, uint32_t message,
                                         uintptr_t wParam, intptr_t lParam) {
  auto it = procsById_.find(procId);
  if (it == procsById_.end()) return 0;
  auto proc = it->second;
  return proc(hwnd, message, wParam, lParam);
}

// ---------------------------------------------------------------- window manager

WindowHandle SimWindowSystem::FindWindow(std::u16string_view className, std::u16string_view caption) const {
  for (SimNode* n : topLevels_)
    if (n->handle() != 0 && EqualsNoCase(n->className(), className) &&
        (caption.empty() || n->caption == caption))
      return n->handle();
  return 0;
}

WindowHandle SimWindowSystem::GetParent(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return 0;
  if (n->parent) return n->parent->handle();
  if (SimForm* f = dynamic_cast<SimForm*>(n); f && f->Owner()) return f->Owner()->hWnd();
  return ownerOf_.count(hwnd) ? ownerOf_.at(hwnd) : 0;
}

std::u16string SimWindowSystem::GetClassName(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n ? n->className() : std::u16string();
}

std::u16string SimWindowSystem::GetWindowText(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n ? n->caption : std::u16string();
}

PixelRect SimWindowSystem::GetWindowRect(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  return n->ScreenRect();
}

bool SimWindowSystem::SetForegroundWindow(WindowHandle hwnd) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return false;
  while (n->parent) n = n->parent;
  if (foreground_ == n->handle()) return true;
  SimForm* old = dynamic_cast<SimForm*>(Node(foreground_));
  foreground_ = n->handle();
  BringToFront(*n);
  if (old && old->Deactivate) old->Deactivate();
  if (SimForm* f = dynamic_cast<SimForm*>(n)) {
    if (f->Activate) f->Activate();
    if (f->lastFocus && Node(f->lastFocus->handle()) == f->lastFocus) SetFocusTo(f->lastFocus);
  } else {
    SetFocusTo(n);
  }
  return true;
}

bool SimWindowSystem::MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool repaint) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return false;
  PixelRect r{x, y, x + std::max(0, width), y + std::max(0, height)};
  n->Place(r);
  if (repaint) UpdateWindow(hwnd);
  return true;
}

bool SimWindowSystem::SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y,
                                   int32_t cx, int32_t cy, uint32_t flags) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return false;
  if ((flags & kSwpNoMove) == 0 || (flags & kSwpNoSize) == 0) {
    PixelRect r = n->rect;
    int32_t nx = (flags & kSwpNoMove) ? r.left : x;
    int32_t ny = (flags & kSwpNoMove) ? r.top : y;
    int32_t w = (flags & kSwpNoSize) ? r.Width() : cx;
    int32_t h = (flags & kSwpNoSize) ? r.Height() : cy;
    MoveWindow(hwnd, nx, ny, w, h, false);
  }
  if ((flags & kSwpNoZOrder) == 0 && n->parent == nullptr) {
    if (insertAfter == kHwndTopmost) {
      n->topMost = true;
      n->exStyle |= kWsExTopmost;
      BringToFront(*n);
    } else if (insertAfter == kHwndNoTopmost) {
      n->topMost = false;
      n->exStyle &= ~kWsExTopmost;
      BringToFront(*n);
    } else if (insertAfter == kHwndTop) {
      BringToFront(*n);
    } else if (insertAfter == kHwndBottom) {
      SendToBack(*n);
    }
  }
  if (flags & kSwpShowWindow) n->visible = true;
  if (flags & kSwpHideWindow) n->visible = false;
  return true;
}

bool SimWindowSystem::IsTopMost(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n && n->topMost;
}

std::vector<WindowHandle> SimWindowSystem::ZOrder() const {
  std::vector<WindowHandle> out;
  for (SimNode* n : topLevels_)
    if (n->handle() != 0) out.push_back(n->handle());
  return out;
}

int32_t SimWindowSystem::GetWindowLong(WindowHandle hwnd, int32_t index) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return 0;
  if (index == kGwlStyle) return n->style;
  if (index == kGwlExStyle) return n->exStyle;
  return 0;
}

int32_t SimWindowSystem::SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return 0;
  int32_t old;
  if (index == kGwlStyle) {
    old = n->style;
    n->style = value;
  } else if (index == kGwlExStyle) {
    old = n->exStyle;
    n->exStyle = value;
    if ((value & kWsExLayered) == 0) n->layeredSet = false;
    n->topMost = (value & kWsExTopmost) != 0 || n->topMost;
  } else {
    return 0;
  }
  return old;
}

bool SimWindowSystem::SetLayeredWindowAttributes(WindowHandle hwnd, platform::ColorRef key, uint8_t alpha,
                                                 int32_t flags) {
  SimNode* n = Node(hwnd);
  if (n == nullptr || (n->exStyle & kWsExLayered) == 0) return false;
  n->layeredSet = true;
  n->layeredKey = key;
  n->layeredAlpha = alpha;
  n->layeredFlags = flags;
  return true;
}

void SimWindowSystem::SetSmallIcon(WindowHandle hwnd, std::optional<platform::Picture> icon) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  n->smallIcon = std::move(icon);
}

bool SimWindowSystem::LockWindowUpdate(WindowHandle hwnd) {
  if (hwnd == 0) {
    locked_ = 0;
    return true;
  }
  if (locked_ != 0 || Node(hwnd) == nullptr) return false;
  locked_ = hwnd;
  return true;
}

void SimWindowSystem::UpdateWindow(WindowHandle hwnd) {
  if (Node(hwnd) != nullptr) ++repaints_[hwnd];
}

int32_t SimWindowSystem::RepaintCount(WindowHandle hwnd) const {
  auto it = repaints_.find(hwnd);
  return it == repaints_.end() ? 0 : it->second;
}

WindowHandle SimWindowSystem::CreateForeignWindow(std::u16string_view className, std::u16string_view caption,
                                                  PixelRect screen) {
  auto node = std::make_unique<ForeignNode>(*this, std::u16string(className));
  node->caption = caption;
  node->rect = screen;
  WindowHandle h = Register(*node, nullptr);
  foreign_.push_back(std::move(node));
  SetForegroundWindow(h);
  return h;
}

void SimWindowSystem::DestroyForeignWindow(WindowHandle hwnd) {
  auto it =
      std::find_if(foreign_.begin(), foreign_.end(), [&](const auto& n) { return n->handle() == hwnd; });
  if (it == foreign_.end()) return;
  Unregister(**it);
  foreign_.erase(it);
}

// ---------------------------------------------------------------- focus

void SimWindowSystem::SetFocusTo(SimNode* node) {
  WindowHandle target = node ? node->handle() : 0;
  if (target == focus_) return;
  WindowHandle old = focus_;
  focus_ = target;
  if (old != 0) SendMessage(old, msg::kKillFocus, static_cast<uintptr_t>(target), 0);
  if (node != nullptr && focus_ == target) {
    SimNode* top = node;
    while (top->parent) top = top->parent;
    if (SimForm* f = dynamic_cast<SimForm*>(top); f && node != f) f->lastFocus = node;
    if (foreground_ != top->handle()) {
      foreground_ = top->handle();
      BringToFront(*top);
    }
    SendMessage(target, msg::kSetFocus, static_cast<uintptr_t>(old), 0);
  }
}

void SimWindowSystem::TabMove(bool backwards) {
  SimForm* form = FormOf(Node(focus_));
  if (form == nullptr) form = dynamic_cast<SimForm*>(Node(foreground_));
  if (form == nullptr) return;
  std::vector<SimNode*> order = form->TabOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), Node(focus_));
  size_t pos;
  if (it == order.end())
    pos = backwards ? order.size() - 1 : 0;
  else {
    size_t cur = static_cast<size_t>(it - order.begin());
    pos = backwards ? (cur + order.size() - 1) % order.size() : (cur + 1) % order.size();
  }
  SetFocusTo(order[pos]);
}

// ---------------------------------------------------------------- input

int16_t SimWindowSystem::ShiftState() const {
  int16_t s = 0;
  if (keys_[vk::kShift]) s |= kShiftMask;
  if (keys_[vk::kControl]) s |= kCtrlMask;
  if (keys_[vk::kMenu]) s |= kAltMask;
  return s;
}

int16_t SimWindowSystem::GetKeyState(int32_t virtualKey) const {
  if (virtualKey == 1) return (buttons_ & kLeftButton) ? -32768 : 0;
  if (virtualKey == 2) return (buttons_ & kRightButton) ? -32768 : 0;
  if (virtualKey == 4) return (buttons_ & kMiddleButton) ? -32768 : 0;
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return keys_[virtualKey] ? -32768 : 0;
}

void SimWindowSystem::SetCursorPos(PixelPoint p) { MoveMouse(p); }

WindowHandle SimWindowSystem::SetCapture(WindowHandle hwnd) {
  WindowHandle old = capture_;
  if (Node(hwnd) == nullptr) return old;
  capture_ = hwnd;
  autoCapture_ = false;
  return old;
}

void SimWindowSystem::ReleaseCapture() {
  capture_ = 0;
  autoCapture_ = false;
}

SimNode* SimWindowSystem::HitTest(SimNode& node, PixelPoint screen) const {
  for (SimNode* c : node.children) {
    if (c->windowless() || !c->visible) continue;
    if (c->ScreenRect().Contains(screen)) return HitTest(*c, screen);
  }
  return &node;
}

WindowHandle SimWindowSystem::WindowFromPoint(PixelPoint screen) const {
  for (SimNode* n : topLevels_) {
    if (n->windowless() || !n->visible || !n->ScreenRect().Contains(screen)) continue;
    SimNode* hit = HitTest(*n, screen);
    // The key colour of a layered window lets the pointer through where its background shows.
    if (hit == n && n->layeredSet && (n->layeredFlags & kLwaColorKey) != 0) {
      Window* w = n->AsWindow();
      if (w != nullptr && w->BackColor() == n->layeredKey) {
        bool overChild = false;
        for (SimNode* c : n->children)
          if (c->visible && c->ScreenRect().Contains(screen)) overChild = true;
        if (!overChild) continue;
      }
    }
    return hit->handle();
  }
  return 0;
}

PixelPoint SimWindowSystem::ScreenToClient(WindowHandle hwnd, PixelPoint p) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  PixelPoint o = n->ClientOrigin();
  return {p.x - o.x, p.y - o.y};
}

PixelPoint SimWindowSystem::ClientToScreen(WindowHandle hwnd, PixelPoint p) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  PixelPoint o = n->ClientOrigin();
  return {p.x + o.x, p.y + o.y};
}

MousePointer SimWindowSystem::CurrentCursor() const {
  SimNode* n = MouseTarget();
  for (; n != nullptr; n = n->parent)
    if (Window* w = n->AsWindow(); w && w->GetMousePointer() != MousePointer::kDefault)
      return w->GetMousePointer();
  return MousePointer::kDefault;
}

SimNode* SimWindowSystem::MouseTarget() const {
  if (capture_ != 0) return Node(capture_);
  return Node(WindowFromPoint(cursor_));
}

intptr_t SimWindowSystem::PackPoint(PixelPoint p) {
  return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(p.x))) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16));
}

intptr_t SimWindowSystem::RunHooks(int32_t type, uintptr_t wParam, intptr_t lParam) {
  for (const Hook& h : hooks_)
    if (h.type == type) {
      auto proc = h.proc;
      return proc(0, wParam, lParam);
    }
  return 0;
}

bool SimWindowSystem::FeedKeyboardHook(uintptr_t message, const KeyboardHookRecord& record) {
  KeyboardHookRecord copy = record;
  return RunHooks(kWhKeyboardLL, message, reinterpret_cast<intptr_t>(&copy)) != 0;
}

bool SimWindowSystem::FeedMouseHook(uintptr_t message, const MouseHookRecord& record) {
  MouseHookRecord copy = record;
  return RunHooks(kWhMouseLL, message, reinterpret_cast<intptr_t>(&copy)) != 0;
}

void SimWindowSystem::DeliverMouse(uint32_t message, int16_t button) {
  SimNode* target = MouseTarget();
  // Other programs' windows get the messages too (Word takes a click injected over it).
  if (target == nullptr) return;
  if (!target->enabled && capture_ == 0) return;
  PixelPoint client = ScreenToClient(target->handle(), cursor_);
  uintptr_t wParam = static_cast<uintptr_t>(buttons_);
  if (message == UpMessage(button)) {
    bool inside = target->ClientSize().Contains(client);
    if (inside && target->handle() == downWindow_ && !dblClickPending_) wParam |= 0x10000;
  }
  SendMessage(target->handle(), message, wParam, PackPoint(client));
}

void SimWindowSystem::MoveMouse(PixelPoint screen) {
  Dispatch dispatch(*this);
  MouseHookRecord rec{screen.x, screen.y, 0, 0, static_cast<uint32_t>(now_), 0};
  if (FeedMouseHook(msg::kMouseMove, rec)) return;
  cursor_ = screen;
  if (dragByCaption_ != 0) {
    if (SimNode* n = Node(dragByCaption_)) {
      PixelRect r = n->rect;
      int32_t x = dragOrigin_.x + screen.x - dragStart_.x;
      int32_t y = dragOrigin_.y + screen.y - dragStart_.y;
      MoveWindow(dragByCaption_, x, y, r.Width(), r.Height(), false);
    }
    return;
  }
  DeliverMouse(msg::kMouseMove, 0);
}

void SimWindowSystem::ButtonInput(int16_t button, bool down, bool injected) {
  Dispatch dispatch(*this);
  uint32_t message = down ? DownMessage(button) : UpMessage(button);
  MouseHookRecord rec{cursor_.x, cursor_.y, 0, injected ? 1u : 0u, static_cast<uint32_t>(now_), 0};
  if (FeedMouseHook(message, rec)) return;
  if (down) {
    buttons_ |= button;
    SimNode* target = MouseTarget();
    WindowHandle h = target ? target->handle() : 0;
    if (target != nullptr && target->parent == nullptr)
      SetForegroundWindow(h);
    else if (target != nullptr) {
      SimNode* top = target;
      while (top->parent) top = top->parent;
      if (top->handle() != foreground_) SetForegroundWindow(top->handle());
    }
    bool dbl = h != 0 && h == lastDownWindow_ && button == lastDownButton_ &&
               now_ - lastDownTime_ <= kDoubleClickMs &&
               std::abs(cursor_.x - lastDownPoint_.x) <= kDoubleClickDistance &&
               std::abs(cursor_.y - lastDownPoint_.y) <= kDoubleClickDistance && !dblClickPending_;
    if (target != nullptr && target->AsWindow() != nullptr && capture_ == 0) {
      // The forms engine keeps the mouse for the pressed window until the buttons are up.
      capture_ = h;
      autoCapture_ = true;
    }
    downWindow_ = h;
    if (dbl) {
      dblClickPending_ = true;
      lastDownWindow_ = 0;
      DeliverMouse(DblMessage(button), button);
    } else {
      dblClickPending_ = false;
      lastDownWindow_ = h;
      lastDownButton_ = button;
      lastDownTime_ = now_;
      lastDownPoint_ = cursor_;
      DeliverMouse(DownMessage(button), button);
    }
  } else {
    buttons_ &= static_cast<int16_t>(~button);
    if (dragByCaption_ != 0) {
      dragByCaption_ = 0;
      return;
    }
    DeliverMouse(UpMessage(button), button);
    dblClickPending_ = false;
    // The forms engine lets the capture go when the last button comes up, whoever took it.
    SimNode* holder = Node(capture_);
    if (buttons_ == 0 && (autoCapture_ || (holder != nullptr && holder->AsWindow() != nullptr))) {
      capture_ = 0;
      autoCapture_ = false;
    }
    if (buttons_ == 0) downWindow_ = 0;
  }
}

void SimWindowSystem::PressButton(int16_t button) { ButtonInput(button, true, false); }
void SimWindowSystem::ReleaseButton(int16_t button) { ButtonInput(button, false, false); }

void SimWindowSystem::Click(PixelPoint screen, int16_t button) {
  MoveMouse(screen);
  PressButton(button);
  ReleaseButton(button);
}

void SimWindowSystem::DoubleClick(PixelPoint screen, int16_t button) {
  Click(screen, button);
  Click(screen, button);
}

PixelPoint SimWindowSystem::CentreOf(const Window& w) const {
  PixelRect r = w.ScreenRect();
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

void SimWindowSystem::MouseEvent(uint32_t flags, int32_t dx, int32_t dy) {
  injected_.push_back({flags, dx, dy});
  if (dispatchDepth_ == 0) DeliverInjected();
}

void SimWindowSystem::DeliverInjected() {
  ++dispatchDepth_;
  while (!injected_.empty()) {
    Injected e = injected_.front();
    injected_.pop_front();
    if (e.flags & kMouseEventMove) MoveMouse({cursor_.x + e.dx, cursor_.y + e.dy});
    if (e.flags & kMouseEventLeftDown) ButtonInput(kLeftButton, true, true);
    if (e.flags & kMouseEventRightDown) ButtonInput(kRightButton, true, true);
    if (e.flags & kMouseEventMiddleDown) ButtonInput(kMiddleButton, true, true);
    if (e.flags & kMouseEventLeftUp) ButtonInput(kLeftButton, false, true);
    if (e.flags & kMouseEventRightUp) ButtonInput(kRightButton, false, true);
    if (e.flags & kMouseEventMiddleUp) ButtonInput(kMiddleButton, false, true);
  }
  --dispatchDepth_;
}

namespace {
// The character a key gives, 0 for none.
char16_t CharOf(int32_t vkCode, bool shift) {
  if (vkCode >= 'A' && vkCode <= 'Z') return static_cast<char16_t>(shift ? vkCode : vkCode + 32);
  if (vkCode >= '0' && vkCode <= '9' && !shift) return static_cast<char16_t>(vkCode);
  if (vkCode >= vk::kNumpad0 && vkCode <= vk::kNumpad0 + 9)
    return static_cast<char16_t>('0' + vkCode - vk::kNumpad0);
  switch (vkCode) {
    case vk::kSpace:
      return u' ';
    case vk::kReturn:
      return u'\r';
    case vk::kBack:
      return u'\b';
    case vk::kEscape:
      return 27;
    case vk::kOemPeriod:
      return shift ? u'>' : u'.';
    case vk::kOem5:
      return shift ? u'|' : u'\\';
    default:
      return 0;
  }
}
}  // namespace

void SimWindowSystem::DeliverKey(int32_t vkCode, bool down) {
  bool alt = keys_[vk::kMenu];
  uint32_t message = down ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
  WindowHandle target = focus_ != 0 ? focus_ : foreground_;
  SimNode* node = Node(target);
  if (node == nullptr) return;
  if (node->AsWindow() == nullptr) {
    foreignKeys_.push_back({target, message, vkCode});
    return;
  }
  bool ctrl = keys_[vk::kControl];
  if (down && vkCode == vk::kTab && !ctrl && !alt) {
    TabMove(keys_[vk::kShift]);
    return;
  }
  if (down && alt && !ctrl && ((vkCode >= 'A' && vkCode <= 'Z') || (vkCode >= '0' && vkCode <= '9'))) {
    // Access keys of the form.
    if (SimForm* form = FormOf(node)) {
      char16_t key = static_cast<char16_t>(vkCode);
      std::vector<SimNode*> order = form->TabOrder();
      for (Window* w : form->Controls()) {
        auto* n = dynamic_cast<SimNode*>(w);
        if (n == nullptr || !n->IsShown() || !n->enabled || UpperChar(n->AccessKey()) != key) continue;
        if (auto* uc = dynamic_cast<SimUserControl*>(n)) {
          if (uc->CanTakeFocus()) SetFocusTo(uc);
          if (uc->AccessKeyPress) uc->AccessKeyPress(static_cast<int16_t>(key));
        } else {
          // A label gives the focus to the control after it in tab order.
          SimNode* next = nullptr;
          for (SimNode* o : order)
            if (o->AsWindow()->TabIndex() > w->TabIndex() &&
                (next == nullptr || o->AsWindow()->TabIndex() < next->AsWindow()->TabIndex()))
              next = o;
          if (next) SetFocusTo(next);
        }
        return;
      }
    }
  }
  intptr_t swallowed = SendMessage(target, message, static_cast<uintptr_t>(vkCode), 0);
  (void)swallowed;
  if (down && !ctrl && !alt) {
    char16_t ch = CharOf(vkCode, keys_[vk::kShift]);
    if (ch != 0 && Node(target) != nullptr) SendMessage(target, msg::kChar, ch, 0);
  }
}

void SimWindowSystem::KeyInput(int32_t vkCode, bool down, bool injected) {
  Dispatch dispatch(*this);
  if (vkCode < 0 || vkCode > 255) return;
  bool alt = keys_[vk::kMenu] || vkCode == vk::kMenu || vkCode == vk::kLMenu || vkCode == vk::kRMenu;
  KeyboardHookRecord rec;
  rec.vkCode = static_cast<uint32_t>(vkCode);
  rec.flags = (down ? 0 : kKeyUpFlag) | (injected ? kInjectedFlag : 0) | (alt ? kAltFlag : 0);
  rec.time = static_cast<uint32_t>(now_);
  uintptr_t message = alt ? (down ? msg::kSysKeyDown : msg::kSysKeyUp) : (down ? msg::kKeyDown : msg::kKeyUp);
  if (FeedKeyboardHook(message, rec)) return;
  keys_[vkCode] = down;
  // The generic modifier keys follow their left and right keys.
  if (vkCode == vk::kLShift || vkCode == vk::kRShift)
    keys_[vk::kShift] = keys_[vk::kLShift] || keys_[vk::kRShift];
  if (vkCode == vk::kLControl || vkCode == vk::kRControl)
    keys_[vk::kControl] = keys_[vk::kLControl] || keys_[vk::kRControl];
  if (vkCode == vk::kLMenu || vkCode == vk::kRMenu) keys_[vk::kMenu] = keys_[vk::kLMenu] || keys_[vk::kRMenu];
  if (down) {
    int32_t mods = (keys_[vk::kMenu] ? kModAlt : 0) | (keys_[vk::kControl] ? kModControl : 0) |
                   (keys_[vk::kShift] ? kModShift : 0);
    for (const Hotkey& h : hotkeys_)
      if (h.vk == vkCode && h.modifiers == mods) {
        PostMessage(h.hwnd, msg::kHotkey, static_cast<uintptr_t>(h.id),
                    static_cast<intptr_t>(mods | (vkCode << 16)));
        RunDue();
        return;
      }
  }
  DeliverKey(vkCode, down);
}

void SimWindowSystem::KeyDown(int32_t virtualKey) { KeyInput(virtualKey, true, false); }
void SimWindowSystem::KeyUp(int32_t virtualKey) { KeyInput(virtualKey, false, false); }

void SimWindowSystem::PressKey(int32_t virtualKey, int16_t shift) {
  if (shift & kShiftMask) KeyDown(vk::kLShift);
  if (shift & kCtrlMask) KeyDown(vk::kLControl);
  if (shift & kAltMask) KeyDown(vk::kLMenu);
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  if (shift & kAltMask) KeyUp(vk::kLMenu);
  if (shift & kCtrlMask) KeyUp(vk::kLControl);
  if (shift & kShiftMask) KeyUp(vk::kLShift);
}

void SimWindowSystem::TypeText(std::u16string_view text) {
  Dispatch dispatch(*this);
  WindowHandle target = focus_ != 0 ? focus_ : foreground_;
  for (char16_t ch : text) {
    if (Node(target) == nullptr) return;
    SendMessage(target, msg::kChar, ch, 0);
  }
}

void SimWindowSystem::SendKeys(std::u16string_view keys) {
  static const std::pair<std::u16string_view, int32_t> kNames[] = {
      {u"TAB", vk::kTab},     {u"ENTER", vk::kReturn}, {u"ESC", vk::kEscape}, {u"LEFT", vk::kLeft},
      {u"RIGHT", vk::kRight}, {u"UP", vk::kUp},        {u"DOWN", vk::kDown},  {u"HOME", vk::kHome},
      {u"END", vk::kEnd},     {u"DEL", vk::kDelete},   {u"BS", vk::kBack},    {u"BACKSPACE", vk::kBack}};
  int16_t mods = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    char16_t c = keys[i];
    if (c == u'+') {
      mods |= kShiftMask;
      continue;
    }
    if (c == u'^') {
      mods |= kCtrlMask;
      continue;
    }
    if (c == u'%') {
      mods |= kAltMask;
      continue;
    }
    int32_t code = 0;
    if (c == u'{') {
      size_t end = keys.find(u'}', i + 1);
      if (end == std::u16string_view::npos) throw PlatformError(kErrInvalidArgument, "SendKeys: missing }");
      std::u16string name = UCase(keys.substr(i + 1, end - i - 1));
      for (auto& [n, v] : kNames)
        if (n == name) code = v;
      if (code == 0) throw PlatformError(kErrInvalidArgument, "SendKeys: unknown key");
      i = end;
    } else if (c >= u'a' && c <= u'z') {
      code = c - 32;
    } else if ((c >= u'A' && c <= u'Z')) {
      code = c;
      mods |= kShiftMask;
    } else if (c >= u'0' && c <= u'9') {
      code = c;
    } else if (c == u' ') {
      code = vk::kSpace;
    } else {
      TypeText(std::u16string(1, c));
      mods = 0;
      continue;
    }
    // Injected input: the hooks see it flagged.
    auto key = [&](int32_t v, bool down) { KeyInput(v, down, true); };
    if (mods & kShiftMask) key(vk::kLShift, true);
    if (mods & kCtrlMask) key(vk::kLControl, true);
    if (mods & kAltMask) key(vk::kLMenu, true);
    key(code, true);
    key(code, false);
    if (mods & kAltMask) key(vk::kLMenu, false);
    if (mods & kCtrlMask) key(vk::kLControl, false);
    if (mods & kShiftMask) key(vk::kLShift, false);
    mods = 0;
  }
}

// ---------------------------------------------------------------- hotkeys and hooks

bool SimWindowSystem::RegisterHotKey(WindowHandle hwnd, int32_t id, int32_t modifiers, int32_t virtualKey) {
  if (Node(hwnd) == nullptr) return false;
  for (const Hotkey& h : hotkeys_)
    if ((h.modifiers == modifiers && h.vk == virtualKey) || (h.hwnd == hwnd && h.id == id)) return false;
  hotkeys_.push_back({hwnd, id, modifiers, virtualKey});
  return true;
}

bool SimWindowSystem::UnregisterHotKey(WindowHandle hwnd, int32_t id) {
  auto before = hotkeys_.size();
  std::erase_if(hotkeys_, [&](const Hotkey& h) { return h.hwnd == hwnd && h.id == id; });
  return hotkeys_.size() != before;
}

int32_t SimWindowSystem::SetWindowsHookEx(int32_t type, HookProc proc) {
  if ((type != kWhKeyboardLL && type != kWhMouseLL) || !proc) return 0;
  int32_t handle = nextHook_++;
  hooks_.insert(hooks_.begin(), Hook{handle, type, std::move(proc)});
  return handle;
}

bool SimWindowSystem::UnhookWindowsHookEx(int32_t hook) {
  auto before = hooks_.size();
  std::erase_if(hooks_, [&](const Hook& h) { return h.handle == hook; });
  return hooks_.size() != before;
}

intptr_t SimWindowSystem::CallNextHookEx(int32_t hook, int32_t code, uintptr_t wParam, intptr_t lParam) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == hooks_.end()) return 0;
  int32_t type = it->type;
  for (++it; it != hooks_.end(); ++it)
    if (it->type == type) {
      auto proc = it->proc;
      return proc(code, wParam, lParam);
    }
  return 0;
}

// ---------------------------------------------------------------- dialogs

int32_t SimWindowSystem::MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) {
  int32_t answer;
  if (!msgAnswers_.empty()) {
    answer = msgAnswers_.front();
    msgAnswers_.pop_front();
  } else {
    static const int32_t kButtons[6][3] = {{kMbOk, 0, 0},
                                           {kMbOk, kMbCancel, 0},
                                           {kMbAbort, kMbRetry, kMbIgnore},
                                           {kMbYes, kMbNo, kMbCancel},
                                           {kMbYes, kMbNo, 0},
                                           {kMbRetry, kMbCancel, 0}};
    int32_t set = std::clamp(style & 0xF, 0, 5);
    int32_t def = (style & kMbDefaultButton3) ? 2 : (style & kMbDefaultButton2) ? 1 : 0;
    answer = kButtons[set][def] != 0 ? kButtons[set][def] : kButtons[set][0];
  }
  msgBoxes_.push_back({std::u16string(prompt), std::u16string(title), style, answer});
  return answer;
}

std::optional<std::u16string> SimWindowSystem::InputBox(std::u16string_view prompt, std::u16string_view title,
                                                        std::u16string_view defaultText) {
  std::optional<std::u16string> answer{std::u16string(defaultText)};
  if (!inputAnswers_.empty()) {
    answer = inputAnswers_.front();
    inputAnswers_.pop_front();
  }
  inputBoxes_.push_back({std::u16string(prompt), std::u16string(title), std::u16string(defaultText), answer});
  return answer;
}

std::optional<std::u16string> SimWindowSystem::NextPopupChoice() {
  if (popupChoices_.empty()) return std::nullopt;
  std::u16string c = popupChoices_.front();
  popupChoices_.pop_front();
  return c;
}

std::optional<std::optional<std::u16string>> SimWindowSystem::NextLabelEdit() {
  if (labelEdits_.empty()) return std::nullopt;
  auto c = labelEdits_.front();
  labelEdits_.pop_front();
  return c;
}

// ---------------------------------------------------------------- rendering

namespace {
SimNode& NodeOf(const Window& window) {
  auto* node = dynamic_cast<SimNode*>(const_cast<Window*>(&window));
  if (node == nullptr) throw PlatformError(kErrInvalidArgument, "not a window of this window system");
  return *node;
}
}  // namespace

platform::Image SimWindowSystem::RenderWindow(const Window& window) {
  if (canvas_ == nullptr) throw PlatformError(kErrObjectNotSet, "no canvas: windows cannot be rendered");
  return SimRenderer(*canvas_).Render(NodeOf(window));
}

void SimWindowSystem::SaveWindowPng(const Window& window, const std::filesystem::path& file) {
  if (canvas_ == nullptr) throw PlatformError(kErrObjectNotSet, "no canvas: windows cannot be rendered");
  SimRenderer(*canvas_).SavePng(NodeOf(window), file);
}

}  // namespace tarnwick::sim
