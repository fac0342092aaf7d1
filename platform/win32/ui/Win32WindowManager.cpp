#include "platform/win32/ui/Win32WindowManager.h"

#include <imm.h>

#include <algorithm>
#include <cwchar>
#include <optional>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsNode.h"
#include "platform/forms/FormsRenderer.h"
#include "platform/forms/FormsTreeView.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlPath.h"
#include "platform/ui/ControlReading.h"
#include "platform/ui/Form.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextField.h"
#include "platform/win32/WinText.h"
#include "platform/win32/ui/Win32RichTextBox.h"
#include "platform/win32/ui/WindowQuery.h"
#include "platform/win32/ui/WindowQueryAnswer.h"

namespace tarnwick::win32 {

namespace ui = platform::ui;

namespace {

constexpr wchar_t kMessageClass[] = L"TarnwickMessages";
constexpr const wchar_t* kFormClass = kFormWindowClass;
constexpr wchar_t kManagerProp[] = L"TarnwickWindowManager";
constexpr UINT kRunDeferred = WM_APP + 0x31;

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// The system's cursor of a forms-engine pointer (an integer resource id); a custom one shows the arrow.
LPCSTR CursorOf(ui::MousePointer pointer) {
  switch (pointer) {
    case ui::MousePointer::kCross:
      return IDC_CROSS;
    case ui::MousePointer::kIBeam:
      return IDC_IBEAM;
    case ui::MousePointer::kSizeAll:
      return IDC_SIZEALL;
    case ui::MousePointer::kSizeNESW:
      return IDC_SIZENESW;
    case ui::MousePointer::kSizeNS:
      return IDC_SIZENS;
    case ui::MousePointer::kSizeNWSE:
      return IDC_SIZENWSE;
    case ui::MousePointer::kSizeWE:
      return IDC_SIZEWE;
    case ui::MousePointer::kUpArrow:
      return IDC_UPARROW;
    case ui::MousePointer::kHourglass:
      return IDC_WAIT;
    case ui::MousePointer::kNoDrop:
      return IDC_NO;
    case ui::MousePointer::kHand:
      return IDC_HAND;
    default:
      return IDC_ARROW;
  }
}

// The input method's functions, from its library loaded at run time (no import a machine could lack).
using ImmGetContextFn = HIMC(WINAPI*)(HWND);
using ImmReleaseContextFn = BOOL(WINAPI*)(HWND, HIMC);
using ImmSetCompositionWindowFn = BOOL(WINAPI*)(HIMC, LPCOMPOSITIONFORM);

bool IsEngineMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_SETFOCUS ||
         message == WM_KILLFOCUS || message >= WM_USER;
}

}  // namespace

HWND ToHwnd(ui::WindowHandle handle) { return reinterpret_cast<HWND>(static_cast<intptr_t>(handle)); }
// Window handles are 32-bit values on 64-bit Windows too, so 32-bit programs can share them.
ui::WindowHandle FromHwnd(HWND hwnd) {
  return static_cast<ui::WindowHandle>(reinterpret_cast<intptr_t>(hwnd));
}

Win32WindowManager::Win32WindowManager(ui::Dialogs& dialogs, platform::Canvas* canvas)
    : dialogs_(dialogs), canvas_(canvas) {
  const HINSTANCE module = ThisModule();
  WNDCLASSEXW messages{};
  messages.cbSize = sizeof messages;
  messages.lpfnWndProc = TimerProc;
  messages.hInstance = module;
  messages.lpszClassName = kMessageClass;
  RegisterClassExW(&messages);  // already there for a second add-in object: fine
  WNDCLASSEXW forms{};
  forms.cbSize = sizeof forms;
  forms.style = CS_DBLCLKS;
  forms.lpfnWndProc = FormProc;
  forms.hInstance = module;
  forms.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  forms.lpszClassName = kFormClass;
  RegisterClassExW(&forms);
  messageWindow_ =
      CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
  if (!messageWindow_) throw PlatformError(kErrObjectNotSet, "cannot create the message window");
  SetWindowLongPtrW(messageWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32WindowManager::~Win32WindowManager() {
  // The host's windows get their own procedures back, and nothing of ours runs after this.
  EndLabelEdit(std::nullopt);
  while (!subclassed_.empty()) Unsubclass(subclassed_.begin()->first);
  for (const auto& [id, timer] : timers_) ::KillTimer(messageWindow_, id);
  timers_.clear();
  deferred_.clear();
  while (!clients_.empty()) {
    const HWND hwnd = clients_.begin()->first;
    clients_.erase(clients_.begin());
    DestroyWindow(hwnd);
  }
  DestroyWindow(messageWindow_);
  if (imm_) FreeLibrary(imm_);
  if (richEdit_) FreeLibrary(richEdit_);  // after the last of its windows
  const HINSTANCE module = ThisModule();
  UnregisterClassW(kFormClass, module);  // fails while another add-in object uses them: fine
  UnregisterClassW(kMessageClass, module);
}

// ---- finding and placing windows

bool Win32WindowManager::IsWindow(ui::WindowHandle hwnd) const {
  return hwnd != 0 && ::IsWindow(ToHwnd(hwnd));
}

ui::WindowHandle Win32WindowManager::FindWindow(std::u16string_view className,
                                                std::u16string_view caption) const {
  const std::wstring cls = Wide(className);
  const std::wstring text = Wide(caption);
  return FromHwnd(FindWindowW(cls.c_str(), caption.empty() ? nullptr : text.c_str()));
}

ui::WindowHandle Win32WindowManager::GetParent(ui::WindowHandle hwnd) const {
  return FromHwnd(::GetParent(ToHwnd(hwnd)));
}

std::u16string Win32WindowManager::GetClassName(ui::WindowHandle hwnd) const {
  wchar_t name[256];
  const int n = GetClassNameW(ToHwnd(hwnd), name, 256);
  return n > 0 ? Narrow16(std::wstring_view(name, static_cast<size_t>(n))) : u"";
}

ui::WindowHandle Win32WindowManager::GetForegroundWindow() const { return FromHwnd(::GetForegroundWindow()); }
bool Win32WindowManager::SetForegroundWindow(ui::WindowHandle hwnd) {
  return ::SetForegroundWindow(ToHwnd(hwnd));
}

bool Win32WindowManager::MoveWindow(ui::WindowHandle hwnd, int32_t x, int32_t y, int32_t width,
                                    int32_t height, bool repaint) {
  return ::MoveWindow(ToHwnd(hwnd), x, y, width, height, repaint);
}

bool Win32WindowManager::SetWindowPos(ui::WindowHandle hwnd, ui::WindowHandle insertAfter, int32_t x,
                                      int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
  // A top-level window of ours would show through SWP_SHOWWINDOW.
  if ((flags & SWP_SHOWWINDOW) && clients_.count(ToHwnd(hwnd)) && !::GetParent(ToHwnd(hwnd)) && !CanDraw())
    RefuseVisible();
  return ::SetWindowPos(ToHwnd(hwnd), ToHwnd(insertAfter), x, y, cx, cy, flags);
}

int32_t Win32WindowManager::GetWindowLong(ui::WindowHandle hwnd, int32_t index) const {
  if (index != ui::kGwlStyle && index != ui::kGwlExStyle) return 0;
  return static_cast<int32_t>(GetWindowLongW(ToHwnd(hwnd), index));
}

int32_t Win32WindowManager::SetWindowLong(ui::WindowHandle hwnd, int32_t index, int32_t value) {
  if (index != ui::kGwlStyle && index != ui::kGwlExStyle) return 0;
  if (index == ui::kGwlStyle && (value & WS_VISIBLE) && clients_.count(ToHwnd(hwnd)) &&
      !::GetParent(ToHwnd(hwnd)) && !CanDraw()) {
    RefuseVisible();
  }
  return static_cast<int32_t>(SetWindowLongW(ToHwnd(hwnd), index, value));
}

bool Win32WindowManager::SetLayeredWindowAttributes(ui::WindowHandle hwnd, platform::ColorRef key,
                                                    uint8_t alpha, int32_t flags) {
  return ::SetLayeredWindowAttributes(ToHwnd(hwnd), static_cast<COLORREF>(key), alpha,
                                      static_cast<DWORD>(flags));
}

void Win32WindowManager::SetSmallIcon(ui::WindowHandle hwnd, std::optional<platform::Picture> icon) {
  // Kept for the forms engine; the system's icon comes with the canvas on Windows.
  if (!IsWindow(hwnd)) return;
  icons_[ToHwnd(hwnd)] = std::move(icon);
}

std::optional<platform::Picture> Win32WindowManager::SmallIcon(ui::WindowHandle hwnd) const {
  const auto it = icons_.find(ToHwnd(hwnd));
  return it == icons_.end() ? std::nullopt : it->second;
}

bool Win32WindowManager::LockWindowUpdate(ui::WindowHandle hwnd) { return ::LockWindowUpdate(ToHwnd(hwnd)); }
void Win32WindowManager::UpdateWindow(ui::WindowHandle hwnd) { ::UpdateWindow(ToHwnd(hwnd)); }

intptr_t Win32WindowManager::SendMessage(ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                         intptr_t lParam) {
  return SendMessageW(ToHwnd(hwnd), message, wParam, lParam);
}

bool Win32WindowManager::PostMessage(ui::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam) {
  return PostMessageW(ToHwnd(hwnd), message, wParam, lParam);
}

// ---- subclassing

int32_t Win32WindowManager::SetWindowProc(ui::WindowHandle handle, ui::WindowProc proc) {
  const HWND hwnd = ToHwnd(handle);
  if (!IsWindow(handle)) return 0;
  auto it = subclassed_.find(hwnd);
  if (it == subclassed_.end()) {
    Subclass s;
    SetPropW(hwnd, kManagerProp, this);
    s.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32WindowManager::SubclassProc)));
    if (!s.original) {
      RemovePropW(hwnd, kManagerProp);
      return 0;
    }
    s.originalId = nextProcId_++;
    s.front = s.originalId;
    originals_[s.originalId] = s.original;
    it = subclassed_.emplace(hwnd, s).first;
  }
  const int32_t id = nextProcId_++;
  procs_[id] = std::move(proc);
  const int32_t previous = it->second.front;
  it->second.front = id;
  return previous;
}

int32_t Win32WindowManager::RestoreWindowProc(ui::WindowHandle handle, int32_t procId) {
  const auto it = subclassed_.find(ToHwnd(handle));
  if (it == subclassed_.end()) return 0;
  const int32_t replaced = it->second.front;
  it->second.front = procId;
  if (procId == it->second.originalId) Unsubclass(it->first);
  return replaced;
}

void Win32WindowManager::Unsubclass(HWND hwnd) {
  const auto it = subclassed_.find(hwnd);
  if (it == subclassed_.end()) return;
  // Only when ours is still in front: another program's later subclass would be cut off otherwise,
  // and our procedure then simply passes everything on to the window's own.
  if (::IsWindow(hwnd) && GetWindowLongPtrW(hwnd, GWLP_WNDPROC) ==
                              reinterpret_cast<LONG_PTR>(&Win32WindowManager::SubclassProc)) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
    RemovePropW(hwnd, kManagerProp);
  } else if (::IsWindow(hwnd)) {
    it->second.front = it->second.originalId;
    return;
  }
  subclassed_.erase(it);
}

intptr_t Win32WindowManager::CallWindowProc(int32_t procId, ui::WindowHandle hwnd, uint32_t message,
                                            uintptr_t wParam, intptr_t lParam) {
  if (const auto o = originals_.find(procId); o != originals_.end()) {
    return ::CallWindowProcW(o->second, ToHwnd(hwnd), message, wParam, lParam);
  }
  const auto p = procs_.find(procId);
  if (p == procs_.end() || !p->second) return DefWindowProcW(ToHwnd(hwnd), message, wParam, lParam);
  const ui::WindowProc proc = p->second;  // the procedure may restore or replace itself
  return proc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32WindowManager::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Win32WindowManager*>(GetPropW(hwnd, kManagerProp));
  const auto it = self ? self->subclassed_.find(hwnd) : decltype(self->subclassed_.end()){};
  if (!self || it == self->subclassed_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  const WNDPROC original = it->second.original;
  const int32_t front = it->second.front;
  if (message == WM_NCDESTROY) {
    // The window goes: its own procedure comes back first, and the table forgets it.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(hwnd, kManagerProp);
    self->subclassed_.erase(it);
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
  }
  // No exception may cross into the host's message loop.
  return Shielded([&] { return self->CallWindowProc(front, FromHwnd(hwnd), message, wParam, lParam); },
                  [&] { return ::CallWindowProcW(original, hwnd, message, wParam, lParam); });
}

// ---- the forms' windows

void Win32WindowManager::RefuseVisible() {
  if (!refusalShown_) {
    refusalShown_ = true;
    // Once per session: a window the user would see cannot be drawn by this version yet.
    try {
      dialogs_.MsgBox(u"此窗口在 Windows 版中尚未提供，敬请期待后续版本。", 0x40, u"Velmora");
    } catch (const PlatformError&) {
    }
  }
  throw PlatformError(kErrObjectNotSet, kNoVisibleWindows);
}

ui::WindowHandle Win32WindowManager::Create(forms::NativeClient& client, ui::WindowHandle parent,
                                            std::u16string_view className, std::u16string_view text,
                                            const ui::PixelRect& rect, bool visible) {
  const HWND parentHwnd = ToHwnd(parent);
  if (visible && !parentHwnd && !CanDraw()) RefuseVisible();
  const std::wstring caption = Wide(text);
  // The engine draws captions and borders itself, so a form is a bare popup; a window covers
  // its children only where they are not, so they do not flicker.
  const DWORD style = (parentHwnd ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP) | WS_CLIPCHILDREN |
                      (visible && parentHwnd ? WS_VISIBLE : 0);
  const HWND owner = parentHwnd ? parentHwnd : ToHwnd(client.OwnerHandle());
  (void)className;  // one class serves every form and control; the engine keeps the kind
  // A child's place is in its parent's client area as the engine has it, inside the parent's frame.
  const ui::PixelRect frame = parentHwnd ? EngineFrame(parentHwnd) : ui::PixelRect{};
  const ui::PixelRect at{rect.left + frame.left, rect.top + frame.top, rect.right + frame.left,
                         rect.bottom + frame.top};
  auto* rich = dynamic_cast<Win32RichTextBox*>(&client);
  const HWND hwnd = rich && parentHwnd ? rich->CreateControl(parentHwnd, at, visible, ThisModule())
                                       : CreateWindowExW(0, kFormClass, caption.c_str(), style, at.left,
                                                         at.top, at.right - at.left, at.bottom - at.top,
                                                         owner, nullptr, ThisModule(), nullptr);
  if (!hwnd) ThrowWin32(kErrObjectNotSet, "cannot create a window", text, GetLastError());
  if (rich && parentHwnd) {
    // The control's own procedure runs behind ours, which raises the engine's events first.
    SetPropW(hwnd, kManagerProp, this);
    controls_[hwnd] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
  } else {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  clients_[hwnd] = &client;
  // The system puts a new child behind its siblings; the engine has it in front of them, or a
  // control added over a container (a tool button on its strip) would lie under it and never see
  // the pointer.
  if (parentHwnd)
    ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  if (visible && !parentHwnd) ShowWindow(hwnd, SW_SHOWNA);
  return FromHwnd(hwnd);
}

void Win32WindowManager::Destroy(ui::WindowHandle handle) {
  const HWND hwnd = ToHwnd(handle);
  // Children first, as the engine expects of a window going away.
  std::vector<HWND> children;
  for (const auto& [child, client] : clients_) {
    if (child != hwnd && IsChild(hwnd, child)) children.push_back(child);
  }
  for (HWND child : children) clients_.erase(child), icons_.erase(child);
  clients_.erase(hwnd);
  icons_.erase(hwnd);
  DestroyWindow(hwnd);
}

void Win32WindowManager::Move(ui::WindowHandle hwnd, const ui::PixelRect& rect) {
  const HWND h = ToHwnd(hwnd);
  const bool child = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) != 0;
  const ui::PixelRect frame = child ? EngineFrame(GetAncestor(h, GA_PARENT)) : ui::PixelRect{};
  ::SetWindowPos(h, nullptr, rect.left + frame.left, rect.top + frame.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateForms();
}

ui::PixelRect Win32WindowManager::EngineFrame(HWND hwnd) {
  wchar_t cls[64] = {};
  if (!hwnd || !GetClassNameW(hwnd, cls, 64) || std::wcscmp(cls, kFormClass) != 0) return {};
  auto* self = reinterpret_cast<Win32WindowManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const auto it = self ? self->clients_.find(hwnd) : decltype(self->clients_.end()){};
  if (!self || it == self->clients_.end()) return {};
  return it->second->NonClient();
}

void Win32WindowManager::Show(ui::WindowHandle handle, bool visible) {
  const HWND hwnd = ToHwnd(handle);
  if (visible && !::GetParent(hwnd) && clients_.count(hwnd) && !CanDraw()) RefuseVisible();
  ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  InvalidateForms();
}

void Win32WindowManager::Enable(ui::WindowHandle hwnd, bool enabled) {
  EnableWindow(ToHwnd(hwnd), enabled);
  InvalidateForms();
}

void Win32WindowManager::SetText(ui::WindowHandle hwnd, std::u16string_view text) {
  SetWindowTextW(ToHwnd(hwnd), Wide(text).c_str());
  InvalidateForms();
}

void Win32WindowManager::ZOrder(ui::WindowHandle hwnd, bool front) {
  ::SetWindowPos(ToHwnd(hwnd), front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateForms();
}

void Win32WindowManager::SetFocus(ui::WindowHandle hwnd) {
  if (hwnd != 0) {
    if (const auto it = clients_.find(ToHwnd(hwnd)); it != clients_.end()) it->second->TakingFocus();
  }
  ::SetFocus(ToHwnd(hwnd));
}

ui::WindowHandle Win32WindowManager::GetFocus() const { return FromHwnd(::GetFocus()); }

// No exception may cross into the system's dispatch of a message: what fails in a body ends it
// there, and the system's default handling answers the message.
LRESULT CALLBACK Win32WindowManager::FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Shielded([&] { return FormMessage(hwnd, message, wParam, lParam); },
                  [&] { return DefWindowProcW(hwnd, message, wParam, lParam); });
}

LRESULT CALLBACK Win32WindowManager::TimerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Shielded([&] { return TimerMessage(hwnd, message, wParam, lParam); },
                  [&] { return DefWindowProcW(hwnd, message, wParam, lParam); });
}

LRESULT CALLBACK Win32WindowManager::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Shielded([&] { return ControlMessage(hwnd, message, wParam, lParam); },
                  [&] { return DefWindowProcW(hwnd, message, wParam, lParam); });
}

LRESULT Win32WindowManager::FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32WindowManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const auto it = self ? self->clients_.find(hwnd) : decltype(self->clients_.end()){};
  if (!self || it == self->clients_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (const HDC dc = BeginPaint(hwnd, &ps)) {
        self->PaintInto(hwnd, dc);
        EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case WM_PRINTCLIENT:
      self->PaintInto(hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && self->SetCursorOf(hwnd)) return TRUE;
      break;
    case WM_IME_STARTCOMPOSITION:
      self->PlaceComposition(hwnd);
      break;
    case WM_WINDOWPOSCHANGED: {
      // A form moved other than by the engine (MoveWindow, SetWindowPos, the user's drag): the
      // engine learns its new place, or it would report its controls where they no longer are.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      const UINT unmoved = SWP_NOMOVE | SWP_NOSIZE;
      auto* node = dynamic_cast<forms::FormsNode*>(it->second);
      if (node && (pos->flags & unmoved) != unmoved && !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        const ui::PixelRect placed{r.left, r.top, r.right, r.bottom};
        if (placed != node->rect) Shielded([&] { node->Placed(placed, IsWindowVisible(hwnd) != FALSE); });
      }
      break;
    }
    case WM_COMMAND:
      // A rich-text box's text changed.
      if (HIWORD(wParam) == EN_CHANGE) {
        const auto child = self->clients_.find(reinterpret_cast<HWND>(lParam));
        if (child != self->clients_.end())
          if (auto* rich = dynamic_cast<Win32RichTextBox*>(child->second)) {
            Shielded([&] { rich->ControlChanged(); });
            self->InvalidateForms();
            return 0;
          }
      }
      break;
    default:
      // The pointer in lParam is good only on this thread.
      if (message == self->queryMessage_ && lParam != 0 && InSendMessageEx(nullptr) == ISMEX_NOSEND)
        return self->AnswerQuery(it->second, *reinterpret_cast<WindowQuery*>(lParam)) ? 1 : 0;
      break;
  }
  if (!IsEngineMessage(message)) return DefWindowProcW(hwnd, message, wParam, lParam);
  wParam = self->TrackButtons(hwnd, message, wParam, lParam);
  // The engine reads the pointer in its client area, inside the frame it draws (the wheel's is on
  // the screen).
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL &&
      message != WM_MOUSEHWHEEL) {
    const ui::PixelRect frame = it->second->NonClient();
    lParam = MAKELPARAM(static_cast<int16_t>(LOWORD(lParam)) - frame.left,
                        static_cast<int16_t>(HIWORD(lParam)) - frame.top);
  }
  // A handler's failure ends that handler only, as in the engine's own loop.
  const LRESULT result =
      Shielded([&] { return it->second->DefaultProc(message, wParam, lParam); }, [] { return LRESULT{0}; });
  self->ButtonsHandled(message, wParam);
  self->InvalidateForms();
  return result;
}

WPARAM Win32WindowManager::TrackButtons(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      // The forms engine keeps the mouse for the pressed window until the buttons are up.
      if (!::GetCapture()) {
        ::SetCapture(hwnd);
        autoCapture_ = true;
      }
      downWindow_ = hwnd;
      dblClickPending_ =
          message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
      return wParam;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      // A click: pressed and released on this window, inside it, and not the end of a double-click.
      RECT client{};
      GetClientRect(hwnd, &client);
      const POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      if (hwnd == downWindow_ && !dblClickPending_ && PtInRect(&client, p)) wParam |= forms::kClickFlag;
      return wParam;
    }
    default:
      return wParam;
  }
}

void Win32WindowManager::ButtonsHandled(UINT message, WPARAM wParam) {
  if (message != WM_LBUTTONUP && message != WM_RBUTTONUP && message != WM_MBUTTONUP) return;
  if (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return;  // another button is still down
  if (autoCapture_ && ::GetCapture() && clients_.count(::GetCapture())) ::ReleaseCapture();
  autoCapture_ = false;
  downWindow_ = nullptr;
  dblClickPending_ = false;
}

bool Win32WindowManager::AnswerQuery(forms::NativeClient* client, WindowQuery& query) {
  query.lacking = !CanDraw() ? L"drawing" : lacking_;
  auto* form = dynamic_cast<ui::Form*>(client->AsWindow());
  if (!form || !query.form || !query.path || !EqualsNoCase(form->Name(), Narrow16(query.form))) return false;
  const std::u16string path = Narrow16(query.path);
  ui::Window* window = path.empty() ? form : ui::FindControlByPath(*form, path);
  if (!window) return false;
  const ui::PixelRect r = window->ScreenRect();
  query.screen = {r.left, r.top, r.right, r.bottom};
  auto* node = dynamic_cast<forms::FormsNode*>(window);
  query.visible = form->IsLoaded() && node && node->IsShown();
  while (node && node->handle() == 0) node = node->parent;
  query.hwnd = node ? ToHwnd(node->handle()) : nullptr;
  if (query.ask != WindowQuery::kAskNone) {
    AnswerWindowAsk(*form, *window, query, canvas_);
  } else if (query.pick) {
    if (auto* combo = ui::ComboBoxOf(*window)) {
      query.accepts = true;
      const std::u16string item = Narrow16(query.pick);
      for (int32_t i = 0; i < combo->ListCount() && !query.done; ++i) {
        if (combo->List(i) == item) combo->SetListIndex(i), query.done = true;
      }
    }
  } else if (query.setText) {
    if (auto* field = dynamic_cast<ui::TextField*>(window))
      field->SetText(Narrow16(query.setText)), query.done = true;
    else if (auto* rich = dynamic_cast<ui::RichTextBox*>(window))
      rich->SetText(Narrow16(query.setText)), query.done = true;
    query.accepts = query.done;
  }
  if (query.done) InvalidateForms();
  return true;
}

// ---- painting

bool Win32WindowManager::CanDraw() {
  if (!canDraw_) {
    // A canvas that cannot make a surface draws nothing, and an empty window helps no one.
    canDraw_ = Shielded([&] { return canvas_ != nullptr && canvas_->CreateSurface(1, 1) != nullptr; },
                        [] { return false; });
  }
  return *canDraw_;
}

void Win32WindowManager::PaintInto(HWND hwnd, HDC dc) {
  const auto it = clients_.find(hwnd);
  auto* node = it == clients_.end() ? nullptr : dynamic_cast<forms::FormsNode*>(it->second);
  RECT client{};
  GetClientRect(hwnd, &client);
  platform::Image image;
  // A failure of any kind (out of handles or memory, a control's painter): the window shows its
  // plain face until the next paint.
  if (node && canvas_) {
    Shielded([&] { image = forms::FormsRenderer(*canvas_).RenderWindowed(*node)->GetImage(); },
             [&] { image = {}; });
  }
  if (image.IsEmpty()) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  // The canvas's pixels are 0xAARRGGBB words: a 32-bit top-down DIB's own layout.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(image.width), static_cast<DWORD>(image.height), 0, 0, 0,
                    static_cast<UINT>(image.height), image.pixels.data(), &info, DIB_RGB_COLORS);
}

void Win32WindowManager::InvalidateForms() {
  // After anything the engine handled, every shown form paints again once the queue is empty; a
  // paint renders the whole tree, so there is no finer bookkeeping to get wrong.
  for (const auto& [hwnd, client] : clients_) {
    if (!::GetParent(hwnd) && IsWindowVisible(hwnd))
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

bool Win32WindowManager::SetCursorOf(HWND hwnd) {
  // The pointer of the window under the mouse, or of the nearest container that sets one.
  for (HWND w = hwnd; w; w = ::GetParent(w)) {
    const auto it = clients_.find(w);
    if (it == clients_.end()) break;
    const ui::Window* window = it->second->AsWindow();
    if (window && window->GetMousePointer() != ui::MousePointer::kDefault) {
      SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(CursorOf(window->GetMousePointer()))));
      return true;
    }
  }
  return false;
}

void Win32WindowManager::PlaceComposition(HWND hwnd) {
  // The composition window opens at the caret of the text field being typed into.
  const auto it = clients_.find(hwnd);
  auto* field = it == clients_.end() ? nullptr : dynamic_cast<ui::TextField*>(it->second->AsWindow());
  if (!field || !canvas_) return;
  if (!imm_) imm_ = LoadLibraryW(L"imm32.dll");
  const auto getContext = reinterpret_cast<ImmGetContextFn>(
      reinterpret_cast<void*>(imm_ ? GetProcAddress(imm_, "ImmGetContext") : nullptr));
  const auto release = reinterpret_cast<ImmReleaseContextFn>(
      reinterpret_cast<void*>(imm_ ? GetProcAddress(imm_, "ImmReleaseContext") : nullptr));
  const auto place = reinterpret_cast<ImmSetCompositionWindowFn>(
      reinterpret_cast<void*>(imm_ ? GetProcAddress(imm_, "ImmSetCompositionWindow") : nullptr));
  if (!getContext || !release || !place) return;
  const HIMC context = getContext(hwnd);
  if (!context) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  Shielded(
      [&] {
        const std::u16string text = field->Text();
        const size_t caret =
            static_cast<size_t>(std::clamp<int32_t>(field->SelStart(), 0, static_cast<int32_t>(text.size())));
        const auto* node = dynamic_cast<const forms::FormsNode*>(it->second);
        const ui::PixelRect nc = node ? node->NonClient() : ui::PixelRect{};
        form.ptCurrentPos.x =
            nc.left + 1 +
            canvas_->TextExtent(std::u16string_view(text).substr(0, caret), field->GetFont()).cx;
        form.ptCurrentPos.y = nc.top + 1;
      },
      [&] {
        form.ptCurrentPos = {0, 0};
      });
  place(context, &form);
  release(hwnd, context);
}

// ---- timers and deferred calls

void Win32WindowManager::SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) {
  timers_[id].tick = std::move(tick);
  // Setting the id again restarts its count, as the system's SetTimer does.
  ::SetTimer(messageWindow_, id, ms < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : ms, nullptr);
}

void Win32WindowManager::KillTimer(uint32_t id) {
  ::KillTimer(messageWindow_, id);
  timers_.erase(id);
}

void Win32WindowManager::Defer(std::function<void()> done) {
  deferred_.push_back(std::move(done));
  if (!deferPosted_) deferPosted_ = PostMessageW(messageWindow_, kRunDeferred, 0, 0);
}

void Win32WindowManager::RunDeferred() {
  deferPosted_ = false;
  auto now = std::move(deferred_);
  deferred_.clear();
  for (auto& done : now) Shielded(done);
  InvalidateForms();
}

LRESULT Win32WindowManager::TimerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32WindowManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == kRunDeferred) {
    self->RunDeferred();
    return 0;
  }
  if (message != WM_TIMER) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto id = static_cast<uint32_t>(wParam);
  const auto it = self->timers_.find(id);
  if (it == self->timers_.end()) {
    ::KillTimer(hwnd, id);
    return 0;
  }
  if (it->second.running) return 0;  // not re-entered while its tick runs (a message box in it)
  it->second.running = true;
  const auto tick = it->second.tick;  // the tick may kill or reset its own timer
  Shielded(tick);
  if (const auto again = self->timers_.find(id); again != self->timers_.end()) again->second.running = false;
  self->InvalidateForms();
  return 0;
}

// ---- pop-up menus, label edits and the rich-text box

int32_t Win32WindowManager::TrackPopupMenu(std::u16string_view, const std::vector<forms::PopupItem>& items,
                                           ui::PixelPoint screen) {
  const HMENU menu = CreatePopupMenu();
  if (!menu) ThrowWin32(kErrObjectNotSet, "cannot create a pop-up menu", u"", GetLastError());
  // Each item carries its name as its data while the menu shows, so a program driving the menu
  // on this thread (the session host) can choose an item by name.
  std::vector<std::wstring> names;
  names.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // Item ids start at 1: TPM_RETURNCMD answers 0 for no choice.
    const std::wstring caption = Wide(items[i].caption);
    names.push_back(Wide(items[i].name));
    if (items[i].caption == u"-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(menu, MF_STRING | (items[i].enabled ? 0 : MF_GRAYED), i + 1, caption.c_str());
    MENUITEMINFOW named{};
    named.cbSize = sizeof named;
    named.fMask = MIIM_DATA;
    named.dwItemData = reinterpret_cast<ULONG_PTR>(names.back().c_str());
    SetMenuItemInfoW(menu, static_cast<UINT>(i + 1), FALSE, &named);
  }
  // The menu carries the point it opens at, so a program driving it (the session host) can tell
  // where the add-in asked for it, whatever place the system then finds for it on the screen.
  MENUINFO asked{};
  asked.cbSize = sizeof asked;
  asked.fMask = MIM_MENUDATA;
  asked.dwMenuData = win32::PopupPointData(screen.x, screen.y);
  SetMenuInfo(menu, &asked);
  // The menu belongs to the window in front (ours), or the message window when none is shown; the
  // owner is brought forward so a click elsewhere closes the menu.
  HWND owner = ::GetForegroundWindow();
  if (!owner || !clients_.count(owner)) {
    owner = nullptr;
    for (const auto& [hwnd, client] : clients_)
      if (!::GetParent(hwnd) && IsWindowVisible(hwnd)) owner = hwnd;
  }
  if (owner) ::SetForegroundWindow(owner);
  const int picked = static_cast<int>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                       screen.x, screen.y, owner ? owner : messageWindow_, nullptr));
  DestroyMenu(menu);
  if (owner) PostMessageW(owner, WM_NULL, 0, 0);
  InvalidateForms();
  return picked >= 1 && static_cast<size_t>(picked) <= items.size() ? picked - 1 : -1;
}

void Win32WindowManager::BeginLabelEdit(ui::WindowHandle treeView) {
  const HWND tree = ToHwnd(treeView);
  const auto it = clients_.find(tree);
  auto* view = it == clients_.end() ? nullptr : dynamic_cast<forms::FormsTreeView*>(it->second);
  if (!view || view->SelectedIndex() == 0) return;
  EndLabelEdit(std::nullopt);  // one edit at a time
  const int32_t index = view->SelectedIndex();
  RECT client{};
  GetClientRect(tree, &client);
  std::optional<ui::PixelRect> label = canvas_ ? view->LabelRect(index, *canvas_) : std::nullopt;
  if (!label) label = ui::PixelRect{0, 0, client.right, 20};
  // Room to type past the label's end, up to the tree view's right edge.
  const int32_t right =
      std::max<int32_t>(label->right + 40, std::min<int32_t>(label->left + 120, client.right));
  const platform::Font font = view->GetFont();
  const HDC screen = GetDC(nullptr);
  const int height = -MulDiv(static_cast<int>(font.size * 10), GetDeviceCaps(screen, LOGPIXELSY), 720);
  ReleaseDC(nullptr, screen);
  labelEdit_.font = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline,
                                0, static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH, Wide(font.family).c_str());
  const HWND edit =
      CreateWindowExW(0, L"EDIT", Wide(view->NodeText(index)).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, label->left, label->top,
                      right - label->left, label->Height() + 2, tree, nullptr, ThisModule(), nullptr);
  if (!edit) {
    if (labelEdit_.font) DeleteObject(labelEdit_.font);
    labelEdit_ = {};
    ThrowWin32(kErrObjectNotSet, "cannot open the label's edit box", u"", GetLastError());
  }
  labelEdit_.edit = edit;
  labelEdit_.tree = tree;
  if (labelEdit_.font) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(labelEdit_.font), FALSE);
  SetPropW(edit, kManagerProp, this);
  labelEdit_.original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc)));
  SendMessageW(edit, EM_SETSEL, 0, -1);
  ::SetFocus(edit);
}

void Win32WindowManager::EndLabelEdit(std::optional<std::u16string> text) {
  const LabelEdit edit = labelEdit_;
  if (!edit.edit) return;
  labelEdit_ = {};  // ended once, whether by Enter, Esc or the focus going elsewhere
  if (::IsWindow(edit.edit)) {
    SetWindowLongPtrW(edit.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit.original));
    RemovePropW(edit.edit, kManagerProp);
    DestroyWindow(edit.edit);
  }
  if (edit.font) DeleteObject(edit.font);
  if (::IsWindow(edit.tree))
    SendMessageW(edit.tree, forms::kEndLabelEdit, 0, reinterpret_cast<LPARAM>(&text));
  InvalidateForms();
}

LRESULT CALLBACK Win32WindowManager::LabelEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Win32WindowManager*>(GetPropW(hwnd, kManagerProp));
  if (!self || self->labelEdit_.edit != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  const WNDPROC original = self->labelEdit_.original;
  const auto typed = [&] {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return Narrow16(text);
  };
  const std::optional<LRESULT> handled = Shielded(
      [&]() -> std::optional<LRESULT> {
        if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
          self->EndLabelEdit(wParam == VK_RETURN ? std::optional<std::u16string>(typed()) : std::nullopt);
          return 0;
        }
        if (message == WM_CHAR && (wParam == L'\r' || wParam == 27)) return 0;  // no beep for the keys above
        if (message == WM_KILLFOCUS) {
          // Clicking elsewhere keeps what was typed, as the system's tree view does.
          const std::u16string text = typed();
          ::CallWindowProcW(original, hwnd, message, wParam, lParam);
          self->EndLabelEdit(text);
          return 0;
        }
        return std::nullopt;
      },
      // the tree view's handler failed: the edit is over all the same
      [] { return std::optional<LRESULT>{0}; });
  if (handled) return *handled;
  return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
}

std::unique_ptr<forms::FormsNode> Win32WindowManager::NewRichTextBox(forms::FormsForm& form,
                                                                     std::u16string name, int32_t index) {
  if (!richEdit_) {
    // The newer control first; every Windows since XP has it, and the older one beside it.
    if ((richEdit_ = LoadLibraryW(L"Msftedit.dll")) != nullptr)
      richEditClass_ = L"RICHEDIT50W";
    else if ((richEdit_ = LoadLibraryW(L"Riched20.dll")) != nullptr)
      richEditClass_ = L"RichEdit20W";
  }
  if (!richEdit_) {
    lacking_ = L"the rich-text box";
    ThrowWin32(kErrObjectNotSet, "the system's rich-edit control cannot be loaded", u"", GetLastError());
  }
  return std::make_unique<Win32RichTextBox>(form.engine(), &form, std::move(name), index, richEditClass_);
}

LRESULT Win32WindowManager::ControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Win32WindowManager*>(GetPropW(hwnd, kManagerProp));
  const auto own = self ? self->controls_.find(hwnd) : decltype(self->controls_.end()){};
  if (!self || own == self->controls_.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  const WNDPROC original = own->second;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(hwnd, kManagerProp);
    self->controls_.erase(own);
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
  }
  const auto it = self->clients_.find(hwnd);
  auto* box = it == self->clients_.end() ? nullptr : dynamic_cast<Win32RichTextBox*>(it->second);
  if (!box) return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
  if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && self->SetCursorOf(hwnd)) return TRUE;
  // The wheel scrolls the control itself; the engine's messages are below WM_USER, the
  // control's own above.
  if (!IsEngineMessage(message) || message >= WM_USER || message == WM_MOUSEWHEEL ||
      message == WM_MOUSEHWHEEL)
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
  wParam = self->TrackButtons(hwnd, message, wParam, lParam);
  box->BeginMessage();
  Shielded([&] { box->DefaultProc(message, wParam, lParam); });
  // A handler may have closed the form, and the control with it.
  LRESULT result = 0;
  if (self->clients_.count(hwnd) && ::IsWindow(hwnd))
    if (const std::optional<WPARAM> through = box->LetThrough(message, wParam & ~forms::kClickFlag))
      result = ::CallWindowProcW(original, hwnd, message, *through, lParam);
  self->ButtonsHandled(message, wParam);
  self->InvalidateForms();
  return result;
}

// ---- state and metrics

int16_t Win32WindowManager::ShiftState() const {
  int16_t shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= ui::kShiftMask;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= ui::kCtrlMask;
  if (::GetKeyState(VK_MENU) < 0) shift |= ui::kAltMask;
  return shift;
}

// A mouse message carries Shift, Ctrl and the buttons as they were when it was sent. The thread's
// key state is read later, and may by then hold what came after the message: a key gone up, a
// button already pressed. Alt is not in the message.
int16_t Win32WindowManager::MouseShiftState(uintptr_t wParam) const {
  int16_t shift = 0;
  if (wParam & MK_SHIFT) shift |= ui::kShiftMask;
  if (wParam & MK_CONTROL) shift |= ui::kCtrlMask;
  if (::GetKeyState(VK_MENU) < 0) shift |= ui::kAltMask;
  return shift;
}

int16_t Win32WindowManager::MouseButtonState(uintptr_t wParam) const {
  int16_t buttons = 0;
  if (wParam & MK_LBUTTON) buttons |= ui::kLeftButton;
  if (wParam & MK_RBUTTON) buttons |= ui::kRightButton;
  if (wParam & MK_MBUTTON) buttons |= ui::kMiddleButton;
  return buttons;
}

int16_t Win32WindowManager::ButtonState() const {
  int16_t buttons = 0;
  if (::GetKeyState(VK_LBUTTON) < 0) buttons |= ui::kLeftButton;
  if (::GetKeyState(VK_RBUTTON) < 0) buttons |= ui::kRightButton;
  if (::GetKeyState(VK_MBUTTON) < 0) buttons |= ui::kMiddleButton;
  return buttons;
}

ui::PixelRect Win32WindowManager::FrameOf(ui::BorderStyle style) const {
  // The forms engine draws captions and borders itself on a bare popup, so they are its own
  // measures, not the system's: the same on every platform, scaled with the screen.
  if (style == ui::BorderStyle::kNone) return {0, 0, 0, 0};
  const bool tool =
      style == ui::BorderStyle::kFixedToolWindow || style == ui::BorderStyle::kSizableToolWindow;
  const int32_t dpi = Dpi();
  const auto scaled = [dpi](int32_t px) { return MulDiv(px, dpi, 96); };
  return {scaled(3), scaled(tool ? 22 : 26), scaled(3), scaled(3)};
}

int32_t Win32WindowManager::Dpi() const {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

ui::PixelRect Win32WindowManager::ScreenBounds() const {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tarnwick::win32
