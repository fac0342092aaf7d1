/*
 * Simulates a window manager. It keeps SimNodes by handle, a parent/child tree, a z-ordered list
 * of top-level windows, focus and foreground handles, and a chain of subclass procedures for each
 * window. SendMessage runs at once, from the newest procedure down to the client's DefaultProc or
 * a foreign procedure; PostMessage queues a message until RunPosted. Dispatch objects count
 * nesting, and when the outermost one ends, Idle delivers injected input, runs deferred callbacks
 * and frees destroyed nodes. Destroy takes a window and its descendants out of every table but
 * keeps each node in buried_ until that Idle. Input, hotkeys, clock and dialogs come from parts_
 * and are told about focus changes, destruction and timers.
 */
#include "platform/sim/ui/SimWindowManager.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsForm.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/ui/SimClock.h"
#include "platform/sim/ui/SimDialogs.h"
#include "platform/sim/ui/SimHotkeys.h"
#include "platform/sim/ui/SimInput.h"
#include "platform/sim/ui/SimRichTextBox.h"

namespace tarnwick::sim {

using namespace platform::ui;

SimWindowManager::SimWindowManager(Screen screen, Parts parts)
    : screen_(screen), parts_(parts), defaultCodePage_(std::make_unique<SimCodePage>(936)) {}

SimWindowManager::~SimWindowManager() = default;

const platform::CodePage& SimWindowManager::codePage() const {
  // Falls back to the default code page while none has been set.
  return codePage_ ? *codePage_ : *defaultCodePage_;
}

SimNode* SimWindowManager::Node(WindowHandle hwnd) const {
  auto it = nodes_.find(hwnd);
  // Unknown or destroyed handles give null, and most methods below treat that as "do nothing".
  return it == nodes_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- the message loop

SimWindowManager::Dispatch::~Dispatch() {
  // Only the end of the outermost dispatch triggers Idle.
  if (--windows_.dispatchDepth_ == 0) windows_.Idle();
}

void SimWindowManager::Idle() {
  // The depth is raised while injected input is delivered, so Dispatches opened by that input do
  // not re-enter Idle.
  ++dispatchDepth_;
  parts_.input.DeliverInjected();
  --dispatchDepth_;
  std::vector<std::function<void()>> done;
  // Swapping first means callbacks deferred by these callbacks wait for the next Idle. buried_ is
  // cleared last, so a destroyed node outlives every handler still running on it.
  done.swap(deferred_);
  for (auto& f : done) f();
  buried_.clear();
}

void SimWindowManager::RunPosted() {
  std::deque<Posted> batch;
  // Messages posted by these handlers wait for the next RunPosted, and windows destroyed in the
  // meantime are skipped.
  batch.swap(posted_);
  for (const Posted& p : batch)
    if (Node(p.hwnd) != nullptr) SendMessage(p.hwnd, p.message, p.wParam, p.lParam);
}

// ---------------------------------------------------------------- native windows

WindowHandle SimWindowManager::NewNode(std::u16string_view className, forms::NativeClient* client,
                                       SimNode* parent) {
  // Handles go up in steps of 4. A new window goes at the front of its parent's children, or of
  // the top-level list.
  WindowHandle h = nextHandle_;
  nextHandle_ += 4;
  auto node = std::make_unique<SimNode>(h, std::u16string(className), client);
  node->parent = parent;
  if (parent)
    parent->children.insert(parent->children.begin(), node.get());
  else
    topLevels_.insert(topLevels_.begin(), node.get());
  nodes_[h] = std::move(node);
  return h;
}

WindowHandle SimWindowManager::Create(forms::NativeClient& client, WindowHandle parent,
                                      std::u16string_view className, std::u16string_view text,
                                      const PixelRect& rect, bool visible) {
  WindowHandle h = NewNode(className, &client, Node(parent));
  SimNode* n = Node(h);
  n->caption = text;
  n->rect = rect;
  n->visible = visible;
  return h;
}

void SimWindowManager::GoingAway(SimNode& node) {
  // If focus is on this node or inside it, focus is cleared. The kill-focus message goes only to a
  // descendant with a client, never to the node itself.
  parts_.input.WindowGoingAway(node);
  SimNode* old = Node(focus_);
  if (old != nullptr && old->Within(&node)) {
    focus_ = 0;
    if (old->client() != nullptr && old != &node) SendMessage(old->handle(), msg::kKillFocus, 0, 0);
  }
}

void SimWindowManager::ActivateNext(const SimNode& leaving) {
  // Only a top-level window that is the foreground window hands on activation. Its owner is
  // preferred if it is a usable top-level window; otherwise the first usable window in z order is
  // taken.
  if (leaving.parent != nullptr || foreground_ != leaving.handle()) return;
  foreground_ = 0;
  const auto usable = [&](const SimNode* n) {
    return n != nullptr && n != &leaving && n->visible && n->enabled;
  };
  SimNode* next = leaving.client() ? Node(leaving.client()->OwnerHandle()) : nullptr;
  if (!usable(next) || next->parent != nullptr) {
    next = nullptr;
    for (SimNode* n : topLevels_)
      if (usable(n)) {
        next = n;
        break;
      }
  }
  if (next != nullptr) SetForegroundWindow(next->handle());
}

void SimWindowManager::Unlink(SimNode& node) {
  if (node.parent)
    std::erase(node.parent->children, &node);
  else
    std::erase(topLevels_, &node);
  node.parent = nullptr;
}

void SimWindowManager::Destroy(WindowHandle hwnd) {
  SimNode* node = Node(hwnd);
  if (node == nullptr) return;
  // Focus is released before the children go. The child list is copied because each recursive
  // Destroy unlinks its child from it.
  GoingAway(*node);
  std::vector<SimNode*> kids = node->children;
  for (SimNode* c : kids) Destroy(c->handle());
  Unlink(*node);
  ActivateNext(*node);
  parts_.hotkeys.WindowDestroyed(hwnd);
  parts_.input.WindowDestroyed(hwnd);
  std::erase_if(posted_, [&](const Posted& p) { return p.hwnd == hwnd; });
  repaints_.erase(hwnd);
  baseProc_.erase(hwnd);
  if (foreground_ == hwnd) foreground_ = 0;
  if (locked_ == hwnd) locked_ = 0;
  // The node is cleared from every table before it is moved to buried_, so nothing can reach it by
  // handle afterwards.
  node->procs.clear();
  // A window destroyed by its own handler lives until the input being handled is over.
  auto it = nodes_.find(hwnd);
  buried_.push_back(std::move(it->second));
  nodes_.erase(it);
}

void SimWindowManager::Move(WindowHandle hwnd, const PixelRect& rect) {
  // Only the rectangle changes; unlike MoveWindow, the client is not told.
  if (SimNode* n = Node(hwnd)) n->rect = rect;
}

void SimWindowManager::Show(WindowHandle hwnd, bool visible) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return;
  n->visible = visible;
  // Hiding a window releases focus inside it and passes on activation, as Destroy does.
  if (!visible) {
    GoingAway(*n);
    ActivateNext(*n);
  }
}

void SimWindowManager::Enable(WindowHandle hwnd, bool enabled) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return;
  n->enabled = enabled;
  // Disabling releases focus inside the window but keeps it as the foreground window.
  if (!enabled) GoingAway(*n);
}

void SimWindowManager::SetText(WindowHandle hwnd, std::u16string_view text) {
  if (SimNode* n = Node(hwnd)) n->caption = text;
}

void SimWindowManager::ZOrder(WindowHandle hwnd, bool front) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return;
  if (front)
    BringToFront(*n);
  else
    SendToBack(*n);
}

void SimWindowManager::BringToFront(SimNode& node) {
  auto& list = node.parent ? node.parent->children : topLevels_;
  std::erase(list, &node);
  // A top-level window that is not top-most goes just below the top-most windows; child windows
  // and top-most windows go to the very front.
  if (node.parent == nullptr && !node.topMost) {
    // Below every top-most window.
    auto it = std::find_if(list.begin(), list.end(), [](SimNode* n) { return !n->topMost; });
    list.insert(it, &node);
  } else {
    list.insert(list.begin(), &node);
  }
  if (node.parent != nullptr) return;
  // Windows it owns stay above it, in their order among themselves.
  std::vector<SimNode*> owned;
  for (SimNode* n : topLevels_)
    if (n != &node && n->client() && n->client()->OwnerHandle() == node.handle()) owned.push_back(n);
  // Owned windows are raised in reverse, so they end up above their owner in their old order:
  // owned [A, B] raises B, then A, giving A, B, owner. The recursion raises their own owned
  // windows too.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) BringToFront(**it);
}

void SimWindowManager::SendToBack(SimNode& node) {
  auto& list = node.parent ? node.parent->children : topLevels_;
  std::erase(list, &node);
  // A top-most window sent back goes to the bottom of the top-most group, just before the first
  // window that is not top-most.
  if (node.parent == nullptr && node.topMost) {
    auto it = std::find_if(list.begin(), list.end(), [](SimNode* n) { return !n->topMost; });
    list.insert(it, &node);
  } else {
    list.push_back(&node);
  }
}

void SimWindowManager::SetFocus(WindowHandle hwnd) {
  SimNode* node = Node(hwnd);
  // An unknown handle counts as 0, which clears the focus.
  WindowHandle target = node ? hwnd : 0;
  if (target == focus_) return;
  WindowHandle old = focus_;
  focus_ = target;
  if (old != 0) SendMessage(old, msg::kKillFocus, static_cast<uintptr_t>(target), 0);
  // focus_ is checked again because the kill-focus handler may have moved the focus. The top-level
  // window becomes foreground directly, so no Activated calls are made, and then it is raised.
  if (node != nullptr && focus_ == target) {
    SimNode* top = node;
    while (top->parent) top = top->parent;
    if (node->client()) node->client()->TakingFocus();
    if (foreground_ != top->handle()) {
      foreground_ = top->handle();
      BringToFront(*top);
    }
    SendMessage(target, msg::kSetFocus, static_cast<uintptr_t>(old), 0);
  }
}

std::optional<platform::Picture> SimWindowManager::SmallIcon(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n ? n->smallIcon : std::nullopt;
}

std::optional<PixelRect> SimWindowManager::WindowRect(WindowHandle hwnd) const {
  const SimNode* n = Node(hwnd);
  if (n == nullptr) return std::nullopt;
  return n->ScreenRect();
}

void SimWindowManager::SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) {
  parts_.clock.SetTimer(id, ms, std::move(tick));
}

void SimWindowManager::KillTimer(uint32_t id) { parts_.clock.KillTimer(id); }

int32_t SimWindowManager::TrackPopupMenu(std::u16string_view menuName,
                                         const std::vector<forms::PopupItem>& items, PixelPoint screen) {
  return parts_.dialogs.PopupMenu(menuName, items, screen);
}

void SimWindowManager::BeginLabelEdit(WindowHandle treeView) {
  // A scripted answer ends the edit at once, as the user typing and pressing Enter would.
  if (auto answer = parts_.dialogs.NextLabelEdit()) {
    std::optional<std::u16string> text = *answer;
    SendMessage(treeView, forms::kEndLabelEdit, 0, reinterpret_cast<intptr_t>(&text));
  }
}

std::unique_ptr<forms::FormsNode> SimWindowManager::NewRichTextBox(forms::FormsForm& form,
                                                                   std::u16string name, int32_t index) {
  return std::make_unique<SimRichTextBox>(form.engine(), &form, std::move(name), index, *this);
}

PixelRect SimWindowManager::FrameOf(BorderStyle style) const {
  // Only the top inset differs between tool windows and the others.
  switch (style) {
    case BorderStyle::kNone:
      return {};
    case BorderStyle::kFixedToolWindow:
    case BorderStyle::kSizableToolWindow:
      return {3, 22, 3, 3};
    default:
      return {3, 26, 3, 3};
  }
}

int16_t SimWindowManager::ShiftState() const { return parts_.input.ShiftState(); }
int16_t SimWindowManager::ButtonState() const { return parts_.input.ButtonState(); }

// ---------------------------------------------------------------- window procedures

intptr_t SimWindowManager::RunProcFrom(SimNode& node, size_t position, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  // position 0 is the newest procedure. Past the last one comes the client's DefaultProc, then the
  // foreign procedure, then 0. The procedure is copied before the call, so a handler that changes
  // the chain cannot pull it away mid-call.
  if (position < node.procs.size()) {
    auto proc = node.procs[node.procs.size() - 1 - position].second;
    return proc(node.handle(), message, wParam, lParam);
  }
  if (node.client()) return node.client()->DefaultProc(message, wParam, lParam);
  return node.foreignProc ? node.foreignProc(node.handle(), message, wParam, lParam) : 0;
}

intptr_t SimWindowManager::SendMessage(WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                       intptr_t lParam) {
  SimNode* node = Node(hwnd);
  if (node == nullptr) return 0;
  // Activation with a non-zero low word makes the window foreground before any procedure sees the
  // message.
  if (message == msg::kActivate && (wParam & 0xFFFF) != 0) SetForegroundWindow(hwnd);
  // Dragging by the caption: the window follows the pointer until the button is released.
  if (message == msg::kNcLButtonDown && wParam == static_cast<uintptr_t>(msg::kHtCaption))
    parts_.input.BeginCaptionDrag(*node);
  // WM_SETICON with no icon removes it; an icon itself comes through SetSmallIcon.
  if (message == msg::kSetIcon && lParam == 0 && wParam == static_cast<uintptr_t>(msg::kIconSmall))
    node->smallIcon.reset();
  return RunProcFrom(*node, 0, message, wParam, lParam);
}

bool SimWindowManager::PostMessage(WindowHandle hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (Node(hwnd) == nullptr) return false;
  posted_.push_back({hwnd, message, wParam, lParam});
  return true;
}

int32_t SimWindowManager::SetWindowProc(WindowHandle hwnd, WindowProc proc) {
  SimNode* node = Node(hwnd);
  // Returns the id that was current before, so callers can pass it to CallWindowProc and later to
  // RestoreWindowProc. The first subclassing also gives an id to a base procedure that calls the
  // client's DefaultProc or the foreign procedure.
  if (node == nullptr || !proc) return 0;
  int32_t previous;
  if (node->procs.empty()) {
    // The window's own procedure gets an id too, so it can be called and put back.
    previous = nextProcId_++;
    procsById_[previous] = [this, hwnd](WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
      SimNode* n = Node(h == 0 ? hwnd : h);
      if (n && n->client()) return n->client()->DefaultProc(m, w, l);
      return n && n->foreignProc ? n->foreignProc(n->handle(), m, w, l) : 0;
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

int32_t SimWindowManager::RestoreWindowProc(WindowHandle hwnd, int32_t procId) {
  SimNode* node = Node(hwnd);
  if (node == nullptr) return 0;
  // Restoring the base id empties the chain. An id found in the chain drops every procedure added
  // after it. A registered id that is not in the chain is pushed on top. Any other id returns 0.
  // Otherwise the id current before is returned.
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

intptr_t SimWindowManager::CallWindowProc(int32_t procId, WindowHandle hwnd, uint32_t message,
                                          uintptr_t wParam, intptr_t lParam) {
  // Calls by id whether or not the procedure is still in a chain; the copy keeps it alive during
  // the call.
  auto it = procsById_.find(procId);
  if (it == procsById_.end()) return 0;
  auto proc = it->second;
  return proc(hwnd, message, wParam, lParam);
}

// ---------------------------------------------------------------- window manager

WindowHandle SimWindowManager::FindWindow(std::u16string_view className, std::u16string_view caption) const {
  // Takes the first match in z order. The class compares case-insensitively, the caption exactly,
  // and an empty caption matches any window.
  for (SimNode* n : topLevels_)
    if (EqualsNoCase(n->className(), className) && (caption.empty() || n->caption == caption))
      return n->handle();
  return 0;
}

WindowHandle SimWindowManager::GetParent(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return 0;
  if (n->parent) return n->parent->handle();
  // A top-level window reports its owner through its client; a foreign window has none and gives
  // 0.
  return n->client() ? n->client()->OwnerHandle() : 0;
}

std::u16string SimWindowManager::GetClassName(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n ? n->className() : std::u16string();
}

bool SimWindowManager::SetForegroundWindow(WindowHandle hwnd) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return false;
  while (n->parent) n = n->parent;
  if (foreground_ == n->handle()) return true;
  SimNode* old = Node(foreground_);
  foreground_ = n->handle();
  BringToFront(*n);
  if (old && old->client()) old->client()->Activated(false);
  if (n->client())
    n->client()->Activated(true);
  else
    SetFocus(n->handle());
  return true;
}

bool SimWindowManager::MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                                  bool repaint) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return false;
  // Negative sizes clamp to 0. The client is told the new place, and a repaint only bumps the
  // counter.
  n->rect = {x, y, x + std::max(0, width), y + std::max(0, height)};
  if (n->client()) n->client()->Placed(n->rect, n->visible);
  if (repaint) UpdateWindow(hwnd);
  return true;
}

bool SimWindowManager::SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y,
                                    int32_t cx, int32_t cy, uint32_t flags) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return false;
  // Any part not suppressed by a flag is taken from the current rectangle, and MoveWindow does the
  // rest.
  if ((flags & kSwpNoMove) == 0 || (flags & kSwpNoSize) == 0) {
    PixelRect r = n->rect;
    int32_t nx = (flags & kSwpNoMove) ? r.left : x;
    int32_t ny = (flags & kSwpNoMove) ? r.top : y;
    int32_t w = (flags & kSwpNoSize) ? r.Width() : cx;
    int32_t h = (flags & kSwpNoSize) ? r.Height() : cy;
    MoveWindow(hwnd, nx, ny, w, h, false);
  }
  // Only top-level windows change order. The top-most settings update both topMost and exStyle
  // before BringToFront places the window in its group; other insertAfter values leave the order
  // alone.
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
  if ((flags & (kSwpShowWindow | kSwpHideWindow)) != 0) {
    // Unlike Show, hiding here leaves focus and activation alone.
    if (flags & kSwpShowWindow) n->visible = true;
    if (flags & kSwpHideWindow) n->visible = false;
    if (n->client()) n->client()->Placed(n->rect, n->visible);
  }
  return true;
}

bool SimWindowManager::IsTopMost(WindowHandle hwnd) const {
  SimNode* n = Node(hwnd);
  return n && n->topMost;
}

std::vector<WindowHandle> SimWindowManager::ZOrder() const {
  std::vector<WindowHandle> out;
  for (SimNode* n : topLevels_) out.push_back(n->handle());
  return out;
}

int32_t SimWindowManager::GetWindowLong(WindowHandle hwnd, int32_t index) const {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return 0;
  if (index == kGwlStyle) return n->style;
  if (index == kGwlExStyle) return n->exStyle;
  return 0;
}

int32_t SimWindowManager::SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) return 0;
  int32_t old;
  if (index == kGwlStyle) {
    old = n->style;
    n->style = value;
  } else if (index == kGwlExStyle) {
    old = n->exStyle;
    n->exStyle = value;
    // Removing the layered style forgets the layered attributes. The top-most bit can set topMost
    // but never clears it.
    if ((value & kWsExLayered) == 0) n->layeredSet = false;
    n->topMost = (value & kWsExTopmost) != 0 || n->topMost;
  } else {
    return 0;
  }
  return old;
}

bool SimWindowManager::SetLayeredWindowAttributes(WindowHandle hwnd, platform::ColorRef key, uint8_t alpha,
                                                  int32_t flags) {
  SimNode* n = Node(hwnd);
  // Fails unless the layered style has been set first.
  if (n == nullptr || (n->exStyle & kWsExLayered) == 0) return false;
  n->layeredSet = true;
  n->layeredKey = key;
  n->layeredAlpha = alpha;
  n->layeredFlags = flags;
  return true;
}

void SimWindowManager::SetSmallIcon(WindowHandle hwnd, std::optional<platform::Picture> icon) {
  SimNode* n = Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  n->smallIcon = std::move(icon);
}

bool SimWindowManager::LockWindowUpdate(WindowHandle hwnd) {
  // 0 unlocks. Only one window can be locked at a time, and a second lock fails until then.
  if (hwnd == 0) {
    locked_ = 0;
    return true;
  }
  if (locked_ != 0 || Node(hwnd) == nullptr) return false;
  locked_ = hwnd;
  return true;
}

void SimWindowManager::UpdateWindow(WindowHandle hwnd) {
  // Repaints are only counted, and RepaintCount reads them.
  if (Node(hwnd) != nullptr) ++repaints_[hwnd];
}

int32_t SimWindowManager::RepaintCount(WindowHandle hwnd) const {
  auto it = repaints_.find(hwnd);
  return it == repaints_.end() ? 0 : it->second;
}

WindowHandle SimWindowManager::CreateForeignWindow(std::u16string_view className, std::u16string_view caption,
                                                   PixelRect screen, WindowProc proc) {
  // A foreign window has no client and no parent. Making it foreground gives it focus, because it
  // has no client to activate.
  WindowHandle h = NewNode(className, nullptr, nullptr);
  SimNode* n = Node(h);
  n->caption = caption;
  n->rect = screen;
  n->foreignProc = std::move(proc);
  SetForegroundWindow(h);
  return h;
}

void SimWindowManager::DestroyForeignWindow(WindowHandle hwnd) {
  SimNode* n = Node(hwnd);
  // Windows that have a client are left to Destroy.
  if (n == nullptr || n->client() != nullptr) return;
  Destroy(hwnd);
}

}  // namespace tarnwick::sim
