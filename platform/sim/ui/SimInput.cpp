/*
 * Turns simulated mouse and keyboard actions into window messages. Each action opens a Dispatch
 * scope on the window manager and offers the input to the low-level hooks; a non-zero hook answer
 * swallows it before any state changes. Otherwise the cursor, button and key state are updated and
 * messages go to the capturing, pointed-at or focused window. Key presses first pass hotkey
 * matching and the forms engine's PreTranslateKey, and keys for windows without a client are only
 * recorded. Capture, the last press for double-clicks and caption drags live in members shared by
 * ButtonInput, MoveMouse and DeliverMouse.
 */
#include "platform/sim/ui/SimInput.h"

#include <algorithm>
#include <cstdlib>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/ui/SimClock.h"
#include "platform/sim/ui/SimHooks.h"
#include "platform/sim/ui/SimHotkeys.h"
#include "platform/sim/ui/SimWindowManager.h"
#include "platform/ui/Window.h"

namespace tarnwick::sim {

using namespace platform::ui;
using Dispatch = SimWindowManager::Dispatch;

namespace {
// Two presses pair into a double-click only within this much clock time and within
// kDoubleClickDistance pixels on each axis.
constexpr uint64_t kDoubleClickMs = 500;
constexpr int32_t kDoubleClickDistance = 4;
// Bits of the keyboard hook record's flags field, set by KeyInput.
constexpr uint32_t kKeyUpFlag = 0x80;
constexpr uint32_t kInjectedFlag = 0x10;
constexpr uint32_t kAltFlag = 0x20;

// Any button other than right or middle maps to the left-button message; UpMessage and DblMessage
// follow the same rule.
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

// Packs x into the low and y into the high 16 bits, each truncated, so negatives keep their
// two's-complement bits: (-1, 2) gives 0x0002FFFF.
intptr_t PackPoint(PixelPoint p) {
  return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(p.x))) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16));
}
}  // namespace

// Reads the generic modifier keys, which KeyInput keeps in step with their left and right keys.
int16_t SimInput::ShiftState() const {
  int16_t s = 0;
  if (keys_[vk::kShift]) s |= kShiftMask;
  if (keys_[vk::kControl]) s |= kCtrlMask;
  if (keys_[vk::kMenu]) s |= kAltMask;
  return s;
}

int16_t SimInput::GetKeyState(int32_t virtualKey) const {
  // Codes 1, 2 and 4 read the left, right and middle button bits rather than keys_; any other code
  // outside 0..255 reports as up.
  if (virtualKey == 1) return (buttons_ & kLeftButton) ? -32768 : 0;
  if (virtualKey == 2) return (buttons_ & kRightButton) ? -32768 : 0;
  if (virtualKey == 4) return (buttons_ & kMiddleButton) ? -32768 : 0;
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return keys_[virtualKey] ? -32768 : 0;
}

WindowHandle SimInput::SetCapture(WindowHandle hwnd) {
  WindowHandle old = capture_;
  // An unknown window leaves the capture as it was; the previous holder is returned either way.
  if (windows_.Node(hwnd) == nullptr) return old;
  capture_ = hwnd;
  // An explicit capture is released on the last button-up only if its holder has a client (see
  // ButtonInput).
  autoCapture_ = false;
  return old;
}

void SimInput::ReleaseCapture() {
  capture_ = 0;
  autoCapture_ = false;
}

// Descends into the first visible child, in children order, that contains the point, and returns
// the deepest such window. A point over no child returns the node itself.
SimNode* SimInput::HitTest(SimNode& node, PixelPoint screen) const {
  for (SimNode* c : node.children) {
    if (!c->visible) continue;
    if (c->ScreenRect().Contains(screen)) return HitTest(*c, screen);
  }
  return &node;
}

WindowHandle SimInput::WindowFromPoint(PixelPoint screen) const {
  // The first visible top-level in TopLevels order that contains the point wins; 0 when none does.
  for (SimNode* n : windows_.TopLevels()) {
    if (!n->visible || !n->ScreenRect().Contains(screen)) continue;
    SimNode* hit = HitTest(*n, screen);
    // The key colour of a layered window lets the pointer through where its background shows.
    if (hit == n && n->layeredSet && (n->layeredFlags & kLwaColorKey) != 0) {
      Window* w = n->client() ? n->client()->AsWindow() : nullptr;
      if (w != nullptr && w->BackColor() == n->layeredKey) {
        bool overChild = false;
        for (SimNode* c : n->children)
          if (c->visible && c->ScreenRect().Contains(screen)) overChild = true;
        // Skipping to the next top-level lets the pointer fall through to whatever lies below.
        if (!overChild) continue;
      }
    }
    return hit->handle();
  }
  return 0;
}

PixelPoint SimInput::ScreenToClient(WindowHandle hwnd, PixelPoint p) const {
  SimNode* n = windows_.Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  PixelPoint o = n->ClientOrigin();
  return {p.x - o.x, p.y - o.y};
}

PixelPoint SimInput::ClientToScreen(WindowHandle hwnd, PixelPoint p) const {
  SimNode* n = windows_.Node(hwnd);
  if (n == nullptr) throw PlatformError(kErrInvalidArgument, "not a window");
  PixelPoint o = n->ClientOrigin();
  return {p.x + o.x, p.y + o.y};
}

SimNode* SimInput::MouseTarget() const {
  // Capture beats position: while it is held, every mouse message goes to the capturing window
  // wherever the pointer is.
  if (capture_ != 0) return windows_.Node(capture_);
  return windows_.Node(WindowFromPoint(cursor_));
}

bool SimInput::FeedKeyboardHook(uintptr_t message, const KeyboardHookRecord& record) {
  // Hooks get the address of a local copy as lParam, so changes a hook makes never reach the
  // caller's record.
  KeyboardHookRecord copy = record;
  return hooks_.Run(kWhKeyboardLL, message, reinterpret_cast<intptr_t>(&copy)) != 0;
}

bool SimInput::FeedMouseHook(uintptr_t message, const MouseHookRecord& record) {
  MouseHookRecord copy = record;
  return hooks_.Run(kWhMouseLL, message, reinterpret_cast<intptr_t>(&copy)) != 0;
}

void SimInput::DeliverMouse(uint32_t message, int16_t button) {
  SimNode* target = MouseTarget();
  // Other programs' windows get the messages too (Word takes a click injected over it).
  if (target == nullptr) return;
  // A disabled window gets nothing unless some window holds the capture.
  if (!target->enabled && capture_ == 0) return;
  PixelPoint client = ScreenToClient(target->handle(), cursor_);
  uintptr_t wParam = static_cast<uintptr_t>(buttons_);
  if (message == UpMessage(button)) {
    bool inside = target->ClientSize().Contains(client);
    // The click flag marks a release inside the client area of the window the press went to, and
    // never the release ending a double-click. Pressing a button, dragging off it and releasing
    // gives no click.
    if (inside && target->handle() == downWindow_ && !dblClickPending_) wParam |= forms::kClickFlag;
  }
  windows_.SendMessage(target->handle(), message, wParam, PackPoint(client));
}

void SimInput::MoveMouse(PixelPoint screen) {
  Dispatch dispatch(windows_);
  MouseHookRecord rec{screen.x, screen.y, 0, 0, static_cast<uint32_t>(clock_.Now()), 0};
  // If the hook swallows the move, the cursor stays where it was.
  if (FeedMouseHook(msg::kMouseMove, rec)) return;
  cursor_ = screen;
  if (dragByCaption_ != 0) {
    if (SimNode* n = windows_.Node(dragByCaption_)) {
      PixelRect r = n->rect;
      // The window keeps its size and moves by the pointer's travel since the drag began. Origin
      // (100,50), drag start (120,60) and pointer now at (130,65) give (110,55).
      int32_t x = dragOrigin_.x + screen.x - dragStart_.x;
      int32_t y = dragOrigin_.y + screen.y - dragStart_.y;
      windows_.MoveWindow(dragByCaption_, x, y, r.Width(), r.Height(), false);
    }
    // No mouse-move message is sent while dragging by the caption.
    return;
  }
  DeliverMouse(msg::kMouseMove, 0);
}

void SimInput::ButtonInput(int16_t button, bool down, bool injected) {
  Dispatch dispatch(windows_);
  uint32_t message = down ? DownMessage(button) : UpMessage(button);
  MouseHookRecord rec{cursor_.x, cursor_.y, 0, injected ? 1u : 0u, static_cast<uint32_t>(clock_.Now()), 0};
  if (FeedMouseHook(message, rec)) return;
  if (down) {
    buttons_ |= button;
    answeredSinceClick_ = false;
    SimNode* target = MouseTarget();
    WindowHandle h = target ? target->handle() : 0;
    // A press activates the clicked window's top-level. For a child, SetForegroundWindow is called
    // only when that top-level is not already foreground.
    if (target != nullptr && target->parent == nullptr)
      windows_.SetForegroundWindow(h);
    else if (target != nullptr) {
      SimNode* top = target;
      while (top->parent) top = top->parent;
      if (top->handle() != windows_.GetForegroundWindow()) windows_.SetForegroundWindow(top->handle());
    }
    // A double-click needs the same window and button as the last plain press, close in time and
    // place, and must not itself follow a double-click. A third quick press therefore starts over
    // as a single press.
    bool dbl = h != 0 && h == lastDownWindow_ && button == lastDownButton_ &&
               clock_.Now() - lastDownTime_ <= kDoubleClickMs &&
               std::abs(cursor_.x - lastDownPoint_.x) <= kDoubleClickDistance &&
               std::abs(cursor_.y - lastDownPoint_.y) <= kDoubleClickDistance && !dblClickPending_;
    if (target != nullptr && target->client() != nullptr && capture_ == 0) {
      // The forms engine keeps the mouse for the pressed window until the buttons are up.
      capture_ = h;
      // Marks the capture as taken here, so the last button-up always releases it.
      autoCapture_ = true;
    }
    downWindow_ = h;
    if (dbl) {
      dblClickPending_ = true;
      // Clearing the last press keeps the next press from pairing with this one.
      lastDownWindow_ = 0;
      DeliverMouse(DblMessage(button), button);
    } else {
      dblClickPending_ = false;
      lastDownWindow_ = h;
      lastDownButton_ = button;
      lastDownTime_ = clock_.Now();
      lastDownPoint_ = cursor_;
      DeliverMouse(DownMessage(button), button);
    }
  } else {
    buttons_ &= static_cast<int16_t>(~button);
    // The release that ends a caption drag reaches no window.
    if (dragByCaption_ != 0) {
      dragByCaption_ = 0;
      return;
    }
    DeliverMouse(UpMessage(button), button);
    // Cleared only after the up is delivered, so DeliverMouse still withholds the click flag from
    // the double-click's release.
    dblClickPending_ = false;
    // The forms engine lets the capture go when the last button comes up, whoever took it.
    SimNode* holder = windows_.Node(capture_);
    // Happens only once every button is up. An automatic capture always goes; an explicit one goes
    // only if its holder is a forms window.
    if (buttons_ == 0 && (autoCapture_ || (holder != nullptr && holder->client() != nullptr))) {
      capture_ = 0;
      autoCapture_ = false;
    }
    // downWindow_ stays set while any button is held, so the release can still earn the click
    // flag.
    if (buttons_ == 0) downWindow_ = 0;
  }
}

void SimInput::PressButton(int16_t button) { ButtonInput(button, true, false); }
void SimInput::ReleaseButton(int16_t button) { ButtonInput(button, false, false); }

void SimInput::Click(PixelPoint screen, int16_t button) {
  // Moving first makes the press and release land on the window under the new position.
  MoveMouse(screen);
  PressButton(button);
  ReleaseButton(button);
}

void SimInput::DoubleClick(PixelPoint screen, int16_t button) {
  Click(screen, button);
  Click(screen, button);
}

void SimInput::Wheel(int32_t notches) {
  Dispatch dispatch(windows_);
  // Clamping keeps notches times kWheelDelta within the 16 bits it is packed into, in the hook
  // record's high word and in wParam.
  const int32_t delta = std::clamp(notches, -273, 273) * msg::kWheelDelta;  // one 16-bit turn
  MouseHookRecord rec{
      cursor_.x, cursor_.y, static_cast<uint32_t>(delta) << 16, 0, static_cast<uint32_t>(clock_.Now()), 0};
  if (FeedMouseHook(msg::kMouseWheel, rec)) return;
  SimNode* target = MouseTarget();
  // Unlike DeliverMouse, a disabled target is skipped even under capture, and lParam carries
  // screen rather than client coordinates.
  if (target == nullptr || !target->enabled) return;
  const uintptr_t wParam =
      (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | static_cast<uint16_t>(buttons_);
  windows_.SendMessage(target->handle(), msg::kMouseWheel, wParam, PackPoint(cursor_));
}

void SimInput::MouseEvent(uint32_t flags, int32_t dx, int32_t dy) {
  // Inside an ongoing dispatch the event waits in injected_ until DeliverInjected drains the
  // queue.
  injected_.push_back({flags, dx, dy});
  // Outside any input, it arrives at once.
  if (!windows_.Dispatching()) {
    Dispatch dispatch(windows_);
  }
}

void SimInput::DeliverInjected() {
  // The queue is checked afresh each turn, so events injected while another is being delivered are
  // also drained.
  while (!injected_.empty()) {
    Injected e = injected_.front();
    injected_.pop_front();
    // Within one record the move comes first, then all downs, then all ups, so a record with both
    // left flags clicks at the moved position. dx and dy are relative to the current cursor.
    if (e.flags & kMouseEventMove) MoveMouse({cursor_.x + e.dx, cursor_.y + e.dy});
    if (e.flags & kMouseEventLeftDown) ButtonInput(kLeftButton, true, true);
    if (e.flags & kMouseEventRightDown) ButtonInput(kRightButton, true, true);
    if (e.flags & kMouseEventMiddleDown) ButtonInput(kMiddleButton, true, true);
    if (e.flags & kMouseEventLeftUp) ButtonInput(kLeftButton, false, true);
    if (e.flags & kMouseEventRightUp) ButtonInput(kRightButton, false, true);
    if (e.flags & kMouseEventMiddleUp) ButtonInput(kMiddleButton, false, true);
  }
}

namespace {
// The character a key gives, 0 for none.
char16_t CharOf(int32_t vkCode, bool shift) {
  // Letters give lower case unless shifted ('A' + 32 is 'a'). Digits give a character only when
  // unshifted, and numpad digits always do.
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

void SimInput::DeliverKey(int32_t vkCode, bool down) {
  bool alt = keys_[vk::kMenu];
  // With Alt held the key arrives as a system key message.
  uint32_t message = down ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
  WindowHandle target = windows_.GetFocus() != 0 ? windows_.GetFocus() : windows_.GetForegroundWindow();
  SimNode* node = windows_.Node(target);
  if (node == nullptr) return;
  // Another program's window: the key is only recorded in foreignKeys_, never sent.
  if (node->client() == nullptr) {
    foreignKeys_.push_back({target, message, vkCode});
    return;
  }
  // The forms engine's message loop sees the key first (tab moves, access keys).
  if (down && node->client()->PreTranslateKey(vkCode, ShiftState())) return;
  windows_.SendMessage(target, message, static_cast<uintptr_t>(vkCode), 0);
  bool ctrl = keys_[vk::kControl];
  if (down && !ctrl && !alt) {
    char16_t ch = CharOf(vkCode, keys_[vk::kShift]);
    // A character follows only a key-down without Ctrl or Alt, and only if the window survived the
    // key-down. Shift+A gives 'A'; Shift+1 gives nothing.
    if (ch != 0 && windows_.Node(target) != nullptr) windows_.SendMessage(target, msg::kChar, ch, 0);
  }
}

void SimInput::KeyInput(int32_t vkCode, bool down, bool injected) {
  Dispatch dispatch(windows_);
  // Codes outside 0..255 are dropped before the hooks see them.
  if (vkCode < 0 || vkCode > 255) return;
  // Alt counts when already held or when this key is an Alt key itself, so pressing Alt is flagged
  // and sent as a system key.
  bool alt = keys_[vk::kMenu] || vkCode == vk::kMenu || vkCode == vk::kLMenu || vkCode == vk::kRMenu;
  KeyboardHookRecord rec;
  rec.vkCode = static_cast<uint32_t>(vkCode);
  rec.flags = (down ? 0 : kKeyUpFlag) | (injected ? kInjectedFlag : 0) | (alt ? kAltFlag : 0);
  rec.time = static_cast<uint32_t>(clock_.Now());
  uintptr_t message = alt ? (down ? msg::kSysKeyDown : msg::kSysKeyUp) : (down ? msg::kKeyDown : msg::kKeyUp);
  // A swallowed key leaves keys_ untouched, so it does not count as held afterwards.
  if (FeedKeyboardHook(message, rec)) return;
  keys_[vkCode] = down;
  // The generic modifier keys follow their left and right keys.
  if (vkCode == vk::kLShift || vkCode == vk::kRShift)
    keys_[vk::kShift] = keys_[vk::kLShift] || keys_[vk::kRShift];
  if (vkCode == vk::kLControl || vkCode == vk::kRControl)
    keys_[vk::kControl] = keys_[vk::kLControl] || keys_[vk::kRControl];
  if (vkCode == vk::kLMenu || vkCode == vk::kRMenu) keys_[vk::kMenu] = keys_[vk::kLMenu] || keys_[vk::kRMenu];
  // Hotkeys match on key-down only; the matching key-up still goes on to DeliverKey.
  if (down) {
    int32_t mods = (keys_[vk::kMenu] ? kModAlt : 0) | (keys_[vk::kControl] ? kModControl : 0) |
                   (keys_[vk::kShift] ? kModShift : 0);
    if (auto h = hotkeys_.Match(vkCode, mods)) {
      // lParam carries the modifiers in the low word and the key in the high word. The post is
      // pumped with DoEvents, and the focused window never hears the press.
      windows_.PostMessage(h->hwnd, msg::kHotkey, static_cast<uintptr_t>(h->id),
                           static_cast<intptr_t>(mods | (vkCode << 16)));
      clock_.DoEvents();
      return;
    }
  }
  DeliverKey(vkCode, down);
}

void SimInput::KeyDown(int32_t virtualKey) { KeyInput(virtualKey, true, false); }
void SimInput::KeyUp(int32_t virtualKey) { KeyInput(virtualKey, false, false); }

void SimInput::PressKey(int32_t virtualKey, int16_t shift) {
  // Modifiers go down in Shift, Ctrl, Alt order and come up in reverse, always as the left-hand
  // keys.
  if (shift & kShiftMask) KeyDown(vk::kLShift);
  if (shift & kCtrlMask) KeyDown(vk::kLControl);
  if (shift & kAltMask) KeyDown(vk::kLMenu);
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  if (shift & kAltMask) KeyUp(vk::kLMenu);
  if (shift & kCtrlMask) KeyUp(vk::kLControl);
  if (shift & kShiftMask) KeyUp(vk::kLShift);
}

void SimInput::TypeText(std::u16string_view text) {
  Dispatch dispatch(windows_);
  // Sends characters only, with no key messages, hooks or key state. It stops if the target is
  // destroyed partway through.
  WindowHandle target = windows_.GetFocus() != 0 ? windows_.GetFocus() : windows_.GetForegroundWindow();
  for (char16_t ch : text) {
    if (windows_.Node(target) == nullptr) return;
    windows_.SendMessage(target, msg::kChar, ch, 0);
  }
}

void SimInput::SendKeys(std::u16string_view keys) {
  static const std::pair<std::u16string_view, int32_t> kNames[] = {
      {u"TAB", vk::kTab},     {u"ENTER", vk::kReturn}, {u"ESC", vk::kEscape}, {u"LEFT", vk::kLeft},
      {u"RIGHT", vk::kRight}, {u"UP", vk::kUp},        {u"DOWN", vk::kDown},  {u"HOME", vk::kHome},
      {u"END", vk::kEnd},     {u"DEL", vk::kDelete},   {u"BS", vk::kBack},    {u"BACKSPACE", vk::kBack}};
  // Modifiers gather from +, ^ and % and apply to the next key only, then reset. For example, "^a"
  // presses LControl, A down and up, then releases LControl.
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
      // An unterminated brace or an unknown name throws. Names compare upper-cased, so {tab} works
      // too.
      if (end == std::u16string_view::npos) throw PlatformError(kErrInvalidArgument, "SendKeys: missing }");
      std::u16string name = UCase(keys.substr(i + 1, end - i - 1));
      for (auto& [n, v] : kNames)
        if (n == name) code = v;
      if (code == 0) throw PlatformError(kErrInvalidArgument, "SendKeys: unknown key");
      i = end;
    } else if (c >= u'a' && c <= u'z') {
      // Lower-case letters map to the upper-case key code; upper-case letters also add Shift.
      code = c - 32;
    } else if ((c >= u'A' && c <= u'Z')) {
      code = c;
      mods |= kShiftMask;
    } else if (c >= u'0' && c <= u'9') {
      code = c;
    } else if (c == u' ') {
      code = vk::kSpace;
    } else {
      // Any other character is typed directly, and pending modifiers are dropped without being
      // pressed.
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

void SimInput::WindowGoingAway(const SimNode& node) {
  SimNode* holder = windows_.Node(capture_);
  // The capture, with its automatic mark, goes when its holder lies within the node.
  if (holder != nullptr && holder->Within(&node)) {
    capture_ = 0;
    autoCapture_ = false;
  }
}

void SimInput::WindowDestroyed(WindowHandle hwnd) {
  // Forgetting the handle keeps a later press from pairing with a destroyed window, or earning a
  // click flag from it.
  if (lastDownWindow_ == hwnd) lastDownWindow_ = 0;
  if (downWindow_ == hwnd) downWindow_ = 0;
}

void SimInput::BeginCaptionDrag(const SimNode& node) {
  // MoveMouse moves the window relative to this start point and origin until the next button
  // release ends the drag.
  dragByCaption_ = node.handle();
  dragStart_ = cursor_;
  dragOrigin_ = {node.rect.left, node.rect.top};
}

}  // namespace tarnwick::sim
