/*
 * Numbers each event a step sends and records it in pending_, then crosses entries off as the
 * hooks report on them. The low-level hooks, set again before each Send, settle an event that was
 * kept or bound for another thread and mark the rest passed. The thread's message hooks cross off
 * everything up to the tagged event a loop takes. AwaitTaken pumps until pending_ is empty. The
 * static current_ lets the hook callbacks, which get no object, reach the one instance.
 */
#include "apps/winhost/SentInput.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "apps/winhost/MessagePump.h"
#include "base/text.h"

namespace tarnwick::winhost {

namespace {

// The top byte of a tagged event's extra information; the number of the event below it.
constexpr ULONG_PTR kTagMark = 0xA5000000u;
// A tag is the mark in the top byte and the number in the low 24 bits: number 5 gives kTagMark |
// 5.
constexpr ULONG_PTR kTagMask = 0xFF000000u;
constexpr uint32_t kSeqMask = 0x00FFFFFFu;

bool InputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

bool OfThisThread(HWND window) {
  return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

std::string KeyName(WORD vk) {
  char name[8];
  std::snprintf(name, sizeof name, "0x%02X", vk);
  return name;
}

}  // namespace

SentInput* SentInput::current_ = nullptr;

// The message hooks watch only this thread and stay for the instance's life; the low-level hooks
// are set per send by HookInFront.
SentInput::SentInput() : marker_(RegisterWindowMessageW(L"Tarnwick.Host.InputTaken")) {
  current_ = this;
  messageHook_ = SetWindowsHookExW(WH_GETMESSAGE, Retrieved, nullptr, GetCurrentThreadId());
  mouseMessageHook_ = SetWindowsHookExW(WH_MOUSE, MouseRetrieved, nullptr, GetCurrentThreadId());
}

SentInput::~SentInput() {
  for (HHOOK hook : {keyboardHook_, mouseHook_, messageHook_, mouseMessageHook_})
    if (hook) UnhookWindowsHookEx(hook);
  // Cleared only if no newer instance has taken its place.
  if (current_ == this) current_ = nullptr;
}

ULONG_PTR SentInput::Tag(uint32_t seq) { return kTagMark | (seq & kSeqMask); }

bool SentInput::Tagged(ULONG_PTR extra, uint32_t& seq) {
  if ((extra & kTagMask) != kTagMark) return false;
  seq = static_cast<uint32_t>(extra & kSeqMask);
  return true;
}

// Hooks are called newest first: the add-in's, set since (play mode's), come after these again.
void SentInput::HookInFront() {
  for (HHOOK* hook : {&keyboardHook_, &mouseHook_}) {
    // Removing the old pair first keeps one pair installed, not a new pair per send.
    if (*hook) UnhookWindowsHookEx(*hook);
    *hook = nullptr;
  }
  keyboardHook_ = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardLowLevel, GetModuleHandleW(nullptr), 0);
  mouseHook_ = SetWindowsHookExW(WH_MOUSE_LL, MouseLowLevel, GetModuleHandleW(nullptr), 0);
}

void SentInput::Send(std::vector<INPUT> events) {
  if (events.empty()) return;
  HookInFront();
  for (INPUT& in : events) {
    // Numbers stay below the mask: a run sends far fewer events than that.
    const uint32_t seq = ++next_ & kSeqMask;
    (in.type == INPUT_KEYBOARD ? in.ki.dwExtraInfo : in.mi.dwExtraInfo) = Tag(seq);
    Pending p;
    p.event = in;
    // pending_ is ordered by number, so TakenUpTo can erase every event up to a taken one as a
    // single range.
    pending_[seq] = p;
  }
  SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

void SentInput::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PostMessageW(window, message, wParam, lParam);
  // The thread's posted messages come in the order posted, to whichever window: once the marker
  // is taken, so is the message.
  if (!OfThisThread(window)) return;
  const uint32_t seq = ++next_ & kSeqMask;
  Pending p;
  p.posted = true;
  p.message = message;
  p.wParam = wParam;
  pending_[seq] = p;
  // The marker is a thread message with no window; its lParam carries the number that Retrieved
  // settles.
  PostThreadMessageW(GetCurrentThreadId(), marker_, 0, static_cast<LPARAM>(seq));
}

void SentInput::AwaitTaken(MessagePump& pump, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!pending_.empty()) {
    if (GetTickCount() - start > limitMs) {
      // The report is built before pending_ is cleared, and clearing leaves the next step nothing
      // stale to wait for; with the default 30000 ms it says "30 s".
      const std::string left = Left();
      pending_.clear();
      throw std::runtime_error("the input sent was not taken by the window it went to in " +
                               std::to_string(limitMs / 1000) + " s: " + left + " left");
    }
    pump.Pump(5);
    // Checked after each pump, so events the loop just handled are dropped once the queue has run
    // empty.
    TakenOnceQueueEmpty();
  }
}

void SentInput::Passed(uint32_t seq) {
  if (const auto p = pending_.find(seq); p != pending_.end()) p->second.passed = true;
}

void SentInput::TakenOnceQueueEmpty() {
  // The system puts an event in the queue as the low-level hooks return it, before the thread asks
  // for its queue's state again.
  if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) return;
  // Only passed events go: settled ones are already gone, and one the low-level hooks have not
  // reported yet must stay.
  for (auto p = pending_.begin(); p != pending_.end();)
    p = p->second.passed ? pending_.erase(p) : std::next(p);
}

std::string SentInput::Describe(const Pending& p) {
  const auto character = [](unsigned c) {
    return "the character " + ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
  };
  if (p.posted) {
    if (p.message == WM_CHAR) return character(static_cast<unsigned>(p.wParam)) + " posted";
    if (p.message == WM_KEYDOWN || p.message == WM_KEYUP)
      return "the key " + KeyName(static_cast<WORD>(p.wParam)) + " posted";
    if (p.message == WM_MOUSEWHEEL) return "the wheel's turn posted";
    return "a message posted";
  }
  if (p.event.type == INPUT_KEYBOARD) {
    const KEYBDINPUT& k = p.event.ki;
    const std::string how = (k.dwFlags & KEYEVENTF_KEYUP) ? " up" : " down";
    // With KEYEVENTF_UNICODE the character travels in wScan; otherwise the key is named by its
    // code, so a key up with code 0x0D reads "the key 0x0D up".
    return ((k.dwFlags & KEYEVENTF_UNICODE) ? character(k.wScan) : "the key " + KeyName(k.wVk)) + how;
  }
  const DWORD f = p.event.mi.dwFlags;
  // Down is checked first, so flags holding both a down and an up read as down; anything else sent
  // as mouse input reads as a move.
  if (f & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_MIDDLEDOWN)) return "a button down";
  if (f & (MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP | MOUSEEVENTF_MIDDLEUP)) return "a button up";
  return "a move of the pointer";
}

std::string SentInput::Left() const {
  std::string said;
  for (const auto& [seq, p] : pending_) said += (said.empty() ? "" : ", ") + Describe(p);
  return said;
}

LRESULT CALLBACK SentInput::KeyboardLowLevel(int code, WPARAM wParam, LPARAM lParam) {
  // The later hooks run first so their answer is known: a nonzero result means one of them kept
  // the event from every window.
  const LRESULT kept = CallNextHookEx(nullptr, code, wParam, lParam);
  uint32_t seq = 0;
  // Only events carrying the host's tag, during a run, are followed; all others pass untouched.
  if (code == HC_ACTION && current_ &&
      Tagged(reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->dwExtraInfo, seq)) {
    // Keys go to the thread of the window in front.
    if (kept != 0 || !OfThisThread(GetForegroundWindow()))
      current_->Settled(seq);
    else
      current_->Passed(seq);
  }
  return kept;
}

LRESULT CALLBACK SentInput::MouseLowLevel(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT kept = CallNextHookEx(nullptr, code, wParam, lParam);
  uint32_t seq = 0;
  if (code == HC_ACTION && current_) {
    const auto* m = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    // The pointer's messages go to the window that holds the capture, else to the one under it.
    if (!Tagged(m->dwExtraInfo, seq)) return kept;
    // With a capture on this thread the event comes here whatever lies under the pointer; without
    // one, the window under the point decides.
    if (kept != 0 || (!GetCapture() && !OfThisThread(WindowFromPoint(m->pt))))
      current_->Settled(seq);
    else
      current_->Passed(seq);
  }
  return kept;
}

LRESULT CALLBACK SentInput::Retrieved(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && current_) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    uint32_t seq = 0;
    // The marker is matched only as a thread message, with no window, which is how Post sends it.
    if (msg.message == current_->marker_ && !msg.hwnd)
      current_->Settled(static_cast<uint32_t>(msg.lParam));
    else if (InputMessage(msg.message) && Tagged(static_cast<ULONG_PTR>(GetMessageExtraInfo()), seq))
      current_->TakenUpTo(seq);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK SentInput::MouseRetrieved(int code, WPARAM wParam, LPARAM lParam) {
  uint32_t seq = 0;
  // code >= 0 takes HC_NOREMOVE as well as HC_ACTION, so a mouse message only peeked at also
  // counts as taken.
  if (code >= 0 && current_ && Tagged(reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->dwExtraInfo, seq))
    current_->TakenUpTo(seq);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tarnwick::winhost
